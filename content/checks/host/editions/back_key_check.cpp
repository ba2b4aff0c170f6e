/*
 * Puts the host-facing buttons, the host call list and the dialogs they can raise on one canvas,
 * so their effect on each other can be tried by hand. BuildBackKeyCheck creates the manager first,
 * as the title reads its edition, then hands BackKeyCheckButtons the page and the slot it works
 * on. Test buttons reach that component by method name, while the reload and like buttons carry
 * their own component. Creation order matters on the canvas, because later siblings draw over
 * earlier ones.
 */
#include "content/checks/host/editions/back_key_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/more_games_kit.h"
#include "content/kits/host/promo_templates.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/services/ad_pages.h"
#include "foundation/services/scene_loader.h"
#include "host/adverts/ad_manager.h"
#include "host/more_games/more_games_views.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

namespace {

constexpr Color kDark{0.12f, 0.14f, 0.2f, 1};

// The check scene's test buttons.
class BackKeyCheckButtons : public Behaviour {
  COMPONENT(BackKeyCheckButtons, Behaviour)

 public:
  Ref<game::NativeADLoadAnim> page;
  Ref<Transform> listSlot;

  void Native() {
    if (page) page->Play({});
  }
  void List() {
    if (!listSlot) return;
    // Each press makes a new copy of the template under the slot and leaves earlier copies alone.
    // Show is called only when the list component sits on the copy's root object.
    GameObject* view = Instantiate(*DomesticListTemplate(), listSlot.get());
    if (auto* list = view->GetComponent<game::RecommendedGameListCtrl>()) list->Show();
  }
  // The scale belongs to Time and not to this component, so it slows everything that runs on game
  // time and stays until it is set again, for example by Normal.
  void Slow() { Time::SetTimeScale(0.001f); }
  void Normal() { Time::SetTimeScale(1); }
};

}  // namespace

// The scene listeners below look these methods up by name, so a method must be listed here before
// a button can call it.
REGISTER_COMPONENT(BackKeyCheckButtons, METHOD(Native), METHOD(List), METHOD(Slow), METHOD(Normal))

namespace {

// Adds the loading component to the card itself and gives it the label it writes to. The caller
// keeps the returned pointer, since Native needs it to start the page.
game::NativeADLoadAnim* NativePage(Component* parent) {
  Image* panel = art::Show(
      kit::Image("NativePage", parent, {-120, -380}, {520, 160}, {0.24f, 0.14f, 0.36f, 1}),
      "host/native_card");
  auto* page = panel->gameObject()->AddComponent<game::NativeADLoadAnim>();
  page->text = kit::Text("Percent", panel, "", {50, 0}, {400, 80}, 40);
  return page;
}

void BuildBackKeyCheck() {
  game::MyADManager* manager = BuildAdManager();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Back key check: " + std::string(game::NameOf(manager->aDType)),
            {0, 480}, {1800, 80}, 48);
  Image* panel = kit::Image("Traffic", canvas, {480, -40}, {900, 820}, kDark);
  Text* list = kit::Text("List", panel, "", {0, 0}, {860, 790}, 26);
  list->alignment = TextAnchor::UpperLeft;
  panel->gameObject()->AddComponent<HostTrafficList>()->list = list;

  auto* buttons = canvas->gameObject()->AddComponent<BackKeyCheckButtons>();
  buttons->page = NativePage(canvas);
  // The slot stretches over the canvas, so a list opened in it has the whole area to lay itself
  // out in.
  buttons->listSlot = kit::Stretch("ListSlot", canvas)->transform();
  struct Entry {
    const char* name;
    Vector2 pos;
  };
  // One string serves as object name, label and method name. Renaming "Slow" here without renaming
  // the registered method would leave the button with nothing to call.
  for (const Entry& e : {Entry{"Native", backkey::kNative}, Entry{"List", backkey::kList},
                         Entry{"Slow", backkey::kSlow}, Entry{"Normal", backkey::kNormal}}) {
    const Color blue{0.3f, 0.55f, 0.85f, 1};
    Button* b =
        ButtonFace(demo::LabelledButton(e.name, canvas, e.name, e.pos, {220, 90}, blue), blue);
    b->onClick.AddSceneListener(buttons, e.name);
  }
  const Color orange{0.85f, 0.5f, 0.3f, 1}, pink{0.9f, 0.4f, 0.6f, 1};
  // No listener is added for this button or the two like buttons; each component is put on the
  // button's own object instead.
  ButtonFace(demo::LabelledButton("Reload", canvas, "Reload", backkey::kReload, {220, 90}, orange),
             orange)
      ->gameObject()
      ->AddComponent<game::ReloadScene>();
  ButtonFace(demo::LabelledButton("Like", canvas, "Like", backkey::kLike, {220, 90}, pink), pink)
      ->gameObject()
      ->AddComponent<game::LikeBtn>();
  ButtonFace(demo::LabelledButton("Like2", canvas, "Like 2", backkey::kLike2, {220, 90}, pink),
             pink)
      ->gameObject()
      ->AddComponent<game::LikeBtn2>();

  // Last under the canvas, so it covers the buttons while it shows.
  BuildRateUsPrompt(canvas);
  BuildPromoDialogs();
}

}  // namespace

}  // namespace content

CONTENT_SCENE("BackKeyCheck", content::order::kDemo, content::BuildBackKeyCheck);
