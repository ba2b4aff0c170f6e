/*
 * Lets a tester drive the item display, the grouped view and the small shared views from one
 * control layer. The builder creates the views through the views kit, gives the card and the
 * reward to the demo component, and then finds parts by path to dress them in the game's pictures.
 * Button presses reach the component by method name. The alert and the waiting overlay are reached
 * through their own instances, so the scene must contain them.
 */
#include "content/checks/presentation/views/views.h"

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/views_kit.h"
#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;
using game::UIView;
using game::WaitView;
using game::WordAlertView;

void ViewsDemo::Card() {
  if (!card) return;
  // The display itself is asked for its state, so no flag here can drift from what the card is
  // doing.
  if (card->isShowing())
    card->Hide();
  else
    card->Show();
}

void ViewsDemo::Reward() {
  // Hides the control layer first, so its buttons make way for the reward. Back undoes the two
  // steps in the opposite order.
  UIView::Hide();
  if (reward) reward->Show();
}

void ViewsDemo::Back() {
  if (reward) reward->Hide();
  UIView::Show();
}

void ViewsDemo::Alert() { WordAlertView::Instance()->Show("Not enough coins!"); }

void ViewsDemo::Wait() {
  WaitView::Instance()->Show();
  // The overlay is looked up again when the delay ends, so the delayed call holds no pointer to
  // it.
  game::MySuperInvoke::Run(kWaitTime, {this, [] { WaitView::Instance()->Hide(); }});
}

REGISTER_COMPONENT(ViewsDemo, METHOD(Card), METHOD(Reward), METHOD(Back), METHOD(Alert),
                   METHOD(Wait))

namespace {

constexpr Color kPaper{0.96f, 0.95f, 0.9f, 1};

// The buttons of `row` in the game's button face.
void FaceButtons(Transform* row) {
  // Callers pass the result of Find straight in, so a path that leads nowhere leaves the row
  // undressed without stopping the build.
  if (!row) return;
  // Only direct children with an Image are changed; plain texts in the same row are passed over.
  for (int i = 0; i < row->childCount(); ++i)
    if (auto* image = row->GetChild(i)->GetComponent<Image>()) demo::ButtonFace(image, kPaper);
}

// The reward's stars drawn as stars: their cards lose the names they were made with.
void DrawStars(Transform* stars) {
  if (!stars) return;
  for (int i = 0; i < stars->childCount(); ++i) {
    Transform* star = stars->GetChild(i);
    art::Show(star->GetComponent<Image>(), "ui/victory_star");
    // The label is switched off and not removed, so the star keeps its child objects.
    if (Transform* label = star->Find("Label")) label->gameObject()->SetActive(false);
  }
}

}  // namespace

void BuildViewsDemo() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Views", {0, 460}, {900, 100}, 64);
  auto* scene = canvas->gameObject()->AddComponent<ViewsDemo>();

  Image* card = kit::Image("Card", canvas, {-560, 60}, {360, 360});
  card->SetSprite(demo::SunPicture({360, 360}));
  auto* cardDisplay = card->gameObject()->AddComponent<game::ViewItemDisplay>();
  cardDisplay->displayAnimType = game::DisplayAnimType::Move;
  scene->card = cardDisplay;

  // The group names and the item names made from them are searched for again below. Renaming one
  // here means changing the matching path too, because the Back button would otherwise get no
  // listener and the dressing would be skipped.
  game::ViewDisplay* reward = views::GroupedView(canvas, "Reward",
                                                 {{"group_titlefade", {"Well done!"}},
                                                  {"group_starsmove", {"Star1", "Star2", "Star3"}},
                                                  {"group_backspring", {"Back"}}});
  scene->reward = reward;
  if (Transform* back = reward->transform()->Find("group_backspring/ButtonBack"))
    back->GetComponent<Button>()->onClick.AddSceneListener(scene, "Back");
  FaceButtons(reward->transform()->Find("group_backspring"));
  DrawStars(reward->transform()->Find("group_starsmove"));
  FaceButtons(reward->transform()->Find("group_titlefade"));

  views::ControlLayer(canvas, {{"Card", scene, "Card"},
                               {"Reward", scene, "Reward"},
                               {"Alert", scene, "Alert"},
                               {"Wait", scene, "Wait"}});
  // Has to follow the ControlLayer call, which makes the objects this path names.
  FaceButtons(canvas->transform()->Find("ControlLayer/Buttons"));
  game::WordAlertView* alert = views::AlertPanel(canvas);
  // This lookup and the spinner's below are used without a null test, so they rely on the kit
  // keeping these child names and an Image on each.
  art::Show(alert->transform()->Find("Panel")->GetComponent<Image>(), "ui/panel");
  FaceButtons(alert->transform()->Find("Panel"));
  game::WaitView* wait = views::WaitingOverlay(canvas);
  art::Show(wait->transform()->Find("Card/Spinner")->GetComponent<Image>(), "ui/spinner");
}

}  // namespace content

CONTENT_SCENE("Views", content::order::kDemo, content::BuildViewsDemo);
