/*
 * Assembles a canvas of looping and button-driven picture effects, one builder per effect, and
 * wires them together by method names given as strings. BuildLoopsCheck keeps the component
 * pointers that some builders hand back and hooks those to the two buttons. The smoke passes
 * control along a chain: the button starts the cover and the puff, the puff's finish message goes
 * to the cover's object, and the cover's finish event hides it and writes the log line.
 */
#include "content/checks/presentation/effects/loops_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/tweens/reveal_effects.h"

namespace content {

using namespace platform;

// BuildSmoke's listener names SmokeCleared as a string, so the method has to be listed here, and a
// rename has to change both places.
REGISTER_COMPONENT(LoopsCheckReport, METHOD(SmokeCleared))

void LoopsCheckReport::SmokeCleared() { Log::Info(kLoopsSmokeCleared); }

namespace {

constexpr const char* kSegmentPath = "LoopsCheck/BeltSegment";
// BuildBelt takes its start positions from this but does not hand it to the loop component, so
// changing it here alone would put the segments out of step with the belt.
constexpr float kSegment = 1370;  // the belt's segment spacing, as the belt's default
constexpr const char* kFoods[] = {"food/burger", "food/drink", "food/icecream"};

// A belt segment: a dark band with eight light rollers.
GameObject* BuildSegment() {
  Image* band = kit::Image("BeltSegment", nullptr, {0, 0}, {kSegment, 120});
  // The picture is 64 pixels wide and repeats every 8, which gives 64 / 8 = 8 rollers, lit where x
  // % 8 is 2 to 5 in rows 2 to 5. Stretched to 1370 by 120, a 4 by 4 pixel roller comes out about
  // 86 by 60 units.
  band->SetSprite(kit::MakeSprite(64, 8, [](int x, int y, int, int) {
    const bool roller = (x % 8) >= 2 && (x % 8) <= 5 && y >= 2 && y <= 5;
    return roller ? Color32{200, 200, 190, 255} : Color32{70, 72, 80, 255};
  }));
  return band->gameObject();
}

void BuildFrames(Canvas* canvas) {
  RectTransform* frames =
      kit::Rect("Frames", canvas, kLoopsFrames, {kLoopsPictureSize, kLoopsPictureSize});
  const Color colours[] = {{0.95f, 0.35f, 0.3f, 1}, {0.3f, 0.85f, 0.4f, 1}, {0.3f, 0.5f, 0.95f, 1}};
  for (int i = 0; i < 3; ++i) {
    Image* frame = kit::Image("Frame" + std::to_string(i), frames, {0, 0},
                              {kLoopsPictureSize, kLoopsPictureSize});
    frame->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));
    frame->SetColor(colours[i]);
    art::Show(frame, kFoods[i]);
  }
  auto* anim = frames->gameObject()->AddComponent<game::UIFrameAnim>();
  anim->EditorInit();
  anim->time = 0.4f;
  anim->fadeTime = 0.1f;
}

game::MultiPicGradientDisplay* BuildGradient(Canvas* canvas) {
  RectTransform* stages =
      kit::Rect("Gradient", canvas, kLoopsGradient, {kLoopsPictureSize, kLoopsPictureSize});
  const Color colours[] = {{0.45f, 0.35f, 0.25f, 1}, {0.95f, 0.65f, 0.2f, 1}, {0.35f, 0.9f, 1, 1}};
  for (int i = 0; i < 3; ++i)
    kit::Image("Stage" + std::to_string(i), stages, {0, 0}, {kLoopsPictureSize, kLoopsPictureSize},
               colours[i]);
  return stages->gameObject()->AddComponent<game::MultiPicGradientDisplay>();
}

// Filling is done by moving, not resizing: the water keeps the glass's full height and slides up
// behind the mask. At y = -65, for example, 195 of its 260 units lie inside the glass, which is
// then 75 % full.
game::WaterDisplayAnim* BuildGlass(Canvas* canvas) {
  Image* glass =
      kit::Image("Glass", canvas, kLoopsGlass, {160, kLoopsGlassHeight}, {0.8f, 0.9f, 1, 0.3f});
  // Clips the water to the glass; without it the lowered part would show underneath.
  glass->gameObject()->AddComponent<RectMask2D>();
  Image* water =
      kit::Image("Water", glass, {0, 0}, {160, kLoopsGlassHeight}, {0.2f, 0.45f, 0.95f, 1});
  auto* anim = glass->gameObject()->AddComponent<game::WaterDisplayAnim>();
  anim->waterImg = water->transform();
  anim->startY = -kLoopsGlassHeight;  // empty: the water wholly below the glass's rim
  anim->endY = 0;
  return anim;
}

// The car, the smoke cover over it and the puff that hides the car.
void BuildSmoke(Canvas* canvas, game::DisplayWithSmoke*& puff, game::SmokeOcclude*& cover) {
  Image* car = art::Show(kit::Image("Car", canvas, kLoopsCar, {240, 140}, {0.9f, 0.25f, 0.3f, 1}),
                         "cars/car0_icon");
  puff = car->gameObject()->AddComponent<game::DisplayWithSmoke>();
  puff->targetTran = car->transform();
  GameObject* particle = kit::Rect("Puff", canvas, kLoopsCar)->gameObject();
  auto* system = particle->AddComponent<ParticleSystem>();
  // One burst, and not at scene start: the system waits for the puff that holds it in
  // `smokeParticle`.
  system->playOnAwake = false;
  system->loop = false;
  particles::Smoke(*system, 8, {{225, 228, 235, 255}, {240, 241, 245, 255}}, 90, 0.6f);
  system->duration = 1;  // what the puff waits on
  puff->smokeParticle = system;

  Image* smoke = kit::Image("Smoke", canvas, kLoopsCar, {320, 240});
  smoke->SetSprite(kit::DiscSprite({225, 228, 235, 255}, 64));
  cover = smoke->gameObject()->AddComponent<game::SmokeOcclude>();
  auto* report = smoke->gameObject()->AddComponent<LoopsCheckReport>();
  cover->finEvent.AddSceneListener(cover, "Hide");
  cover->finEvent.AddSceneListener(report, "SmokeCleared");
  // Addressed to the smoke object and a method name rather than to `cover`, so the component
  // answering Finish has to stay on that object.
  puff->finMsg = game::MyMessage(smoke->gameObject(), "Finish", "", {});
}

void BuildBelt(Canvas* canvas) {
  // The belt starts two segments to the right and its copies sit at -4110, -2740 and -1370 inside
  // it, so on the canvas they are centred at -1370, 0 and 1370. Together they span -2055 to 2055,
  // which covers the 1920 wide screen.
  RectTransform* belt = kit::Rect("Belt", canvas, {2 * kSegment, kLoopsBeltY}, {kSegment, 120});
  RectTransform* holder = kit::Rect("Segments", belt);
  // Newest first: the last child is the oldest, the next to be reused.
  GameObject* segment = World::Current().resources().LoadTemplate(kSegmentPath);
  // Counts down so that the leftmost copy is made first and the rightmost ends up as the last
  // child, the one due for reuse.
  for (int i = 3; i >= 1; --i) {
    GameObject* s = Instantiate(*segment, holder->transform());
    RectOf(s)->SetAnchoredPosition({-kSegment * static_cast<float>(i), 0});
  }
  auto* loop = belt->gameObject()->AddComponent<game::UIBGLoopMoveBack>();
  loop->chuanSongDaiSlot = belt;
  loop->chuanSongDaiDiZuoSlot = holder;
  loop->chuanSongDaiDiZuoItemPrefab = segment;
  auto* start = belt->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(belt->gameObject(), "Play", "", {});
}

void BuildClouds(Canvas* canvas) {
  auto cloudPicture = kit::DiscSprite({245, 248, 255, 255}, 64);
  Image* drifting = kit::Image("Cloud", canvas, {0, 420}, {260, 110});
  drifting->SetSprite(cloudPicture);
  art::Show(drifting, "effects/check_cloud");
  drifting->gameObject()->AddComponent<game::Cloud2DMoveAnim>();

  Image* routed = kit::Image("RouteCloud", canvas, {0, 0}, {180, 80});
  routed->SetSprite(cloudPicture);
  art::Show(routed, "effects/check_cloud");
  auto* route = kit::Rect("CloudRoute", canvas)->gameObject()->AddComponent<game::CloudMoveAnim>();
  route->cloud = routed->transform();
  // Both ends lie past the screen's edges at -960 and 960: at x = 1100 the 180 wide cloud spans
  // 1010 to 1190, so it starts and ends its flight out of sight.
  route->startPos = kit::Rect("RouteStart", canvas, {-1100, 330})->transform();
  route->endPos = kit::Rect("RouteEnd", canvas, {1100, 330})->transform();
  route->flyTimeMin = 8;
  route->flyTimeMax = 10;
  route->delayTime = 1;
}

Button* LabelledButton(Canvas* canvas, const std::string& name, const std::string& label,
                       Vector2 at) {
  Button* button = kit::Button(name, canvas, at, {240, 100}, {0.95f, 0.95f, 0.9f, 1});
  demo::ButtonFace(button->GetComponent<Image>(), {0.95f, 0.95f, 0.9f, 1});
  kit::Text("Label", button, label, {0, 0}, {240, 100}, 36, {0.1f, 0.12f, 0.2f, 1});
  return button;
}

}  // namespace

void BuildLoopsCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Picture cycles and reveals", {0, 480}, {1000, 70}, 44);
  BuildClouds(canvas);
  BuildFrames(canvas);
  game::MultiPicGradientDisplay* gradient = BuildGradient(canvas);
  game::WaterDisplayAnim* water = BuildGlass(canvas);
  game::DisplayWithSmoke* puff = nullptr;
  game::SmokeOcclude* cover = nullptr;
  // Fills both pointers, so it has to run before the smoke button's listeners are added.
  BuildSmoke(canvas, puff, cover);
  BuildBelt(canvas);

  Button* set75 = LabelledButton(canvas, "Button75", "75 %", kLoopsButton75);
  set75->onClick.AddSceneListener(gradient, "Show", 0.75f);
  set75->onClick.AddSceneListener(water, "UpdateDisplay", 0.75f);
  Button* smoke = LabelledButton(canvas, "ButtonSmoke", "Smoke", kLoopsButtonSmoke);
  smoke->onClick.AddSceneListener(cover, "Show");
  smoke->onClick.AddSceneListener(puff, "SmokeHide");
}

}  // namespace content

// BuildBelt loads the segment by this path, so both use the one constant.
CONTENT_TEMPLATE(content::kSegmentPath, content::BuildSegment);
CONTENT_SCENE("LoopsCheck", content::order::kDemo, content::BuildLoopsCheck);
