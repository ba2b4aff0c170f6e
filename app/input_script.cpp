/*
 * Turns the text of an input script into events sorted by frame, then hands them to the engine's
 * input as the frames go by. Load reads a file and passes its text to Parse, which stops at the
 * first bad line. Feed walks the sorted list with a forward cursor and asks Place for each event's
 * point on the game's screen. Object paths stay text until then, so a script can name objects that
 * do not exist yet when it is parsed.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/io/files.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/screen/screen_space.h"

namespace app {

using platform::KeyCode;
using platform::Vector2;
using Kind = ScriptEvent::Kind;

namespace {

// The returned views point into `line`, so they last as long as the script text does. '\r' counts
// as a blank, which lets files with CRLF line ends parse the same way.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// True when the whole text is one number: `12px` stops at 'p' and fails, as does an empty text.
// `out` may hold the 12 by then, so do not use it after a false.
template <class T>
bool Number(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool Coordinate(std::string_view text, float& out) {
  double v = 0;
  if (!Number(text, v) || !std::isfinite(v) || std::fabs(v) > 1e6) return false;
  out = float(v);
  return true;
}

const std::map<std::string_view, KeyCode>& KeyNames() {
  static const std::map<std::string_view, KeyCode> keys = {
      {"w", KeyCode::W},           {"s", KeyCode::S},           {"a", KeyCode::A},
      {"d", KeyCode::D},           {"r", KeyCode::R},           {"f", KeyCode::F},
      {"space", KeyCode::Space},   {"return", KeyCode::Return}, {"escape", KeyCode::Escape},
      {"back", platform::kBackKey}};
  return keys;
}

// "a, back, d, ...": what a key event may name.
std::string KeyList() {
  std::string list;
  for (const auto& [name, key] : KeyNames()) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

std::optional<KeyCode> KeyNamed(std::string_view name) {
  const auto& keys = KeyNames();
  std::string lower(name);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  auto it = keys.find(lower);
  if (it == keys.end()) return std::nullopt;
  return it->second;
}

// The largest screen a `screen` line may name, as the runner's --screen.
constexpr int kMaxScreenSide = 16384;

// The screen point at the centre of `go`'s rect (its position without a rect).
Vector2 CentreOf(const platform::GameObject& go) {
  const platform::Transform* t = go.transform();
  if (const platform::RectTransform* rect = platform::AsRect(t)) {
    rect->Sync();
    return platform::WorldToScreen(rect->TransformPoint(platform::Vector3(rect->rect().center())));
  }
  return platform::WorldToScreen(t->position());
}

}  // namespace

platform::Result<InputScript> InputScript::Parse(std::string_view text) {
  static const std::map<std::string_view, Kind> kinds = {
      {"press", Kind::Press}, {"move", Kind::Move},           {"release", Kind::Release},
      {"key", Kind::Key},     {"keydown", Kind::KeyDown},     {"keyup", Kind::KeyUp},
      {"touch", Kind::Touch}, {"touchmove", Kind::TouchMove}, {"touchend", Kind::TouchEnd}};
  InputScript script;
  int lineNo = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // The last line may lack a newline. Without the npos case, npos + 1 would wrap to 0, nothing
    // would be removed and the loop would not end.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      return platform::Result<InputScript>::Fail("line " + std::to_string(lineNo) + ": " + why);
    };
    if (w[0] == "screen") {
      if (script.screen_ || !script.events_.empty())
        return fail("'screen' comes once, before the first event");
      int width = 0, height = 0;
      if (w.size() != 3 || !Number(w[1], width) || !Number(w[2], height) || width < 1 ||
          height < 1 || width > kMaxScreenSide || height > kMaxScreenSide)
        return fail("'screen' takes a width and a height in pixels, 1 to " +
                    std::to_string(kMaxScreenSide));
      script.screen_ = Vector2(float(width), float(height));
      continue;
    }
    ScriptEvent e;
    e.line = lineNo;
    if (!Number(w[0], e.frame) || e.frame < 1) return fail("a frame number 1 or more comes first");
    if (w.size() < 2) return fail("an event follows the frame");
    auto kind = kinds.find(w[1]);
    if (kind == kinds.end()) return fail("unknown event '" + std::string(w[1]) + "'");
    e.kind = kind->second;
    std::vector<std::string_view> args(w.begin() + 2, w.end());
    // The arguments from `at` on are one position: "X Y" or "@PATH".
    auto position = [&](std::size_t at) {
      // The size tests leave no room for extra words. In `touch 1 200 300` the position starts at
      // argument 1, and 3 arguments == at + 2 reads two coordinates; `touch 1 @Menu` has 2 == at +
      // 1 and stores `Menu`. A lone `@` is refused.
      if (args.size() == at + 1 && args[at].size() > 1 && args[at].front() == '@') {
        e.target = std::string(args[at].substr(1));
      } else if (args.size() != at + 2 || !Coordinate(args[at], e.position.x) ||
                 !Coordinate(args[at + 1], e.position.y)) {
        return false;
      }
      // Set for an object path too, though `position` keeps its default then: Feed needs the flag
      // to tell a missing object from an event that names no place.
      e.hasPosition = true;
      return true;
    };
    auto finger = [&]() { return Number(args[0], e.finger) && e.finger >= 0; };
    bool ok = false;
    switch (e.kind) {
      case Kind::Press:
      case Kind::Move:
        ok = position(0);
        break;
      case Kind::Release:
        ok = args.empty() || position(0);
        break;
      case Kind::Key:
      case Kind::KeyDown:
      case Kind::KeyUp:
        if (args.size() == 1) {
          auto key = KeyNamed(args[0]);
          if (!key)
            return fail("unknown key '" + std::string(args[0]) + "'; the keys are " + KeyList());
          e.key = *key;
          ok = true;
        }
        break;
      case Kind::Touch:
      case Kind::TouchMove:
        ok = !args.empty() && finger() && position(1);
        break;
      case Kind::TouchEnd:
        ok = !args.empty() && finger() && (args.size() == 1 || position(1));
        break;
    }
    if (!ok) return fail("bad arguments for '" + std::string(w[1]) + "'");
    script.events_.push_back(e);
  }
  // Feed stops at the first event of a later frame, so it needs this order. The sort must be
  // stable: `30 press`, `10 key`, `30 release` become key, press, release, with the press still
  // ahead of its release.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

platform::Result<InputScript> InputScript::Load(const std::filesystem::path& file) {
  platform::Result<std::string> text = platform::Files::ReadText(file);
  if (!text) return platform::Status::Fail("input script: " + text.error());
  platform::Result<InputScript> script = Parse(*text);
  if (!script) return platform::Status::Fail(file.string() + ": " + script.error());
  return script;
}

// An object's centre is already a point on the game's screen, so it skips both the origin and the
// `screen` mapping, which apply to written coordinates.
std::optional<Vector2> InputScript::Place(const ScriptEvent& e, long long frame) const {
  if (!e.target.empty()) {
    if (const platform::GameObject* go = platform::GameObject::Find(e.target)) return CentreOf(*go);
    platform::Log::Error("Runner: input script line " + std::to_string(e.line) +
                         ": no active object '" + e.target + "' in frame " + std::to_string(frame) +
                         "; the event is dropped");
    return std::nullopt;
  }
  if (!e.hasPosition) return std::nullopt;
  if (!screen_) return e.position - origin_;
  // As an expanding screen canvas shows its reference: the smaller ratio, centred.
  const Vector2 game{float(platform::Screen::width()), float(platform::Screen::height())};
  const float scale = std::min(game.x / screen_->x, game.y / screen_->y);
  // From a 1920x1080 script to a 2400x1080 game the ratios are 1.25 and 1, so the scale is 1:
  // (960, 540) lands on (1200, 540), and (1920, 540) on (2160, 540), short of the right edge.
  return (e.position - *screen_ * 0.5f) * scale + game * 0.5f;
}

// `next_` moves past dropped events as well, so an event is tried once and not again in the next
// frame. If frame numbers are skipped, the events of the gap arrive together, still in order.
void InputScript::Feed(long long frame) {
  namespace feed = platform::InputFeed;
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = events_[next_];
    const std::optional<Vector2> place = Place(e, frame);
    // A pointer event whose object is not there is dropped; an end still ends.
    if (e.hasPosition && !place && e.kind != Kind::Release && e.kind != Kind::TouchEnd) continue;
    // Parse refuses a press, move, touch or touchmove without a position, so past the test above
    // `place` is set for these four and can be dereferenced.
    switch (e.kind) {
      case Kind::Press:
        feed::MouseMove(*place);
        feed::MouseButton(0, true);
        break;
      case Kind::Move:
        feed::MouseMove(*place);
        break;
      case Kind::Release:
        if (place) feed::MouseMove(*place);
        feed::MouseButton(0, false);
        break;
      case Kind::Key:
        feed::Key(e.key, true);
        feed::Key(e.key, false);
        break;
      case Kind::KeyDown:
        feed::Key(e.key, true);
        break;
      case Kind::KeyUp:
        feed::Key(e.key, false);
        break;
      case Kind::Touch:
        fingers_[e.finger] = *place;
        feed::TouchBegin(e.finger, *place);
        break;
      case Kind::TouchMove:
        fingers_[e.finger] = *place;
        feed::TouchMove(e.finger, *place);
        break;
      case Kind::TouchEnd: {
        auto it = fingers_.find(e.finger);
        // The place the event names wins, then the finger's last one, then a default point for a
        // finger with none on record. After `touchmove 1 220 300`, a bare `touchend 1` ends at
        // (220, 300).
        const Vector2 at = place ? *place : it != fingers_.end() ? it->second : Vector2{};
        if (it != fingers_.end()) fingers_.erase(it);
        feed::TouchEnd(e.finger, at);
        break;
      }
    }
  }
}

}  // namespace app
