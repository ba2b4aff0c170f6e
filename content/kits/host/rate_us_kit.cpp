/*
 * Builds the rating prompt as a tree of UI objects under a given parent and returns the controller
 * on its root. The root comes first, then a dim layer, then the card that holds the question,
 * stars and buttons. Each finished button is stored in a field of the controller, which is how the
 * controller gets hold of them.
 */
#include "content/kits/host/rate_us_kit.h"

#include <string>

#include "content/art.h"
#include "content/kits/host/host_look.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "host/editions/back_key.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

namespace {

constexpr Color kDark{0.12f, 0.14f, 0.2f, 1};
constexpr Color kAgree{0.3f, 0.75f, 0.4f, 1};
constexpr Color kNotNow{0.55f, 0.55f, 0.6f, 1};

Button* Labelled(const std::string& name, Component* parent, const std::string& label, Vector2 pos,
                 Color color) {
  return ButtonFace(demo::LabelledButton(name, parent, label, pos, {280, 110}, color), color);
}

}  // namespace

game::RateUsCtrl* BuildRateUsPrompt(Component* parent) {
  RectTransform* root = kit::Stretch("RateUs", parent);
  auto* prompt = root->gameObject()->AddComponent<game::RateUsCtrl>();
  // Added before the box because later siblings draw on top, so the dimming stays behind the card.
  kit::Stretch("Dim", root)->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.55f});
  // The card's colour shows plain at its top left (the picture keeps it there too).
  Image* box = art::Show(kit::Image("Box", root, {0, 0}, {1000, 560}, {0.96f, 0.93f, 0.85f, 1}),
                         "host/rate_card");
  kit::Text("Question", box, "Do you like the game? Rate us!", {0, 130}, {900, 120}, 52, kDark);
  for (int i = 0; i < 5; ++i) {
    // Five stars 120 units apart, centred on the card: x runs -240, -120, 0, 120, 240.
    Image* star = kit::Image("Star" + std::to_string(i), box, {-240.0f + 120 * i, 10}, {96, 96});
    star->raycastTarget = false;
    art::Show(star, "ui/payout_star");
  }
  prompt->comitBtn = Labelled("ComitBtn", box, "Yes!", kRateUsComit, kAgree);
  prompt->cancelBtn1 = Labelled("CancelBtn1", box, "Not now", kRateUsCancel1, kNotNow);
  // On the 1000 x 560 card this 90-unit button reaches 485 across and 265 up from the centre, 15
  // units inside both edges.
  prompt->cancelBtn2 =
      host::Close(kit::Button("CancelBtn2", box, kRateUsCancel2, {90, 90}, kNotNow));
  return prompt;
}

}  // namespace content
