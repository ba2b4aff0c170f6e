/*
 * Builds two one-button sequences, joins them in a guide group and covers them with a dark screen
 * that has a hole. The start component shows that screen at A, then polls both sequences every
 * frame and logs each one once when it is finished. A's click reaches the screen through a
 * listener set up by the builder, so the component itself never hides it. The ring template has to
 * be registered before the pulsing rings load it, so that step opens the build.
 */
#include "content/checks/interaction/steps/hint_check.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/steps/guide_hints.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/interactive_steps.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/cutout_mask.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::hint_check {

using namespace platform;

REGISTER_COMPONENT(HintCheckStart)

void HintCheckStart::Start() {
  if (overlay && a) overlay->Show(a->position());
  // One flag for each sequence, sized here because the builder fills the list only after adding
  // the component. Update indexes the flags by sequence, so a list that grew later would need them
  // resized too.
  reported_.assign(sequences.size(), false);
}

void HintCheckStart::Update() {
  static constexpr const char* kNames[] = {"A", "B"};
  // The bound of 2 is the length of kNames. A third sequence needs a name there and a larger bound
  // before it can be logged.
  for (std::size_t i = 0; i < sequences.size() && i < 2; ++i) {
    // isFinish is a state read every frame, not an event, so without the flag the log line would
    // repeat for as long as it stays true. An empty reference is skipped.
    if (reported_[i] || !sequences[i] || !sequences[i]->isFinish) continue;
    reported_[i] = true;
    Log::Info(std::string("HintCheck: ") + kNames[i] + " done");
  }
}

namespace {

constexpr Color kDark{0.02f, 0.02f, 0.08f, 0.82f};
constexpr Color kRing{1, 0.85f, 0.2f, 0.8f};
constexpr Color kOverlayHand{1, 0.55f, 0.65f, 1};

// Placeholder art that takes no pointer hits.
Image* Picture(const std::string& name, Component* parent, Vector2 at, Vector2 size,
               std::shared_ptr<Sprite> sprite, Color colour = Color::white()) {
  Image* image = kit::Image(name, parent, at, size, colour);
  image->SetSprite(std::move(sprite));
  image->raycastTarget = false;
  return image;
}

// A ring: a yellow circle outline.
std::shared_ptr<Sprite> RingSprite() {
  return kit::MakeSprite(64, 64, [](int x, int y, int w, int h) {
    // Pixel centres are mapped to -0.5..0.5, so the ring keeps its proportions at another sprite
    // size. At 64 pixels the band from 0.46 to 0.5 covers radii of about 29.4 to 32 pixels: pixel
    // (0, 31) has r of about 0.492 and is opaque, while the middle stays clear.
    const float dx = (x + 0.5f) / float(w) - 0.5f, dy = (y + 0.5f) / float(h) - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const bool on = r > 0.46f && r < 0.5f;
    return Color32{255, 255, 255, std::uint8_t(on ? 255 : 0)};
  });
}

void RegisterRing() {
  Resources& resources = World::Current().resources();
  // If the name is already taken, as when the scene is built again on the same resources, the
  // existing template is kept.
  if (resources.HasTemplate(kRingTemplate)) return;
  resources.RegisterTemplate(kRingTemplate, [] {
    Image* ring = kit::Image("Ring", nullptr, {0, 0}, {160, 160}, kRing);
    ring->SetSprite(RingSprite());
    ring->raycastTarget = false;
    return ring->gameObject();
  });
}

// A one-step sequence on a button: the manager on "Seq<name>" at `at`, the press step and the
// button "<name>" below it, the guide hint on the manager.
game::UIInteractiveManager* PressSequence(const std::string& name, Canvas* canvas, Vector2 at,
                                          Color colour) {
  RectTransform* seq = kit::Rect("Seq" + name, canvas, at, {220, 220});
  auto* manager = seq->gameObject()->AddComponent<game::UIInteractiveManager>();
  manager->ShakeWhenDisable2 = false;
  Button* button = demo::LabelledButton(name, seq, name, {0, 0}, {200, 200}, colour);
  demo::ButtonFace(button->GetComponent<Image>(), colour);
  auto* step = button->gameObject()->AddComponent<game::ClickOneTime>();
  // The step sits on the very button it waits for, so its item is its own object.
  step->InteractiveItem = button->gameObject();
  seq->gameObject()->AddComponent<game::InteractiveGuide2>();
  return manager;
}

void BuildHintCheck() {
  RegisterRing();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Press A in the light, then B", {0, 400}, {1400, 90}, 48)
      ->raycastTarget = false;

  game::UIInteractiveManager* a = PressSequence("A", canvas, kA, {0.25f, 0.6f, 0.95f, 1});
  game::UIInteractiveManager* b = PressSequence("B", canvas, kB, {0.3f, 0.75f, 0.35f, 1});
  auto* group = canvas->gameObject()->AddComponent<game::UIInteractiveManagerGuideGroup>();
  group->interactiveManagerArray = {a, b};

  Button* remind =
      demo::LabelledButton("Remind", canvas, "Remind", kRemind, {260, 110}, {0.8f, 0.45f, 0.9f, 1});
  demo::ButtonFace(remind->GetComponent<Image>(), {0.8f, 0.45f, 0.9f, 1});
  remind->gameObject()->AddComponent<game::UILongTimeReminder>();

  // The dark screen with its hole, block mark and hand.
  Image* dark = kit::Image("Dark", canvas, {0, 0}, {1920, 1080}, kDark);
  auto* mask = dark->gameObject()->AddComponent<CutoutMask>();
  Image* hole =
      Picture("Hole", dark, {0, 0}, {240, 240}, kit::DiscSprite({255, 255, 255, 255}, 64));
  mask->holes = {hole->transform()};
  RectTransform* block = kit::Rect("Block", dark, {0, 0}, {240, 240});
  RectTransform* hand = kit::Rect("Hand", dark, {0, 0}, {0, 0});
  // Pointing down at the hole from above it: the guide's hand turned over.
  RectTransform* pose = kit::Rect("Pose", hand, {0, 0}, {0, 0});
  // Half a turn negates both coordinates of the children: the palm at (70, -150) lands at (-70,
  // 150) from the hand's origin and the finger at (50, -90) lands at (-50, 90), both above the
  // hole.
  pose->SetLocalEulerAngles({0, 0, 180});
  art::Show(Picture("Palm", pose, {70, -150}, {100, 100}, kit::DiscSprite({255, 255, 255, 255}, 32),
                    kOverlayHand),
            "ui/guide_palm");
  art::Show(Picture("Finger", pose, {50, -90}, {30, 80}, kit::SolidSprite({255, 255, 255, 255}),
                    kOverlayHand),
            "ui/guide_finger");
  auto* overlay = dark->gameObject()->AddComponent<game::BlackUnmaskCtrl>();
  overlay->unmaskImage = hole->transform();
  overlay->blockImg = block;
  overlay->withHand = true;
  overlay->handTran = hand;
  // A's click hides the screen (a scene listener, called by name).
  a->gameObject()->GetComponentInChildren<Button>()->onClick.AddSceneListener(overlay, "Hide");

  // Rings over the dark screen at A.
  RectTransform* rings = kit::Rect("Rings", canvas, kA, {0, 0});
  // This looks the template up by name, so it relies on RegisterRing having run at the top of the
  // build.
  rings->gameObject()->AddComponent<game::GuideParticleRound>()->prefab =
      World::Current().resources().LoadTemplate(kRingTemplate);

  MakeGuide(canvas);

  auto* start = canvas->gameObject()->AddComponent<HintCheckStart>();
  start->overlay = overlay;
  // The sequence's root can stand for its button, since the button sits at local (0, 0) and both
  // share one position.
  start->a = a->transform();
  // The order must match kNames in Update, or the log would name the wrong button.
  start->sequences = {a, b};
}

}  // namespace

}  // namespace content::hint_check

CONTENT_SCENE("HintCheck", content::order::kDemo, content::hint_check::BuildHintCheck);
