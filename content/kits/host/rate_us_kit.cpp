#include "content/kits/host/rate_us_kit.h"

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

}  // namespace

game::RateUsCtrl* BuildRateUsPrompt(Component* parent) {
  RectTransform* root = kit::Stretch("RateUs", parent);
  auto* prompt = root->gameObject()->AddComponent<game::RateUsCtrl>();
  kit::Stretch("Dim", root)->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.55f});
  Image* box = kit::Image("Box", root, {0, 0}, {1000, 560}, {0.96f, 0.93f, 0.85f, 1});
  kit::Text("Question", box, "Do you like the game? Rate us!", {0, 110}, {900, 120}, 52, kDark);
  prompt->comitBtn =
      demo::LabelledButton("ComitBtn", box, "Yes!", kRateUsComit, {280, 110}, kAgree);
  prompt->cancelBtn1 =
      demo::LabelledButton("CancelBtn1", box, "Not now", kRateUsCancel1, {280, 110}, kNotNow);
  prompt->cancelBtn2 =
      demo::LabelledButton("CancelBtn2", box, "X", kRateUsCancel2, {90, 90}, kNotNow);
  return prompt;
}

}  // namespace content
