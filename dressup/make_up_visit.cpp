/*
 * Chains the two phases of a visit through callbacks: Play starts the make-up model, its finish
 * event leads to MakeUpFinished, the transition then calls AtDark and later DressUpPlay, and the
 * dress-up model's finish event ends in Finish. The only progress kept between these steps is the
 * pair of heard flags, which let Play run again without registering a listener twice.
 */
#include "dressup/make_up_visit.h"

#include "dressup/dress_up_system_create3.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/core/missing_piece.h"
#include "platform/core/transform.h"
#include "presentation/screens/transitions.h"

namespace game {

REGISTER_COMPONENT(HuaZhuangAndHuanZhuangGameManager, METHOD(Play), METHOD(Finish))

void HuaZhuangAndHuanZhuangGameManager::Start() {
  // A pack assigned by the scene is replaced by its model's own object; it stays as set only when
  // that model is missing.
  if (huaZhuang) huaZhuangPack = huaZhuang->gameObject();
  if (huanZhuang) huanZhuangPack = huanZhuang->gameObject();
  GameObjectTools::SetActive(huaZhuangPack.get(), true);
  GameObjectTools::SetActive(huanZhuangPack.get(), false);
}

void HuaZhuangAndHuanZhuangGameManager::Play() {
  if (!platform::Given(*this, huaZhuang, "huaZhuang")) return;
  huaZhuang->Play();
  if (makeUpHeard_) return;
  makeUpHeard_ = true;
  huaZhuang->finEvent.AddListener(this, &HuaZhuangAndHuanZhuangGameManager::MakeUpFinished);
}

void HuaZhuangAndHuanZhuangGameManager::MakeUpFinished() {
  huaZhuang->SaveData();
  BlackViewTransition::Instance()->Play({this, &HuaZhuangAndHuanZhuangGameManager::AtDark},
                                        {this, &HuaZhuangAndHuanZhuangGameManager::DressUpPlay});
}

void HuaZhuangAndHuanZhuangGameManager::AtDark() {
  GameObjectTools::SetActive(huaZhuangPack.get(), false);
  GameObjectTools::SetActive(huanZhuangPack.get(), true);
  if (!platform::Given(*this, tou, "tou")) return;
  // Position and scale are local, so they are reset after the move to the new parent.
  TransformTools::SetParent(tou.get(), touSlot.get());
  tou->SetLocalPosition({0, 0, 0});
  tou->SetLocalScale({1, 1, 1});
}

void HuaZhuangAndHuanZhuangGameManager::DressUpPlay() {
  if (!platform::Given(*this, huanZhuang, "huanZhuang")) return;
  huanZhuang->Play();
  if (dressUpHeard_) return;
  dressUpHeard_ = true;
  huanZhuang->finEvent.AddListener(this, &HuaZhuangAndHuanZhuangGameManager::Finish);
}

void HuaZhuangAndHuanZhuangGameManager::Finish() {
  if (platform::Given(*this, huanZhuang, "huanZhuang")) huanZhuang->SaveData();
  finEvent.Invoke();
}

}  // namespace game
