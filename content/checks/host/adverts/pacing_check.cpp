/*
 * Keeps one panel alive while scenes change beneath it, so the effect of each change on adverts
 * can be read in one place. BuildPacingCheck makes the manager and the panel once;
 * PacingNextButton then asks the scene loader for the next scene, and PacingRecordList polls the
 * manager's requests and the stored count each frame. BuildPacingScene supplies the plain scenes
 * and adds no panel, so going back and forth does not stack up copies.
 */
#include "content/checks/host/adverts/pacing_check.h"

#include <cstdio>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/services/scene_loader.h"
#include "host/adverts/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"

namespace content {

using namespace platform;
using game::MyADManager;

REGISTER_COMPONENT(PacingRecordList)
REGISTER_COMPONENT(PacingNextButton, METHOD(Next))

void PacingRecordList::Update() {
  const MyADManager* m = MyADManager::Instance();
  static const std::vector<MyADManager::InterRequest> kNone;
  // With no manager the empty static vector stands in, so the code below needs no null case and
  // the reference stays valid.
  const auto& requests = m ? m->interRequests : kNone;
  const int stored = Prefs::GetInt("ShowADTime", 0);
  // shownCount_ starts at -1, so a stored 0 is written on the first frame too. This comes before
  // the early return below because the count can change while the list does not.
  if (count && stored != shownCount_) {
    shownCount_ = stored;
    count->SetText("ShowADTime: " + std::to_string(stored));
  }
  // shown_ starts at the largest size_t, which no real size equals, so the first pass runs even
  // for an empty list.
  if (!list || requests.size() == shown_) return;
  shown_ = requests.size();
  const std::size_t first = requests.size() > static_cast<std::size_t>(lines)
                                ? requests.size() - static_cast<std::size_t>(lines)
                                : 0;
  std::string text;
  for (std::size_t i = first; i < requests.size(); ++i) {
    char time[32];
    // The width of 7 keeps the times in line: 12.5 prints as "  12.50 s  ".
    std::snprintf(time, sizeof time, "%7.2f s  ", requests[i].time);
    text += time + requests[i].name + "  " + std::string(game::NameOf(requests[i].outcome)) + '\n';
  }
  list->SetText(std::move(text));
}

void PacingNextButton::Start() {
  if (auto* button = GetComponent<Button>()) button->onClick.AddListener(this, [this] { Next(); });
}

void PacingNextButton::Next() {
  const Scene* active = World::Current().scenes().activeScene();
  // Any active scene other than "PacingA", and also no active scene, leads to "PacingA". The first
  // press in "PacingCheck" therefore goes there, and later presses alternate.
  game::MySceneLoader::LoadScene(active && active->name() == "PacingA" ? "PacingB" : "PacingA");
}

void BuildPacingScene(Color colour, const char* picture, Vector2 size) {
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = colour;
  Canvas* canvas = kit::ScreenCanvas("Canvas");
  // The widest picture in use is 510, so it ends at -520 + 255 = -265, while the kept panel begins
  // at 420 - 520 = -100. Keep new sizes within that gap.
  Image* image = kit::Image("Picture", canvas, {-520, 0}, size, {1, 1, 1, 0});
  image->raycastTarget = false;
  art::Show(image, picture);
}

namespace {

constexpr Color kPanel{0.12f, 0.14f, 0.2f, 0.92f};

// The kept overlay: above the loader's pages (order 1000), so it shows through every change.
void BuildPacingPanel() {
  Canvas* canvas = kit::ScreenCanvas("PacingPanel", {1920, 1080}, 1100);
  // Without this the panel would go away with "PacingCheck" on the first change, taking the lists
  // and the Next button with it.
  DontDestroyOnLoad(canvas->gameObject());
  Image* panel = kit::Image("Panel", canvas, {420, 0}, {1040, 1040}, kPanel);
  kit::Text("Title", panel, "Pacing: " + std::string(game::NameOf(Edition())), {0, 480}, {1000, 60},
            40);

  Text* calls = kit::Text("Calls", panel, "", {0, 190}, {1000, 500}, 24);
  calls->alignment = TextAnchor::UpperLeft;
  auto* traffic = panel->gameObject()->AddComponent<HostTrafficList>();
  traffic->list = calls;
  traffic->lines = 13;

  Text* requests = kit::Text("Requests", panel, "", {0, -240}, {1000, 300}, 24);
  requests->alignment = TextAnchor::UpperLeft;
  Text* count = kit::Text("Count", panel, "ShowADTime: 0", {-240, -450}, {500, 60}, 36);
  auto* record = panel->gameObject()->AddComponent<PacingRecordList>();
  record->list = requests;
  record->count = count;

  const Color blue{0.3f, 0.55f, 0.85f, 1};
  Button* next =
      ButtonFace(demo::LabelledButton("Next", panel, "Next", {340, -450}, {280, 90}, blue), blue);
  next->gameObject()->AddComponent<PacingNextButton>();
}

void BuildPacingCheck() {
  BuildAdManager();
  Canvas* stage = demo::Stage();
  kit::Text("Scene", stage, "Next changes scene: the list shows each interstitial asked for",
            {-560, 0}, {700, 240}, 48);
  BuildPacingPanel();
}

}  // namespace

}  // namespace content

CONTENT_SCENE("PacingCheck", content::order::kDemo, content::BuildPacingCheck);
