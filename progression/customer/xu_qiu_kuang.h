// The customer demand box: the wanted car, the food items and truck parts the customer asks for
// (one icon per slot) and the star score shown as "score / target".
//
//   auto* box = XuQiuKuangCtrl::Instance();
//   box->Init();                                    // the hub: a new demand for carIndex_need
//   bool done = box->ShowRightMark(result);         // the food truck, after each fitted slot
//   box->SetStarCount(box->UpdateScore(result), true);
//   box->CheckResult(result);                       // at delivery, slot by slot
//
// The demand lives in the central game state (`xuQiuType0Value`, `xuQiuType1Value`,
// `starCountTarget`, the wanted car `carIndex_need`); every scene that shows the box rebuilds it
// from there before its first frame (`isAutoLoad`). The hub's box is laid out by `Init` and has
// `isAutoLoad` off, since the layout runs once per scene (`targetTranList` only grows).
//
// Scene content the box needs (content/kits/progression/xu_qiu_kuang_kit.h builds it): per car
// index a compact and a detail slot pack with equal child counts, the food slots (named "0") first;
// eleven icons whose second child is named after the truck slot it stands for; a `ZhengQueMark` in
// every slot.
//
// A result map (slot key -> the fitted variant's name, or empty) satisfies a slot when it holds
// the key with a value that is not empty and not "def" in any case. The grade of a value is the
// number between its first "_" and the next one (0 when it is no number; none without "_"); it
// earns 10 points from the slot's threshold (4 for "轮胎", "颜色", "招牌", else 3), 5 from 1.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/execution.h"
#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace game {

class UIScaleAnim;
class ViewItemDisplay;

// Slot key -> the name of the variant fitted there ("" or "def": none).
using XuQiuResult = TextMap<std::string>;

namespace XuQiu {
inline constexpr int kCarCount = 4;
inline constexpr int kRightCarBonus = 20;
inline constexpr int kFilledShare = 80;
// The value fitted in the slot when it satisfies it, else none.
const std::string* SatisfiedValue(const XuQiuResult& result, std::string_view key);
// The grade of a variant name; none without "_".
std::optional<int> Grade(std::string_view value);
// 10, 5 or 0 for a fitted value in the slot `key`.
int GradePoints(std::string_view key, std::string_view value);
// The slot key an icon stands for: the name of its second child ("" when it has none).
std::string_view SlotKey(const platform::Transform* icon);
// Keeps one uniformly chosen child of `tran`'s second child and destroys the others (out of the
// child list at once). Nothing for none or without a second child.
void KeepOneVariant(platform::Transform* tran);
}  // namespace XuQiu

// One score display: "score" and "/target".
class XuQiuFenShuCtrl : public platform::Behaviour {
  COMPONENT(XuQiuFenShuCtrl, platform::Behaviour)
 public:
  platform::Ref<platform::Text> targetScoreTxt;
  platform::Ref<platform::Text> currentScoreTxt;
  int currentScore = 0;

  void SetTargetScore(int value);
  void SetScore(int value);
  // Counts the text up (or down) to `value` in 20 steps over 0.3 s.
  void SetScoreWithAnim(int value);
  // `currentScore` takes the value at once; only the text steps. Two may run at once: the later
  // one's texts overwrite.
  platform::Routine ChangeValueAnim(int value);
  void TestAdd() { SetScoreWithAnim(5); }
  void TestAdd2() { SetScoreWithAnim(8); }

 private:
  void ShowScore(int value);
};

// A right-or-wrong mark: two signs shown by canvas-group alpha.
class ZhengQueMark : public platform::Behaviour {
  COMPONENT(ZhengQueMark, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> zhengQue;  // right
  platform::Ref<platform::Transform> cuoWu;     // wrong

  // The sign opaque and the other transparent at once, "泡泡"; the sign springs when it was
  // less than half opaque (so a repeated call does not bounce it again).
  void ShowZhengQue();
  void ShowCuoWu();
  void Hide();

 protected:
  void Start() override { Hide(); }

 private:
  void ShowSign(platform::Transform* shown, platform::Transform* hidden);
};

// An empty per-scene marker.
class XuQiuKuangSlot : public Singleton<XuQiuKuangSlot> {
  COMPONENT(XuQiuKuangSlot, Singleton<XuQiuKuangSlot>)
};

class XuQiuKuangCtrl : public Singleton<XuQiuKuangCtrl> {
  COMPONENT(XuQiuKuangCtrl, Singleton<XuQiuKuangCtrl>)
 public:
  // The show button's throttle key, shared by opening and closing the detail view.
  static constexpr std::string_view kShowBtnKey = "ShowBtnClick";
  static constexpr float kShowInterval = 0.8f, kCloseInterval = 0.5f;
  static constexpr float kShowDelay = 0.1f, kCloseDelay = 0.3f;
  // The delivery check's pace: before the first mark and between marks.
  static constexpr float kCheckStep = 0.15f;
  static constexpr std::string_view kMissingMarkLog = "找不到rightMark:";

  bool isAutoLoad = true;  // rebuild the demand from the central game state before frame one
  platform::Ref<ViewItemDisplay> view1;  // compact
  platform::Ref<ViewItemDisplay> view2;  // detail
  platform::Ref<platform::Button> view2ShowBtn;
  platform::Ref<platform::Button> view2CloseBtn;
  platform::Ref<platform::Button> view2CloseBtn2;
  int carIndex = 0;  // the wanted car of the demand shown
  // Each pack's children: one picture per car index.
  std::vector<platform::Ref<platform::Transform>> carPacks;
  // By car index: the compact view's slot pack (slots "0" take food items, others parts).
  std::vector<platform::Ref<platform::Transform>> posPack1Array;
  platform::Ref<ZhengQueMark> rightMark_Car;
  platform::Ref<ZhengQueMark> rightMark_Car2;
  // By car index: the detail view's slot pack; child i matches child i of the compact pack.
  std::vector<platform::Ref<platform::Transform>> posPack2Array;
  platform::Ref<platform::Transform> xuQiuBG1;
  platform::Ref<platform::Transform> xuQiuBG3;
  platform::Ref<UIScaleAnim> scaleAnim;
  platform::Ref<platform::Transform> xingXingPack;  // the star group
  std::vector<platform::Ref<XuQiuFenShuCtrl>> xuQiuFenShuCtrls;
  int m_starCountTarget = 0;
  // The eleven icons: food items, then truck parts.
  platform::Ref<platform::GameObject> yinLiaoPrefab;                // drink machine
  platform::Ref<platform::GameObject> bingQiLinPrefab;              // ice-cream machine
  platform::Ref<platform::GameObject> kaoTaiPrefab;                 // grill
  platform::Ref<platform::GameObject> jianGuoPrefab;                // nut roaster
  platform::Ref<platform::GameObject> jiangLiaoPrefab;              // sauce
  platform::Ref<platform::GameObject> yanSePrefab;                  // paint colour
  platform::Ref<platform::GameObject> lunTaiPrefab;                 // tyre
  platform::Ref<platform::GameObject> zhaoPaiPrefab;                // sign
  platform::Ref<platform::GameObject> dangBanPrefab;                // fender
  platform::Ref<platform::GameObject> jinShuJuanLianPrefab;         // metal roller shutter
  platform::Ref<platform::GameObject> fanBuLianPrefab;              // canvas curtain
  platform::Ref<ZhengQueMark> carRightMark;                         // the delivery check's car mark
  std::vector<platform::Ref<platform::Transform>> targetTranList;   // placed icons
  std::vector<platform::Ref<platform::Transform>> targetTranList2;  // their detail copies
  std::vector<platform::Ref<platform::GameObject>> type0Array;      // demanded food items
  std::vector<platform::Ref<platform::GameObject>> type1Array;      // demanded truck parts
  int starCount = 0;
  platform::Event<> finEvent;

  int starCountTarget() const { return m_starCountTarget; }
  // Stores the target and shows it on every display.
  void starCountTarget(int value);

  // Draws a new demand for `TotalGameManager.carIndex_need`, stores it and lays it out.
  void Init();
  void Save();
  void Load();
  void UpdateDisplay();

  void ShowMenu3(bool withAnim);
  void HideView1();
  void HideAllMenu();
  void SetStarCount(int value, bool withAnim);
  void SetStarCountTarget(int value);
  void ShowRightMark_Car(bool isRight);
  // + the right-car bonus (no reset) and shows the score.
  void UpdateStarCount();
  // The star score from scratch: bonus, grade points and the filled share.
  int UpdateScore(const XuQiuResult& result);
  // Marks every slot; true when every demanded slot is satisfied. Leaves `starCount` without
  // the filled share (`UpdateScore` follows).
  bool ShowRightMark(const XuQiuResult& result);
  // The delivery check: the car at once, the slots one by one from 0.15 s on.
  void CheckResult(const XuQiuResult& result);
  void HideAllRightMark();
  void ShaiXuan(platform::Transform* tran) { XuQiu::KeepOneVariant(tran); }
  void Finish() { finEvent.Invoke(); }

  // The eleven icons in their fixed order.
  std::array<platform::GameObject*, 11> Icons() const;

 protected:
  void Start() override;

 private:
  void OpenDetail();
  void CloseDetail();
  platform::Routine CheckSlots(XuQiuResult result);
  bool RightCarServed() const;
};

// Calls `Init()` on the scene's box before the first frame (give that box `isAutoLoad` off).
class XuQiuInitTest : public platform::Behaviour {
  COMPONENT(XuQiuInitTest, platform::Behaviour)
 protected:
  void Start() override;
};

// Helpers the demand boxes share.
namespace XuQiu {
// `packs[index]` when it exists, else none.
platform::Transform* PackAt(const std::vector<platform::Ref<platform::Transform>>& packs,
                            int index);
// Exactly child `index` active in every pack.
void ShowCar(const std::vector<platform::Ref<platform::Transform>>& carPacks, int index);
// Slot i of `compact` ("0": the next food, else the next part) takes its item at local 0,
// scale 1; a copy goes under child i of `detail` (appended to `copies` when given).
void PlaceItems(platform::Transform* compact, platform::Transform* detail,
                const std::vector<platform::Ref<platform::GameObject>>& foods,
                const std::vector<platform::Ref<platform::GameObject>>& parts,
                std::vector<platform::Ref<platform::Transform>>* copies);
// The first mark under `tran` (inactive ones included), or none.
ZhengQueMark* MarkUnder(platform::Transform* tran);
// The mark goes last among its siblings and shows right or wrong.
void ShowMark(ZhengQueMark* mark, bool isRight);
// Every display: the score (stepped with `withAnim`), or the target.
void ShowScore(const std::vector<platform::Ref<XuQiuFenShuCtrl>>& displays, int value,
               bool withAnim);
void ShowTarget(const std::vector<platform::Ref<XuQiuFenShuCtrl>>& displays, int value);
// The compact view shown (animated or at once) with its second background, the detail view
// hidden at once.
void ShowCompact(ViewItemDisplay* compact, ViewItemDisplay* detail, platform::Transform* bg1,
                 platform::Transform* bg3, bool withAnim);
// Both views hidden at once.
void HideViews(ViewItemDisplay* compact, ViewItemDisplay* detail);
}  // namespace XuQiu

}  // namespace game
