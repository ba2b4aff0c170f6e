/*
 * A demonstration scene in which control buttons show and hide a card, a grouped reward view, an
 * alert and a waiting overlay through one `ViewsDemo` component on the canvas. `BuildViewsDemo`
 * adds the component first, fills its `card` and `reward` as those views are made, and binds the
 * buttons to its methods by name. Those names must match the methods listed in
 * `REGISTER_COMPONENT`, so a rename has to be made in both places.
 */
#include "content/views_demo.h"

#include "content/scenes.h"
#include "content/views_kit.h"
#include "foundation/execution.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/text.h"
#include "presentation/shared_views.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"

namespace content {

using namespace platform;
using game::UIView;
using game::WaitView;
using game::WordAlertView;

// Asks the display whether it is showing instead of keeping a flag here, so the toggle stays right
// when something else shows or hides the card.
void ViewsDemo::Card() {
  if (!card) return;
  if (card->isShowing())
    card->Hide();
  else
    card->Show();
}

// Swaps the `UIView` for the reward view; `Back` undoes both steps, so the two methods must change
// together.
void ViewsDemo::Reward() {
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
  // The callback captures nothing and asks for the instance again when it fires, so no pointer to
  // the overlay is held during the wait.
  game::MySuperInvoke::Run(kWaitTime, {this, [] { WaitView::Instance()->Hide(); }});
}

REGISTER_COMPONENT(ViewsDemo, METHOD(Card), METHOD(Reward), METHOD(Back), METHOD(Alert),
                   METHOD(Wait))

namespace {

// A yellow disc on an orange square.
Color32 Sun(int x, int y, int w, int h) {
  // The half pixel makes the picture symmetric: with 32 pixels dx runs from -0.484 to 0.484. The
  // limit 0.12 is a squared radius, so the disc reaches about 0.35 of the width, or 11 pixels,
  // from the centre.
  const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
  return dx * dx + dy * dy <= 0.12f ? Color32{255, 220, 60, 255} : Color32{240, 130, 40, 255};
}

}  // namespace

void BuildViewsDemo() {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = kit::ScreenCanvas("Canvas");
  kit::Stretch("Background", canvas)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor({0.16f, 0.19f, 0.26f, 1});
  kit::Text("Title", canvas, "Views", {0, 460}, {900, 100}, 64);
  auto* demo = canvas->gameObject()->AddComponent<ViewsDemo>();

  Image* card = kit::Image("Card", canvas, {-560, 60}, {360, 360});
  card->SetSprite(kit::MakeSprite(32, 32, Sun));
  auto* cardDisplay = card->gameObject()->AddComponent<game::ViewItemDisplay>();
  cardDisplay->displayAnimType = game::DisplayAnimType::Move;
  demo->card = cardDisplay;

  game::ViewDisplay* reward = views::GroupedView(canvas, "Reward",
                                                 {{"group_titlefade", {"Well done!"}},
                                                  {"group_starsmove", {"Star1", "Star2", "Star3"}},
                                                  {"group_backspring", {"Back"}}});
  demo->reward = reward;
  // The path is made of the group's name and the label "Back" with "Button" before it. If either
  // changes in the list above, nothing is found and the button is left without this listener.
  if (Transform* back = reward->transform()->Find("group_backspring/ButtonBack"))
    back->GetComponent<Button>()->onClick.AddSceneListener(demo, "Back");

  views::ControlLayer(canvas, {{"Card", demo, "Card"},
                               {"Reward", demo, "Reward"},
                               {"Alert", demo, "Alert"},
                               {"Wait", demo, "Wait"}});
  views::AlertPanel(canvas);
  views::WaitingOverlay(canvas);
}

}  // namespace content

CONTENT_SCENE("Views", content::order::kDemo, content::BuildViewsDemo);
