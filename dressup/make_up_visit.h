// A salon visit in two phases in one scene: the make-up model first, then, through the black
// transition, the dress-up model wearing the made-up head.
//
//   auto* visit = root->AddComponent<HuaZhuangAndHuanZhuangGameManager>();
//   visit->huaZhuang = makeUpModel;      // its object is the make-up phase's root
//   visit->huanZhuang = dressUpModel;    // inactive until the transition's dark point
//   visit->tou = head;                   // moved under touSlot at the dark point
//   visit->touSlot = headSlot;
//   visit->Play();
//
// The make-up finish saves its controller (outfit text and make-up pictures) and runs the black
// transition: at 0.5 s the roots swap and the head moves onto the dress-up model at local 0,
// scale 1; at 1 s the dress-up controller plays. Its finish saves it and raises `finEvent`. Both
// controllers keep the key "DressUpData" unless the scene sets others, so the dress-up save then
// replaces the make-up outfit text. Each finish listener is added once per manager, however often
// `Play` runs; the transition's steps are bound to the manager and die with it. A missing model
// or head is logged once and its step skipped (the finish still raises `finEvent`).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class DressUpSystemCreate3;

class HuaZhuangAndHuanZhuangGameManager : public platform::Behaviour {
  COMPONENT(HuaZhuangAndHuanZhuangGameManager, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> huaZhuangPack;   // before the first frame: huaZhuang's object
  platform::Ref<platform::GameObject> huanZhuangPack;  // before the first frame: huanZhuang's
  platform::Ref<DressUpSystemCreate3> huaZhuang;       // make-up
  platform::Ref<DressUpSystemCreate3> huanZhuang;      // dress-up
  platform::Ref<platform::Transform> tou;              // the made-up head
  platform::Ref<platform::Transform> touSlot;          // its place on the dress-up model
  platform::Event<> finEvent;

  // The make-up phase starts.
  void Play();
  // The dress-up phase's end: its controller saved, then `finEvent`.
  void Finish();

 protected:
  void Start() override;

 private:
  void MakeUpFinished();
  void AtDark();
  void DressUpPlay();
  bool makeUpHeard_ = false, dressUpHeard_ = false;
};

}  // namespace game
