#include "content/checks/interaction/steps/tool_check.h"

#include <algorithm>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/interactive_steps.h"
#include "interaction/trigger_activation.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::tool_check {

using namespace platform;

REGISTER_COMPONENT(DirtSpot)

void DirtSpot::Start() {
  if (auto* target = GetComponent<game::TriggerActivation>())
    target->OnTrigger.AddListener(this, [this](Vector3, GameObject*) { Rubbed(); });
}

void DirtSpot::Rubbed() {
  if (auto* image = GetComponent<Image>()) {
    Color c = image->color();
    c.a = std::max(kTrace, c.a - kStep);
    image->SetColor(c);
  }
}

namespace {

constexpr Color kShadow{0, 0, 0, 0.35f};

// Bubbles: a particle system that plays once, with white discs standing for its particles; they
// rise a little while they live.
GameObject* BuildBubbles() {
  RectTransform* root = kit::Rect("Bubbles", nullptr, {0, 0}, {10, 10});
  auto* system = root->gameObject()->AddComponent<ParticleSystem>();
  system->loop = false;
  system->duration = 1;
  const struct {
    Vector2 pos;
    float size;
  } bits[] = {{{-30, 10}, 34}, {{20, 30}, 24}, {{5, -20}, 42}, {{40, -5}, 18}, {{-10, 45}, 16}};
  int i = 0;
  for (const auto& b : bits) {
    Image* bubble = kit::Image("Bubble" + std::to_string(i++), root, b.pos, {b.size, b.size},
                               {0.85f, 0.95f, 1, 0.8f});
    bubble->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 32));
    art::Show(bubble, "effects/check_bubble");
    bubble->raycastTarget = false;
  }
  return root->gameObject();
}

// A tool under a holder at `home` (where it rests: the holder's local zero): its own canvas
// (sorted over the rest while held) and, below it, its shadow and its picture. The shadow moves
// with the tool and hides while the tool is lifted.
RectTransform* ToolAt(const char* name, Component* parent, Vector2 home, Vector2 size, Color colour,
                      const char* drawing) {
  RectTransform* holder = kit::Rect(std::string(name) + "Holder", parent, home, size);
  RectTransform* tool = kit::Rect(name, holder, {0, 0}, size);
  tool->gameObject()->AddComponent<Canvas>();
  tool->gameObject()->AddComponent<GraphicRaycaster>();
  // The shadow is the tool's own shape, darkened.
  Image* shadow = kit::Image("Shadow", tool, {14, -14}, size, kShadow);
  art::Show(shadow, drawing)->SetColor(kShadow);
  shadow->gameObject()->AddComponent<game::UIInteractiveItemShadow>();
  art::Show(kit::Image("Picture", tool, {0, 0}, size, colour), drawing);
  return tool;
}

void BuildToolCheck() {
  Audio::AddClip(AudioClip(kBubbleSound, true, 1));
  for (const char* clip : {"doudou", "xiaochenggong", "错误音"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Scrub the three spots, then put the part in its slot", {0, 460},
            {1600, 70}, 44);

  RectTransform* steps = kit::Rect("Tools", canvas, {0, 0}, {1920, 1080});
  auto* sequence = steps->gameObject()->AddComponent<game::UIInteractiveManager>();
  sequence->effectWhenFinish = true;

  std::vector<Ref<Transform>> spots;
  int n = 0;
  for (Vector2 at : kSpots) {
    Image* spot = kit::Image("Dirt" + std::to_string(n++), steps, at, {kSpotSize, kSpotSize},
                             {0.45f, 0.3f, 0.15f, 1});
    spot->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 32));
    art::Show(spot, "effects/check_dirt");
    spot->raycastTarget = false;
    spot->gameObject()->AddComponent<BoxCollider2D>();
    spot->gameObject()->AddComponent<game::TriggerActivation>();
    spot->gameObject()->AddComponent<DirtSpot>();
    spots.emplace_back(spot->transform());
  }
  Image* slot =
      art::Show(kit::Image("Slot", steps, kSlot, {200, 200}, {0.3f, 0.34f, 0.42f, 1}), "ui/slot");

  RectTransform* sponge =
      ToolAt("Sponge", steps, kSpongeHome, {170, 120}, {0.98f, 0.85f, 0.3f, 1}, "tools/sponge");
  auto* scrub = sponge->gameObject()->AddComponent<game::FollowMouse>();
  scrub->isTriggerCheck = true;
  scrub->targetTriggers = spots;
  scrub->useTriggerValue = true;
  scrub->NotCancel = true;  // between strokes it waits at home (below) and stays the step
  scrub->positionResetWhenUntouch = true;
  scrub->triggerEffectPrefab = World::Current().resources().LoadTemplate(kBubbles);
  scrub->triggerEffectLife = 1.5f;
  scrub->triggerSound = kBubbleSound;
  scrub->AddPoint();
  scrub->Point->SetLocalPosition({60, 40, 0});  // the bubbles rise from the sponge's corner
  auto* home = kit::Rect("HomeStep", sponge->transform()->parent(), {0, 0}, {10, 10})
                   ->gameObject()
                   ->AddComponent<game::UIPosReset>();
  home->InteractiveItem = sponge->gameObject();

  RectTransform* part =
      ToolAt("Part", steps, kPartHome, {150, 150}, {0.5f, 0.8f, 0.95f, 1}, "tools/check_gear");
  auto* carry = part->gameObject()->AddComponent<game::FollowMouse>();
  carry->followStartType = game::FollowStartType::ClickStart;
  carry->NotCancel = true;  // let go, it lies where it was put down until lifted again
  carry->targetPosGO = slot->gameObject();

  MakeGuide(canvas);
}

}  // namespace

}  // namespace content::tool_check

CONTENT_TEMPLATE(content::tool_check::kBubbles, content::tool_check::BuildBubbles);
CONTENT_SCENE("ToolCheck", content::order::kDemo, content::tool_check::BuildToolCheck);
