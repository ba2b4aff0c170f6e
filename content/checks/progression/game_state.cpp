/*
 * Puts the central game state behind six buttons and prints it as text. The builder creates the
 * state first, then the counters, the demo component with its readout, the buttons and the alert
 * panel. Presses change the state through the manager, and the component rebuilds the readout from
 * it in each update, so the handlers never touch the text. The component's own data is just the
 * readout and a count of saves.
 */
#include "content/checks/progression/game_state.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/presentation/views_kit.h"
#include "content/scenes.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "progression/coins/coin_counters.h"
#include "progression/state/total_game_manager.h"

namespace content {

using namespace platform;
using game::TotalGameManager;

// Buy is left out because it takes an argument: a button calls a listed method by name, and BuyHat
// and BuyCrown supply the item.
REGISTER_COMPONENT(GameStateDemo, METHOD(Earn), METHOD(BuyHat), METHOD(BuyCrown), METHOD(Job),
                   METHOD(Serve), METHOD(Save))

namespace {
// Looked up at each use and not stored. The methods below test the result for null before using
// it.
TotalGameManager* State() { return TotalGameManager::Instance(); }

// A task with score 50 of 500 reads "Earn 500 golds: 50/500"; " done" is added once the task
// reports itself complete.
std::string TaskLine(const game::RenWuInfo& task) {
  return task.content_eng + ": " + std::to_string(task.score) + "/" +
         std::to_string(task.scoreMax) + (task.IsComplete() ? " done" : "");
}
}  // namespace

void GameStateDemo::Start() {
  TotalGameManager* tgm = State();
  // Tasks already in the state are left alone, so coming back to the scene does not reset their
  // progress.
  if (!tgm || !tgm->currentRenWuInfos.empty()) return;
  // Every score starts at 0. At 50 coins a press, ten presses of Earn add up to the 500, and two
  // of Serve, six customers each, to the 12.
  tgm->currentRenWuInfos = {{0, "完成3单", "Finish 3 jobs", 0, 3},
                            {3, "赚500金币", "Earn 500 golds", 0, 500},
                            {5, "服务12位客人", "Serve 12 customers", 0, 12}};
}

void GameStateDemo::Update() {
  if (!status) return;
  TotalGameManager* tgm = State();
  // Has to come before the readout is put together, since every line of it reads the manager.
  if (!tgm) {
    status->SetText("No game state");
    return;
  }
  std::string text = "Level " + std::to_string(tgm->level()) + " (jobs " +
                     std::to_string(tgm->GamePassTime) + "), best car " +
                     std::to_string(tgm->GetMaxCarIndex());
  for (const game::RenWuInfo& task : tgm->currentRenWuInfos) text += "\n" + TaskLine(task);
  text += "\nKeys:";
  for (const std::string& key : tgm->GetDressUpKeyList()) text += " " + key;
  // Counts the saves made through Buy and Save in this component, not those the manager may make
  // elsewhere.
  text += "\nSaves: " + std::to_string(saves);
  status->SetText(text);
}

void GameStateDemo::Earn() {
  if (TotalGameManager* tgm = State()) tgm->GoldAdd(kEarn);
}

void GameStateDemo::Buy(const std::string& item) {
  TotalGameManager* tgm = State();
  // An item already owned ends the purchase here, so a second press neither charges again nor
  // raises the count.
  if (!tgm || tgm->IsDressUpItemUnLock(item)) return;
  const int price = tgm->GetDressUpInfo(item).price;
  // A refusal leaves before anything changes: with 2000 coins the 3000 crown raises the alert and
  // takes nothing.
  if (!tgm->IsGoldCoinsEnough(price)) {
    tgm->GoldCoinsIsNotEnough();
    return;
  }
  // The coins go first because the next call saves, so the payment is already made when the
  // progress is written.
  tgm->GoldReduce(price);
  tgm->AddDressUpKey(item);  // saves
  ++saves;
}

void GameStateDemo::Job() {
  if (TotalGameManager* tgm = State()) tgm->GameOver(true, true, 0, 0);
}

void GameStateDemo::Serve() {
  if (TotalGameManager* tgm = State()) tgm->AddGuKeNum(kCustomers);
}

void GameStateDemo::Save() {
  if (TotalGameManager* tgm = State()) {
    tgm->Save();
    ++saves;
  }
}

namespace {
// A counter's number on its plate, the coin or the gem picture beside it saying what it counts.
template <class Counter>
void CoinCounter(Canvas* canvas, const std::string& name, Vector2 pos, const char* picture) {
  // Plate, icon and number are laid out around `pos`. The plate spans -165 to 165, the icon -148
  // to -72 and the number -70 to 150, so icon and number sit side by side without overlapping.
  art::Show(
      demo::Backdrop(name + "Plate", canvas, pos, {330, 106}, Color{0.1f, 0.12f, 0.18f, 0.85f}),
      "ui/counter_plate");
  art::Show(demo::Backdrop(name + "Icon", canvas, pos + Vector2{-110, 0}, {76, 76},
                           Color{1, 0.85f, 0.3f, 1}),
            picture);
  Text* value =
      kit::Text(name, canvas, "0", pos + Vector2{40, 0}, {220, 80}, 56, {1, 0.92f, 0.5f, 1});
  // The counter sits on the text object it writes to, so `name` alone finds both; the plate and
  // the icon carry suffixes.
  value->gameObject()->AddComponent<Counter>()->valueTxt = value;
}

void BuildGameStateDemo() {
  // Comes before the counters and the demo component, which depend on the state it creates.
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Tap the buttons: the game state below follows", {0, 460}, {1400, 100},
            52);
  CoinCounter<game::GoldCoinDisplay>(canvas, "Gold", {-400, 340}, "ui/coin");
  CoinCounter<game::GoldCoinDisplay2>(canvas, "Gems", {400, 340}, "shop/gem");
  // The counters float their "+N" and "-N" through the scene's word manager.
  rewards::BuildWordManager(canvas);
  auto* scene = canvas->gameObject()->AddComponent<GameStateDemo>();
  // The readout on a board: level, tasks, keys and saves as the tester reads them.
  art::Show(demo::Backdrop("Board", canvas, {0, 30}, {1240, 529}, Color{0.98f, 0.95f, 0.86f, 1}),
            "ui/panel");
  scene->status = kit::Text("Status", canvas, "", {0, 30}, {1160, 440}, 40, {0.12f, 0.1f, 0.1f, 1});
  views::ControlLayer(canvas, {{"Earn", scene, "Earn"},
                               {"BuyHat", scene, "BuyHat"},
                               {"BuyCrown", scene, "BuyCrown"},
                               {"Job", scene, "Job"},
                               {"Serve", scene, "Serve"},
                               {"Save", scene, "Save"}});
  // Buy's refusal shows its alert on this panel, so the scene has to include one.
  views::AlertPanel(canvas);
}
}  // namespace

}  // namespace content

CONTENT_SCENE("GameState", content::order::kDemo, content::BuildGameStateDemo);
