/*
 * Lets a tester ask the advert manager for data again and watch the answers arrive. Button presses
 * run the panel's small methods, which pass the request to the manager; the replies are not
 * returned here but read from whichever start canvas holds them. `Update` collects those records
 * and the link log into one text. `BuildHostBridgePanel` sets `records`, without which `Update`
 * does nothing.
 */
#include "content/kits/host/host_bridge_panel.h"

#include <string>
#include <vector>

#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
using game::MyADManager;

// Keep these names in step with the list in `BuildHostBridgePanel`, which names the buttons after
// the methods.
REGISTER_COMPONENT(HostBridgePanel, METHOD(Country), METHOD(Para), METHOD(Apps), METHOD(Https),
                   METHOD(Http), METHOD(Editor))

namespace {

// The quotes make an empty value visible: "parameters" with the values "a" and "" gives a title
// line, then 'a' and '' on lines of their own. An empty list gives "parameters: none".
std::string Lines(std::string_view title, const std::vector<std::string>& values) {
  std::string out = std::string(title) + ":";
  if (values.empty()) out += " none";
  for (const std::string& v : values) out += "\n   '" + v + "'";
  return out + "\n";
}

}  // namespace

void HostBridgePanel::Country() {
  // The manager is looked up on each press, so a press without one does nothing.
  if (MyADManager* m = MyADManager::Instance()) m->GetCountry();
}

void HostBridgePanel::Para() {
  if (MyADManager* m = MyADManager::Instance()) m->GetZentariPara();
}

void HostBridgePanel::Apps() {
  if (MyADManager* m = MyADManager::Instance()) m->GetAppList();
}

void HostBridgePanel::Editor() {
  if (MyADManager* m = MyADManager::Instance()) m->EditorInit();
}

void HostBridgePanel::SendLink(std::string_view url) {
  // The verdict is worked out here for the log alone; the link goes on to `ShowNewGame` whichever
  // way it falls.
  links += (game::IsAllowedStoreLink(url) ? "sent: " : "refused: ") + std::string(url) + "\n";
  MyADManager::ShowNewGame(url);
}

// The records change only on host replies; redrawn every frame, they stay small.
void HostBridgePanel::Update() {
  if (!records) return;
  std::string text;
  // The overseas canvas is looked for first, so if both kinds exist the domestic one is not
  // listed.
  if (auto* c = FindObjectOfType<game::Canvas_Start_Ambery_overseas>()) {
    text = "Overseas start canvas\n" + Lines("countries", c->countries) +
           Lines("parameters", c->paras) + Lines("app lists", c->appLists);
  } else if (auto* d = FindObjectOfType<game::Canvas_Start_Ambery>()) {
    text =
        "Domestic start canvas\n" + Lines("parameters", d->paras) + Lines("app lists", d->appLists);
  } else {
    text = "No start canvas\n";
  }
  text += "\nStore links\n" + (links.empty() ? std::string("   none\n") : links);
  // The text is put together each frame but set only when it differs, which spares the label
  // needless updates.
  if (text != records->text()) records->SetText(std::move(text));
}

HostBridgePanel* BuildHostBridgePanel(Canvas* canvas) {
  Image* panel = kit::Image("Bridge", canvas, {560, 10}, {760, 820}, {0.16f, 0.2f, 0.16f, 1});
  Text* records = kit::Text("Records", panel, "", {0, 0}, {720, 780}, 24);
  records->alignment = TextAnchor::UpperLeft;
  auto* bridge = panel->gameObject()->AddComponent<HostBridgePanel>();
  bridge->records = records;
  const std::vector<std::string> names = {"Country", "Para", "Apps", "Https", "Http", "Editor"};
  demo::ButtonRow(canvas, bridge, names, -470, 240);
  // The row must exist by now, since its buttons are found by name under the canvas; a name that
  // is not found is skipped.
  for (const std::string& name : names)
    if (Transform* button = canvas->transform()->Find("Button" + name))
      ButtonFace(button->GetComponent<Button>(), {0.95f, 0.95f, 0.9f, 1});
  return bridge;
}

}  // namespace content
