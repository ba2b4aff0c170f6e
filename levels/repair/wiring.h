// The wiring game: each plug is dragged from its socket to the post of the same name. A coloured
// line follows the held plug from its socket, a crackle repeats while it is held, and a right
// connection swaps the post's loose-wire picture for the connected one.
//
//   wiring->finEvent.AddListener(this, &Lv::Wired);
//   wiring->Play();   // the panel shows, every plug armed, the guide hand 1 s later
//
// Plugs match posts by object name; the pictures and colours follow the index. Every post
// accepts any plug: a wrong one sounds "错误音" and goes home with its line still drawn, and may
// be tried there again for as long as its detector keeps that post. Per-plug arrays shorter than
// the plugs are logged once and that plug gets no line (or its post no pictures).
#pragma once

#include <string>
#include <vector>

#include "interaction/drag/item_action_trigger.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace game {

class DragItem;
class DrawLineManager;

class DianXianGame : public platform::Behaviour {
  COMPONENT(DianXianGame, platform::Behaviour)
 public:
  static constexpr float kGuideDelay = 1;  // from `Play` to the guide hand
  static constexpr float kSoundInterval = 0.5f;
  static constexpr float kPanelHideDelay = 1.2f;
  static constexpr const char* kGuideKey = "DianXianGuideStart";
  static constexpr const char* kSoundKey = "DianXianDragSound";

  std::vector<platform::Ref<DragItem>> dragItems;  // the plugs; a plug's parent is its socket
  std::vector<platform::Ref<platform::Transform>> jieXianZhuArray;      // the posts
  std::vector<platform::Color> colors;                                  // line colour per plug
  std::vector<platform::Ref<platform::Transform>> beforeDianXianArray;  // loose wire per post
  std::vector<platform::Ref<platform::Transform>> afterDianXianArray;   // connected wire per post
  platform::Ref<DrawLineManager> drawLineManager;
  platform::Ref<platform::Transform> guidePos1, guidePos2;  // set by `Init`
  std::string dragSoundName = "电流";
  int score = 0;
  platform::Event<> finEvent;

  // Wires the plugs and posts; runs once, before the first frame (later calls do nothing).
  void Init();
  void Play();
  // The line from the plug's socket to the plug, in colour `index`.
  void ShowLine(platform::Transform* plug, int index);
  void SoundStart();
  void SoundEnd();
  // One plug connected.
  void DragItemEnd();
  void GuideStart();
  void GuideEnd();
  void Finish();

 protected:
  void Start() override { Init(); }

 private:
  // Logs a missing per-plug entry once per game and kind.
  void Missing(const std::string& what) const;
  bool initialised_ = false;
};

// The drop reaction on a post.
class JieXianZhuAnim : public DragItemAnimLauncher {
  COMPONENT(JieXianZhuAnim, DragItemAnimLauncher)
 public:
  static constexpr float kSwapTime = 0.5f;

  platform::Ref<platform::Transform> beforeXian;  // loose wire, shown until connected
  platform::Ref<platform::Transform> afterXian;   // connected wire, hidden until then
  bool isFinish = false;
  platform::Ref<DrawLineManager> dragLine;

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}

 protected:
  void Start() override;
};

}  // namespace game
