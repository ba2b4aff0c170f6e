#!/usr/bin/env python3
"""Reference values for ease_test.cpp, from the textbook easing formulas in double precision.

Run: python3 tests/platform/tween/ease_reference.py  (prints the C++ table pasted into the test)
"""
import math

c1 = 1.70158
c2 = c1 * 1.525
c3 = c1 + 1
c4 = 2 * math.pi / 3
c5 = 2 * math.pi / 4.5


def out_bounce(x):
    n1, d1 = 7.5625, 2.75
    if x < 1 / d1:
        return n1 * x * x
    if x < 2 / d1:
        x -= 1.5 / d1
        return n1 * x * x + 0.75
    if x < 2.5 / d1:
        x -= 2.25 / d1
        return n1 * x * x + 0.9375
    x -= 2.625 / d1
    return n1 * x * x + 0.984375


def flash(x):  # our own: up, down, up in thirds
    s = 3 * x
    return s if s < 1 else (2 - s if s < 2 else s - 2)


def edge(f):
    return lambda x: 0.0 if x <= 0 else (1.0 if x >= 1 else f(x))


E = {
    "Linear": lambda x: x,
    "InSine": lambda x: 1 - math.cos(x * math.pi / 2),
    "OutSine": lambda x: math.sin(x * math.pi / 2),
    "InOutSine": lambda x: -(math.cos(math.pi * x) - 1) / 2,
    "InQuad": lambda x: x * x,
    "OutQuad": lambda x: 1 - (1 - x) * (1 - x),
    "InOutQuad": lambda x: 2 * x * x if x < 0.5 else 1 - (-2 * x + 2) ** 2 / 2,
    "InCubic": lambda x: x ** 3,
    "OutCubic": lambda x: 1 - (1 - x) ** 3,
    "InOutCubic": lambda x: 4 * x ** 3 if x < 0.5 else 1 - (-2 * x + 2) ** 3 / 2,
    "InQuart": lambda x: x ** 4,
    "OutQuart": lambda x: 1 - (1 - x) ** 4,
    "InOutQuart": lambda x: 8 * x ** 4 if x < 0.5 else 1 - (-2 * x + 2) ** 4 / 2,
    "InQuint": lambda x: x ** 5,
    "OutQuint": lambda x: 1 - (1 - x) ** 5,
    "InOutQuint": lambda x: 16 * x ** 5 if x < 0.5 else 1 - (-2 * x + 2) ** 5 / 2,
    "InExpo": edge(lambda x: 2 ** (10 * x - 10)),
    "OutExpo": edge(lambda x: 1 - 2 ** (-10 * x)),
    "InOutExpo": edge(lambda x: 2 ** (20 * x - 10) / 2 if x < 0.5 else (2 - 2 ** (-20 * x + 10)) / 2),
    "InCirc": lambda x: 1 - math.sqrt(1 - x * x),
    "OutCirc": lambda x: math.sqrt(1 - (x - 1) ** 2),
    "InOutCirc": lambda x: (1 - math.sqrt(1 - (2 * x) ** 2)) / 2 if x < 0.5
    else (math.sqrt(1 - (-2 * x + 2) ** 2) + 1) / 2,
    "InBack": lambda x: c3 * x ** 3 - c1 * x * x,
    "OutBack": lambda x: 1 + c3 * (x - 1) ** 3 + c1 * (x - 1) ** 2,
    "InOutBack": lambda x: ((2 * x) ** 2 * ((c2 + 1) * 2 * x - c2)) / 2 if x < 0.5
    else ((2 * x - 2) ** 2 * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2,
    "InElastic": edge(lambda x: -2 ** (10 * x - 10) * math.sin((x * 10 - 10.75) * c4)),
    "OutElastic": edge(lambda x: 2 ** (-10 * x) * math.sin((x * 10 - 0.75) * c4) + 1),
    "InOutElastic": edge(lambda x: -(2 ** (20 * x - 10) * math.sin((20 * x - 11.125) * c5)) / 2 if x < 0.5
                         else (2 ** (-20 * x + 10) * math.sin((20 * x - 11.125) * c5)) / 2 + 1),
    "InBounce": lambda x: 1 - out_bounce(1 - x),
    "OutBounce": out_bounce,
    "InOutBounce": lambda x: (1 - out_bounce(1 - 2 * x)) / 2 if x < 0.5 else (1 + out_bounce(2 * x - 1)) / 2,
    "Flash": flash,
}

POINTS = [0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.95, 1.0]

# A keyframed curve: (time, value, in slope, out slope), evaluated by cubic Hermite segments.
KEYS = [(0.0, 0.0, 0.0, 2.0), (0.5, 1.0, -1.0, -1.0), (2.0, 0.25, 3.0, 0.0)]
CURVE_TIMES = [-1.0, 0.0, 0.1, 0.25, 0.5, 0.8, 1.25, 1.9, 2.0, 3.0]


def hermite(t):
    if t <= KEYS[0][0]:
        return KEYS[0][1]
    if t >= KEYS[-1][0]:
        return KEYS[-1][1]
    for (t0, v0, _, m0), (t1, v1, m1, _) in zip(KEYS, KEYS[1:]):
        if t0 <= t < t1:
            d = t1 - t0
            s = (t - t0) / d
            return ((2 * s**3 - 3 * s**2 + 1) * v0 + (s**3 - 2 * s**2 + s) * d * m0
                    + (-2 * s**3 + 3 * s**2) * v1 + (s**3 - s**2) * d * m1)


def clean(v):
    return 0.0 if abs(v) < 1e-12 else v

if __name__ == "__main__":
    print("// t = " + ", ".join(str(p) for p in POINTS))
    for name, f in E.items():
        vals = ", ".join("%.9g" % clean(f(p)) for p in POINTS)
        print("    {Ease::%s, {%s}}," % (name, vals))
    print("// curve at " + ", ".join(str(t) for t in CURVE_TIMES))
    print("    " + ", ".join("%.9g" % hermite(t) for t in CURVE_TIMES))
