#include "content/kits/presentation/particles.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "foundation/scene_components/timed_destroy.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/particle_effects.h"
#include "presentation/effects/particle_manager.h"

namespace content::particles {

using namespace platform;

namespace {

constexpr float kPi = 3.14159265f;

struct Bit {
  Vector2 pos;
  float size;
  Color32 colour;
  bool star;
};

// A template root: a particle system that plays once for `duration`, kept at its canvas's
// order, with pictures standing for its particles.
GameObject* Burst(const std::string& name, const std::vector<Bit>& bits, float duration = 1.2f) {
  RectTransform* root = kit::Rect(name, nullptr, {0, 0}, {10, 10});
  auto* system = root->gameObject()->AddComponent<ParticleSystem>();
  system->loop = false;
  system->duration = duration;
  root->gameObject()->AddComponent<game::ParticleAutoStart>();
  int i = 0;
  for (const Bit& b : bits) {
    Image* image = kit::Image(name + "_" + std::to_string(i++), root, b.pos, {b.size, b.size});
    image->SetSprite(b.star ? StarSprite(b.colour) : kit::DiscSprite(b.colour));
    image->raycastTarget = false;
  }
  return root->gameObject();
}

// `n` bits on a circle of `radius`, colours in turn.
std::vector<Bit> Ring(int n, float radius, float size, const std::vector<Color32>& colours,
                      bool star, float turn = 0) {
  std::vector<Bit> bits;
  for (int i = 0; i < n; ++i) {
    const float a = turn + 2 * kPi * i / n;
    bits.push_back({{radius * std::cos(a), radius * std::sin(a)},
                    size,
                    colours[static_cast<std::size_t>(i) % colours.size()],
                    star});
  }
  return bits;
}

const Color32 kGold{255, 210, 60, 255}, kWhite{255, 255, 240, 255}, kPink{255, 120, 170, 255},
    kSky{110, 200, 255, 255}, kMint{120, 230, 160, 255}, kOrange{255, 150, 60, 255};

GameObject* BuildStar() {
  std::vector<Bit> bits = Ring(4, 70, 26, {kWhite}, false, kPi / 4);
  bits.push_back({{0, 0}, 90, kGold, true});
  return Burst("Star", bits);
}

GameObject* BuildTwinkle() {
  return Burst("星星闪烁",
               {{{-60, 40}, 30, kWhite, true},
                {{50, 60}, 22, kWhite, true},
                {{10, -50}, 36, kGold, true},
                {{-30, -20}, 18, kWhite, true},
                {{70, -10}, 26, kGold, true}},
               2);
}

GameObject* BuildSmallSuccess() {
  return Burst("SmallSuccess_Sparkle", Ring(6, 60, 28, {kGold, kWhite}, false));
}

GameObject* BuildSuccessBurst() {
  std::vector<Bit> bits = Ring(8, 120, 44, {kGold, kPink, kSky, kMint}, true);
  for (const Bit& b : Ring(8, 60, 20, {kWhite}, false, kPi / 8)) bits.push_back(b);
  return Burst("Success_Burst", bits, 1.5f);
}

GameObject* BuildSuccessConfetti() {
  std::vector<Bit> bits;
  for (int i = 0; i < 12; ++i)
    bits.push_back({{-150.0f + 27 * i, 40.0f * std::sin(i * 1.7f)},
                    22,
                    std::vector<Color32>{kPink, kSky, kMint, kOrange}[i % 4],
                    false});
  return Burst("Success_Confetti", bits, 1.5f);
}

GameObject* BuildBigSuccess() {
  std::vector<Bit> bits = Ring(12, 260, 60, {kGold, kPink, kSky, kMint, kOrange}, true);
  for (const Bit& b : Ring(10, 150, 40, {kWhite, kGold}, true, kPi / 10)) bits.push_back(b);
  bits.push_back({{0, 0}, 140, kGold, true});
  return Burst("BigSuccess_Fireworks", bits, 2.5f);
}

GameObject* BuildJumpPuff() {
  GameObject* puff = Burst("JumpPuff", Ring(5, 30, 16, {kWhite}, false), 0.5f);
  puff->AddComponent<game::DestroyByTime>()->time = 1;
  return puff;
}

GameObject* BuildStartBurst() {
  std::vector<Bit> bits = Ring(10, 170, 46, {kGold, kPink, kSky, kMint, kOrange}, true);
  for (const Bit& b : Ring(10, 100, 22, {kWhite}, false, kPi / 10)) bits.push_back(b);
  GameObject* burst = Burst("StartBurst", bits, 1);
  burst->AddComponent<game::DestroyByTime>()->time = 1.5f;
  return burst;
}

// Two trails, from the top centre to the bottom-left and bottom-right markers.
GameObject* BuildSTypeArray() {
  RectTransform* root = kit::Rect("STypeArray", nullptr, {0, 0}, {10, 10});
  auto* array = root->gameObject()->AddComponent<game::STypeParticleArray>();
  array->pos1_1 = kit::Rect("Top1", root, {0, 0}, {1, 1});
  array->pos1_2 = kit::Rect("Top2", root, {0, 0}, {1, 1});
  array->pos2_1 = kit::Rect("BottomLeft", root, {0, 0}, {1, 1});
  array->pos2_2 = kit::Rect("BottomRight", root, {0, 0}, {1, 1});
  const Ref<Transform> ends[2][2] = {{array->pos1_1, array->pos2_1},
                                     {array->pos1_2, array->pos2_2}};
  for (int i = 0; i < 2; ++i) {
    RectTransform* holder = kit::Rect("Trail" + std::to_string(i), root, {0, 0}, {1, 1});
    auto* trail = holder->gameObject()->AddComponent<game::STypeParticle>();
    RectTransform* slot = kit::Rect("Slot", holder, {0, 0}, {40, 40});
    slot->gameObject()->AddComponent<ParticleSystem>();
    Image* sparkle = kit::Image("Sparkle", slot, {0, 0}, {40, 40});
    sparkle->SetSprite(StarSprite(i == 0 ? kPink : kSky));
    sparkle->raycastTarget = false;
    trail->slot = slot;
    trail->pos1 = static_cast<RectTransform*>(ends[i][0].get());
    trail->pos2 = static_cast<RectTransform*>(ends[i][1].get());
    trail->time = 1.5f;
    trail->waveCount = 2;
    array->particleArray.emplace_back(trail);
  }
  return root->gameObject();
}

}  // namespace

// Five points, one straight up.
std::shared_ptr<Sprite> StarSprite(Color32 colour) {
  return kit::MakeSprite(48, 48, [colour](int x, int y, int w, int h) {
    const float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
    const float r = std::sqrt(dx * dx + dy * dy) / (w / 2.0f);
    const float a = std::atan2(dy, dx) - kPi / 2;
    const float spoke = std::fabs(std::remainder(a, 2 * kPi / 5)) / (kPi / 5);  // 0 at a point
    return r <= 1.0f - 0.55f * spoke ? colour : Color32{0, 0, 0, 0};
  });
}

game::ParticleManager* BuildParticleManager(Component* canvas) {
  RectTransform* at = kit::Rect("ParticleManager", canvas, {0, 0}, {10, 10});
  auto* manager = at->gameObject()->AddComponent<game::ParticleManager>();
  auto paths = [](std::initializer_list<std::string_view> list) {
    return std::vector<std::string>(list.begin(), list.end());
  };
  manager->particlePathArray =
      paths({kStar, kTwinkle, kSmallSuccess, kSuccessBurst, kSuccessConfetti, kBigSuccess});
  manager->SmallSuccessPathArray = paths({kSmallSuccess, kStar});
  manager->SuccessPathArray = paths({kSuccessBurst, kSuccessConfetti});
  manager->BigSuccessPathArray = paths({kBigSuccess});
  return manager;
}

}  // namespace content::particles

CONTENT_TEMPLATE(std::string(content::particles::kStar), content::particles::BuildStar);
CONTENT_TEMPLATE(std::string(content::particles::kTwinkle), content::particles::BuildTwinkle);
CONTENT_TEMPLATE(std::string(content::particles::kSmallSuccess),
                 content::particles::BuildSmallSuccess);
CONTENT_TEMPLATE(std::string(content::particles::kSuccessBurst),
                 content::particles::BuildSuccessBurst);
CONTENT_TEMPLATE(std::string(content::particles::kSuccessConfetti),
                 content::particles::BuildSuccessConfetti);
CONTENT_TEMPLATE(std::string(content::particles::kBigSuccess), content::particles::BuildBigSuccess);
CONTENT_TEMPLATE(std::string(content::particles::kJumpPuff), content::particles::BuildJumpPuff);
CONTENT_TEMPLATE(std::string(content::particles::kStartBurst), content::particles::BuildStartBurst);
CONTENT_TEMPLATE(std::string(content::particles::kSTypeArray), content::particles::BuildSTypeArray);
