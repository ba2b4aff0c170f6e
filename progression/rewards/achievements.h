// Achievements: the table "/ConstData/chengjiu.csv" lists per row (numbered from 0, no header) a
// Chinese title (field 0; empty: no achievement), a coin reward (1), a flat level (2, chapter x 5
// + level), a star threshold (3) and an English title (5). A level result with a new best
// finishes every achievement of that level whose threshold it reaches; the panel `ChengJiuCtrl`
// lists them all and pays one when the player claims it (`ChengJiuItem`).
//
//   if (ChengJiuCtrl::ChengJiuFinish(level, stars)) { ... }   // a first result or a new best
//
// Stored keys: "LevelFinish_" + level (float, the best result), "ChengJiuFinish_" + row (int 1;
// its presence finishes the row), "ChengJiuDisplay_" + row (0 unclaimed, 1 claimed).
//
// A claim pays the reward into the game state and stores the claim and the coins in one save,
// so neither is lost when the run ends before the next save. A row with fewer than six fields,
// or a titled row whose level or threshold is no number, is logged and never finishes (a titled
// one is still listed); a reward that is no integer pays 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

class ChengJiuItem;
class MarkDisplayEffect;
class ViewItemDisplay;

// One row of the achievement table as the panel and the finishing step read it.
struct ChengJiuRow {
  std::string title;           // field 0
  std::string englishTitle;    // field 5
  int coin = 0;                // field 1; 0 when it is no integer
  std::optional<int> level;    // field 2
  std::optional<float> stars;  // field 3
  bool complete = false;       // six fields or more

  // The rows of the table (logged when a row is malformed).
  static std::vector<ChengJiuRow> ReadTable();
};

class ChengJiuCtrl : public Singleton<ChengJiuCtrl> {
  COMPONENT(ChengJiuCtrl, Singleton<ChengJiuCtrl>)
 public:
  static constexpr std::string_view kTable = "/ConstData/chengjiu.csv";
  static constexpr int kCoinMarks = 3;
  static constexpr float kCounterDelay = 1;  // from a claim to the counter's refresh
  static constexpr std::string_view kCoinSound = "3金币";

  platform::Ref<platform::GameObject> prefab;  // one entry
  platform::Ref<platform::Transform> contentTran;
  platform::Ref<MarkDisplayEffect> jinBiEffect;
  platform::Ref<platform::Transform> jinBiPos;
  platform::Ref<platform::Button> openBtn, closeBtn;
  platform::Ref<ViewItemDisplay> bgView, contentView;
  platform::Ref<platform::Transform> chengJiuNewMark;

  // Records a level result; a first result or a new best finishes the level's achievements whose
  // threshold it reaches. False (nothing changed) when the stored best is not below `starCount`.
  static bool ChengJiuFinish(int levelIndex, float starCount);

  static std::string LevelKey(int levelIndex);
  static std::string FinishKey(int row);
  static std::string DisplayKey(int row);

  void Show();
  void Hide();
  // Pays a claimed entry: the coin flight, the reward and the claim saved together, the counter
  // and "3金币" a second later.
  void ItemClick(ChengJiuItem* item);

 protected:
  void Start() override;
};

class ChengJiuItem : public platform::Behaviour {
  COMPONENT(ChengJiuItem, platform::Behaviour)
 public:
  int index = -1;                               // the table row
  platform::Ref<platform::Transform> huiSeImg;  // the grey cover of a locked entry
  platform::Ref<platform::Text> titleTxt, coinTxt;
  platform::Ref<platform::Transform> coinPack;
  platform::Ref<platform::Button> btn;
  int coinValue = 0;

  void Init(int rowIndex, bool isLock, bool isClicked, const std::string& title, int coin);
  // The claim: the panel pays, then the button and the reward go.
  void Click();

 protected:
  void Awake() override;
};

}  // namespace game
