/*
 * Implements the longer quaternion operations and the log text of a 2D vector. Rotations are built
 * from directions through a matrix or a half-angle shortcut, and the results are normalised
 * because callers rely on unit quaternions. Directions of zero length give the identity. The
 * interpolations treat q and -q as the same rotation and negate one input to take the shorter arc.
 */
#include "platform/base/math.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
// Takes the matrix by rows. Each branch picks a component that is well away from zero, makes s
// four times that component and divides by s for the others. The identity has trace 3, so s is 4
// and w is 1.
Quaternion FromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                      float m21, float m22) {
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
  // The rotation matrix of y * x * z; x comes from m12 = -sin(x).
  float m12 = 2 * (y * z - w * x);
  float ex, ey, ez;
  if (std::fabs(m12) < 0.99999f) {
    ex = std::asin(-m12);
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  } else {
    // Looking straight up or down: z and y turn about one axis; put it all in y.
    ex = m12 < 0 ? mathf::kPi / 2 : -mathf::kPi / 2;
    ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    ez = 0;
  }
  // asin gives -90 to 90 degrees, so an x angle of -30 comes back as 330.
  return {mathf::Repeat360(ex * mathf::kRad2Deg), mathf::Repeat360(ey * mathf::kRad2Deg),
          mathf::Repeat360(ez * mathf::kRad2Deg)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrMagnitude() == 0 || b.SqrMagnitude() == 0) return identity();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis at right angles to `from`.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // The first axis vanishes when `from` lies along x; up is then at right angles to it.
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // (sin, 1 + cos) of an angle is parallel to (sin, cos) of its half, so normalising replaces the
  // trigonometry: 90 degrees gives lengths 1 and 1, then 0.707 and 0.707.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  // No right axis exists when `up` is zero or parallel to `forward`, so the roll is left to the
  // shortest turn from +z.
  if (r.SqrMagnitude() == 0) return FromToRotation(Vector3::forward(), f);
  Vector3 u = Vector3::Cross(f, r);
  // Columns are the rotated right, up and forward axes.
  return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = mathf::Clamp01(t);
  float s = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                    a.w + (s * b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = mathf::Clamp01(t);
  float d = Dot(a, b);
  Quaternion e = b;
  if (d < 0) {
    d = -d;
    e = {-b.x, -b.y, -b.z, -b.w};
  }
  // For nearly equal rotations sin(th) approaches zero and the division below would lose
  // precision.
  if (d > 0.9995f) return Lerp(a, e, t);
  float th = std::acos(std::min(d, 1.0f));
  float sa = std::sin((1 - t) * th) / std::sin(th), sb = std::sin(t * th) / std::sin(th);
  return Quaternion{a.x * sa + e.x * sb, a.y * sa + e.y * sb, a.z * sa + e.z * sb,
                    a.w * sa + e.w * sb}
      .Normalized();
}

std::string ToString(Vector2 v) {
  char text[128];  // room for two of the largest floats in full
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x),
                static_cast<double>(v.y));
  return text;
}

}  // namespace platform
