/*
 * Builds the reward effects and progress bars from kit calls, in two layers. The template builders
 * make objects without a parent, and the registrations at the end tie them to their resource
 * paths. The scene builders hang objects under a given canvas; those for stars, coins and words
 * fetch their templates by path from the current world's resources, so a world must be current
 * when they run. The two bars load no templates. Where a generated sprite is set, it goes on
 * before the named art is applied to the same image.
 */
#include "content/kits/presentation/rewards.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/coin_animation.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/effects/star_effects.h"
#include "presentation/effects/text_change_anim.h"
#include "presentation/effects/word_effects.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"

namespace content::rewards {

using namespace platform;

namespace {

constexpr Color32 kGold{255, 205, 50, 255};
constexpr Color kBarBack{0.12f, 0.14f, 0.2f, 1};

// A fill that grows and shrinks as a rounded pill `height` units tall: the pill's ends keep their
// shape and its middle stretches (sliced), tinted with the image's colour.
void Pill(Image* image, float height) {
  // The picture is asked for at 2.2 times its height, so the two ends leave a middle to stretch: a
  // height of 40 asks for 88 by 40.
  std::shared_ptr<Sprite> pill = art::Picture("ui/bar_fill", {height * 2.2f, height});
  // Without a picture the image is left as it was, so the bar still has its plain tinted fill.
  if (!pill) return;
  // The border comes from the texture's own height, not from `height`, because the two can differ.
  // A texture 40 pixels tall gives 18 at each end; staying under half the height keeps the ends
  // from meeting.
  const float end = std::floor(static_cast<float>(pill->texture()->height()) * 0.45f);
  pill->SetBorder({end, 0, end, 0});
  image->SetSprite(std::move(pill));
  image->imageType = Image::Type::Sliced;
  image->pixelsPerUnitMultiplier = art::Scale();
}

GameObject* Template(std::string_view path) {
  return World::Current().resources().LoadTemplate(path);
}

// Turns a template path into the component the word manager's lists hold. A template that fails to
// load gives a null entry instead of a crash, and the list keeps its length, so the entries after
// it keep their index.
Ref<game::WordFlowEffect> WordTemplate(std::string_view path) {
  GameObject* t = Template(path);
  return t ? t->GetComponent<game::WordFlowEffect>() : nullptr;
}

// The group is the root and the spin sits on the child picture, so whatever moves or scales the
// root does not mix with the rotation.
GameObject* BuildStar() {
  CanvasGroup* star = kit::Group("Star", nullptr, {0, 0}, {70, 70});
  Image* picture = kit::Image("Picture", star, {0, 0}, {70, 70});
  picture->SetSprite(particles::StarSprite(kGold));
  art::Show(picture, "ui/payout_star");
  picture->raycastTarget = false;
  auto* spin = picture->gameObject()->AddComponent<game::UIRotate>();
  spin->AutoStart = false;  // the flight starts it; a spin of its own would end the pop
  spin->offsetZ = 40;
  return star->gameObject();
}

GameObject* BuildCoin() {
  Image* coin = kit::Image("Coin", nullptr, {0, 0}, {44, 44});
  coin->SetSprite(kit::DiscSprite(kGold, 32));
  art::Show(coin, "ui/coin");
  coin->raycastTarget = false;
  // Copies start inactive like the template, so any new user of it has to activate each copy it
  // makes.
  coin->gameObject()->SetActive(false);
  return coin->gameObject();
}

GameObject* BuildGood() { return BuildWord("Good", "Good!", {1, 0.9f, 0.3f, 1}, {0, 0}, {0, 150}); }
GameObject* BuildGreat() {
  return BuildWord("Great", "Great!", {0.5f, 1, 0.6f, 1}, {0, 0}, {0, 150});
}
GameObject* BuildOops() { return BuildWord("Oops", "Oops", {1, 0.5f, 0.45f, 1}, {0, 0}, {0, 120}); }
GameObject* BuildPlain() { return BuildWord("Plain", "", {1, 1, 1, 1}, {0, 0}, {0, 150}); }
// The start lies above the end, which alone makes this word travel downward, by 80 units; the
// other words start at 0 and rise.
GameObject* BuildUp2Down() {
  return BuildWord("Up2Down", "", {1, 0.9f, 0.3f, 1}, {0, 140}, {0, 60});
}

}  // namespace

// The word and both markers are children of the same root, so their positions share one coordinate
// space and can be compared directly. The word is placed at `from`, exactly on the start marker.
GameObject* BuildWord(const std::string& name, const std::string& text, Color colour, Vector2 from,
                      Vector2 to) {
  RectTransform* root = kit::Rect(name, nullptr, {0, 0}, {10, 10});
  auto* effect = root->gameObject()->AddComponent<game::WordFlowEffect>();
  RectTransform* word = kit::Rect("Word", root, from, {360, 90});
  Text* label = kit::Text("Text", word, text, {0, 0}, {360, 90}, 56, colour);
  label->raycastTarget = false;
  // Only the word is hidden. The root stays active, and with it the effect component that has to
  // bring the word up.
  word->gameObject()->SetActive(false);
  effect->MoveItem = word;
  effect->startPos = kit::Rect("Start", root, from, {1, 1});
  effect->endPos = kit::Rect("End", root, to, {1, 1});
  return root->gameObject();
}

// Arguments are start time, start value, end time, end value. The ease is symmetric, so halfway
// through, at 0.5, the speed is 0.9.
AnimationCurve CoinSpeedCurve() { return AnimationCurve::EaseInOut(0, 0.3f, 1, 1.5f); }

game::MarkDisplayEffect* BuildMarkDisplayEffect(Component* canvas) {
  RectTransform* root = kit::Rect("MarkDisplayEffect", canvas, {0, 0}, {10, 10});
  auto* effect = root->gameObject()->AddComponent<game::MarkDisplayEffect>();
  // All three markers are created at the centre and coincide until something moves them; a scene
  // that wants distinct stops must reposition them.
  effect->screenCenterPos = kit::Rect("ScreenCenter", root, {0, 0}, {1, 1});
  effect->pos1 = kit::Rect("Pos1", root, {0, 0}, {1, 1});
  effect->pos2 = kit::Rect("Pos2", root, {0, 0}, {1, 1});
  // Inside this namespace `kStar` is "Rewards/Star", not the particle template of the same
  // constant name.
  effect->prefab = Template(kStar);
  return effect;
}

game::CoinAnimation* BuildCoinCounter(Component* canvas, Vector2 pos) {
  Image* counter =
      art::Show(kit::Image("CoinCounter", canvas, pos, {240, 80}, {0.1f, 0.12f, 0.18f, 0.8f}),
                "ui/counter_plate");
  Image* coin = kit::Image("Coin", counter, {-80, 0}, {56, 56});
  coin->SetSprite(kit::DiscSprite(kGold, 32));
  art::Show(coin, "ui/coin");
  Text* count = kit::Text("Count", counter, "0", {30, 0}, {150, 70}, 48, {1, 0.92f, 0.5f, 1});
  count->gameObject()->AddComponent<game::TextChangeAnim>();
  auto* coins = counter->gameObject()->AddComponent<game::CoinAnimation>();
  coins->mCoinPrefab = {Template(kCoin)};
  coins->mMoveSpeedCurve = CoinSpeedCurve();
  return coins;
}

game::WordFlowEffectManager* BuildWordManager(Component* canvas) {
  RectTransform* root = kit::Rect("WordFlowEffectManager", canvas, {0, 0}, {10, 10});
  auto* manager = root->gameObject()->AddComponent<game::WordFlowEffectManager>();
  manager->successItems = {WordTemplate(kWordGood), WordTemplate(kWordGreat)};
  manager->failItems = {WordTemplate(kWordOops)};
  // Order matters here: callers choose these words by index, 0 for the plain one and 1 for the
  // sinking one.
  manager->wordFlowEffects = {WordTemplate(kWordPlain), WordTemplate(kWordUp2Down)};
  return manager;
}

game::ProgressBar* BuildSharedBar(Component* canvas, Vector2 pos) {
  Image* back =
      art::Show(kit::Image("ProgressBar", canvas, pos, {620, 56}, kBarBack), "ui/bar_back");
  kit::PinToNearestEdges(back);  // a bar along an edge stays at it
  auto* view = back->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = game::DisplayAnimType::Scale;
  auto* slider = back->gameObject()->AddComponent<Slider>();
  // The bar only displays progress, so the player must not be able to drag it.
  slider->SetInteractable(false);
  // The inset of 8 on each side leaves 56 - 16 = 40 units of height, which is the height given to
  // `Pill` below. Change the bar's height, this inset and that number together.
  RectTransform* area = kit::Stretch("FillArea", back, 8);
  RectTransform* fill = kit::Stretch("Fill", area);  // the slider sets its x anchors
  Image* fillImage = fill->gameObject()->AddComponent<Image>();
  fillImage->SetColor({0.35f, 0.85f, 0.45f, 1});
  Pill(fillImage, 40);
  slider->fillRect = fill;
  back->gameObject()->AddComponent<game::SliderFiller>();
  // Stars twinkling along the bar while it shows (the bar plays and stops them).
  GameObject* sparkle = kit::Rect("Sparkle", back)->gameObject();
  auto* glitter = sparkle->AddComponent<ParticleSystem>();
  // The box is 80 tall against the bar's 56, so stars also appear up to 12 units above and below
  // it.
  particles::Glitter(*glitter, {600, 80}, {kGold, kGold}, 30);
  // This reads the canvas order once, so it has to follow the parenting under the bar, and a later
  // change of that order is not picked up.
  particles::OnItsCanvas(*glitter);
  sparkle->SetActive(false);
  auto* bar = back->gameObject()->AddComponent<game::ProgressBar>();
  bar->slider = slider;
  bar->IsInstance = true;
  return bar;
}

game::ProgressBar2* BuildFillBar(Component* canvas, Vector2 pos) {
  Image* back = art::Show(kit::Image("FillBar", canvas, pos, {620, 56}, kBarBack), "ui/bar_back");
  auto* view = back->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = game::DisplayAnimType::Fade;
  RectTransform* area = kit::Rect("Display", back, {0, 0}, {600, 40});
  auto* display = area->gameObject()->AddComponent<game::ProgressBarDisplay>();
  display->fill = kit::Image("Fill", area, {0, 0}, {600, 40}, {0.35f, 0.6f, 1, 1});
  // The tint is set again after the art is applied, so the fill ends up blue whatever the art call
  // does to the colour.
  art::Show(display->fill.get(), "ui/bar_fill_long")->SetColor({0.35f, 0.6f, 1, 1});
  // A filled image uncovers its picture from one side instead of resizing it, so this bar needs
  // neither a slider nor a sliced pill.
  display->fill->imageType = Image::Type::Filled;
  display->fill->fillMethod = Image::FillMethod::Horizontal;
  auto* bar = back->gameObject()->AddComponent<game::ProgressBar2>();
  bar->display = display;
  // The anchors sit at the ends of the 600-unit fill, from -300 to 300, so the head can keep to
  // the fill's edge: at half progress both are at 0. A new fill width needs new anchors.
  bar->headImgStartPos = kit::Rect("HeadStart", back, {-300, 0}, {1, 1});
  bar->headImgEndPos = kit::Rect("HeadEnd", back, {300, 0}, {1, 1});
  // Created after the fill, so the head is drawn on top of it.
  Image* head = kit::Image("Head", back, {-300, 0}, {60, 60});
  head->SetSprite(particles::StarSprite({255, 255, 255, 255}));
  art::Show(head, "ui/payout_star");
  bar->headImg = head->rectTransform();
  return bar;
}

}  // namespace content::rewards

// The registrations stand outside the namespaces, hence the full names. A new template needs its
// own line here to be loadable by path.
CONTENT_TEMPLATE(std::string(content::rewards::kStar), content::rewards::BuildStar);
CONTENT_TEMPLATE(std::string(content::rewards::kCoin), content::rewards::BuildCoin);
CONTENT_TEMPLATE(std::string(content::rewards::kWordGood), content::rewards::BuildGood);
CONTENT_TEMPLATE(std::string(content::rewards::kWordGreat), content::rewards::BuildGreat);
CONTENT_TEMPLATE(std::string(content::rewards::kWordOops), content::rewards::BuildOops);
CONTENT_TEMPLATE(std::string(content::rewards::kWordPlain), content::rewards::BuildPlain);
CONTENT_TEMPLATE(std::string(content::rewards::kWordUp2Down), content::rewards::BuildUp2Down);
