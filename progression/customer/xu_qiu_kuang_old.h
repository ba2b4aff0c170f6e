// The earlier form of the customer demand box: it draws its own demand before the first frame,
// asks for one exact variant per slot (the one child of the icon's second child that it keeps),
// stores nothing in the central game state and keeps no star score.
//
// Scene content as for `XuQiuKuangCtrl` (xu_qiu_kuang.h), except that an icon's second child holds
// the item's variants. A car 1 or 2 compact pack holds no food slots: those cars have no food
// candidates.
#pragma once

#include <vector>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"
#include "progression/customer/xu_qiu_kuang.h"

namespace game {

class XuQiuKuangCtrl_old : public Singleton<XuQiuKuangCtrl_old> {
  COMPONENT(XuQiuKuangCtrl_old, Singleton<XuQiuKuangCtrl_old>)
 public:
  static constexpr float kCloseDelay = 0.3f;
  static constexpr float kCheckStep = 1;  // before the first slot's mark and between marks

  platform::Ref<ViewItemDisplay> view1;
  platform::Ref<ViewItemDisplay> view2;
  platform::Ref<platform::Button> view2ShowBtn;
  platform::Ref<platform::Button> view2CloseBtn;
  int carIndex = 0;
  std::vector<platform::Ref<platform::Transform>> carPacks;
  std::vector<platform::Ref<platform::Transform>> posPack1Array;
  std::vector<platform::Ref<platform::Transform>> posPack2Array;
  platform::Ref<platform::Transform> xuQiuBG1;
  platform::Ref<platform::Transform> xuQiuBG3;
  std::vector<platform::Ref<XuQiuFenShuCtrl>> xuQiuFenShuCtrls;
  platform::Ref<platform::GameObject> yinLiaoPrefab;
  platform::Ref<platform::GameObject> bingQiLinPrefab;
  platform::Ref<platform::GameObject> kaoTaiPrefab;
  platform::Ref<platform::GameObject> jianGuoPrefab;
  platform::Ref<platform::GameObject> jiangLiaoPrefab;
  platform::Ref<platform::GameObject> yanSePrefab;
  platform::Ref<platform::GameObject> lunTaiPrefab;
  platform::Ref<platform::GameObject> zhaoPaiPrefab;
  platform::Ref<platform::GameObject> dangBanPrefab;
  platform::Ref<platform::GameObject> jinShuJuanLianPrefab;
  platform::Ref<platform::GameObject> fanBuLianPrefab;
  platform::Ref<ZhengQueMark> carRightMark;
  std::vector<platform::Ref<platform::Transform>> targetTranList;
  platform::Event<> finEvent;

  // Picks as many distinct items as the car's compact pack has slots of each kind, destroys the
  // candidates left over, keeps one variant of each pick and lays them out.
  void Init();
  void ShaiXuan(platform::Transform* tran) { XuQiu::KeepOneVariant(tran); }
  // The car at once; from 1 s on one slot a second: right exactly when the fitted variant is the
  // kept one. The detail copies get no marks.
  void CheckResult(const XuQiuResult& result);
  void SetStarCountTarget(int value) { XuQiu::ShowTarget(xuQiuFenShuCtrls, value); }
  void SetStarCount(int value, bool withAnim) {
    XuQiu::ShowScore(xuQiuFenShuCtrls, value, withAnim);
  }
  void HideAllMenu();
  void ShowMenu3(bool withAnim);
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  platform::Routine CheckSlots(XuQiuResult result);
};

}  // namespace game
