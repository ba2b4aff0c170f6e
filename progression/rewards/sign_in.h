// The daily sign-in: a panel (with a `ViewItemDisplay`) that pays 500 coins per claim. A new day
// of play (counted in 24-hour spans from the last claim) opens the claim and moves the ring of
// the seven-day cycle on; after a claim the next one of that day opens once `intervalSeconds`
// have passed (a "mm:ss" countdown shows the time left), up to `maxClickTime` claims a day.
//
// Stored keys: "lastClickDateTime" (the local time of the last claim as "yyyy-MM-ddTHH:mm:ss";
// "MM/dd/yyyy HH:mm:ss" is read too; anything else is logged and counts as absent, i.e. two days
// ago), "currentClickTime" (claims that day) and "currentDays" (the day index, 0 to 6). A claim
// adds the coins, then stores all three and saves the game state, so a claim is never stored
// without its coins. Without a game state a claim logs and does nothing. Day index 0 sets the
// interval to 900 s and the limit to 10; other days keep the configured values. Once the day's
// limit is reached the countdown stays hidden.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/wall_clock.h"

namespace platform {
class Button;
class Text;
class Transform;
}  // namespace platform

namespace game {

class QianDaoCtrl : public platform::Behaviour {
  COMPONENT(QianDaoCtrl, platform::Behaviour)
 public:
  static constexpr int kCoins = 500;
  static constexpr int kDays = 7;
  static constexpr float kFirstDayInterval = 900;
  static constexpr int kFirstDayClicks = 10;

  platform::Ref<platform::Button> showBtn, hideBtn, clickBtn;
  int currentDays = 0;
  platform::LocalTime lastClickDateTime{};
  platform::Ref<platform::Text> timeTxt;
  std::vector<platform::Ref<platform::Transform>> guangQuanArray;  // one ring per day
  bool IsCanClick = false;
  float intervalSeconds = 0;
  int maxClickTime = 10;
  int currentClickTime = 10;

  void Click();
  void StartNew() {}

  // A stored claim time in either form; none (logged) for anything else.
  static std::optional<platform::LocalTime> ParseStored(std::string_view text);
  // "mm:ss" of a number of seconds (minutes within the hour).
  static std::string Countdown(float seconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Open(bool open);
};

}  // namespace game
