/*
 * Builds, wholly in code, a scene where locked cards are freed by watching a video.
 * BuildRewardLockCheck makes the managers first, then one canvas that BuildList, DressUpItem and
 * BuildOffers fill in turn. The cards carry their data and a lock component; locking and unlocking
 * happen in those components, not here. LockListInit is the one piece that acts at run time,
 * starting the list's locks once the scene runs.
 */
#include "content/checks/host/rewards/reward_lock_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/reward_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/prize_art.h"
#include "content/scenes.h"
#include "dressup/dress_up_data_item.h"
#include "foundation/data/display_savers.h"
#include "host/adverts/ad_manager.h"
#include "host/rewards/reward_locks.h"
#include "host/rewards/reward_offers.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "progression/state/total_game_manager.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(LockListInit)

void LockListInit::Start() {
  // The message goes to the entries themselves, not to the Picture inside each card. By this time
  // BuildList has given every entry its number and its lock.
  for (Transform* entry : transform()->children()) entry->gameObject()->SendMessage("Init");
}

namespace {

const Color kCard{0.96f, 0.9f, 0.75f, 1};
constexpr Vector2 kItem{240, 170};

// A card of the goods' picture `picture`, tinted `tint` (a white picture takes it).
Image* Card(const std::string& name, Component* parent, Vector2 pos, const char* picture,
            Color tint = Color::white()) {
  Image* card = art::Show(kit::Image(name, parent, pos, kItem, kCard), "shop/card");
  prize::Picture("Picture", card, {0, 30}, {160, 90}, picture)->SetColor(tint);
  return card;
}

// The list's goods, one per entry.
constexpr const char* kEntryPictures[4] = {"shop/hat_wide", "shop/crown", "shop/bow", "shop/wand"};

void BuildList(Canvas* canvas) {
  kit::Text("ListCaption", canvas, "Tap a locked thing to win it with a video", {0, 330},
            {1100, 50}, 36);
  RectTransform* list = kit::Rect("List", canvas, {0, 200}, {1200, 180});
  for (int i = 1; i <= 4; ++i) {
    // The centres come out at x = -450, -150, 150 and 450, even about the list's middle; cards 240
    // wide leave gaps of 60. The number i counts from 1, the picture table from 0.
    Image* entry = Card("Entry" + std::to_string(i), list, {-450.0f + 300 * (i - 1), 0},
                        kEntryPictures[i - 1]);
    entry->gameObject()->AddComponent<game::DataInt>()->intValue1 = i;
    // AutoCreate is turned off because LockListInit sends these entries their "Init"; the dress-up
    // cards leave the flag at its default.
    entry->gameObject()->AddComponent<game::RewardBtn>()->AutoCreate = false;
  }
  list->gameObject()->AddComponent<LockListInit>();
}

// Makes one hat card, named for example "HatRed", with the kind of lock the caller picks. The type
// and item names are filled in before the lock is added, so the lock finds them whenever it looks;
// keep that order.
template <class Lock>
Lock* DressUpItem(Canvas* canvas, Vector2 pos, const std::string& type, const std::string& item,
                  Color tint) {
  Image* card = Card(type + item, canvas, pos, "shop/hat_plain", tint);
  auto* data = card->gameObject()->AddComponent<game::DressUpDataItem>();
  data->typeName = type;
  data->itemName = item;
  return card->gameObject()->AddComponent<Lock>();
}

// The bottom row: the coin offer, the video mark and the video button; then the coin prompt.
void BuildOffers(Canvas* canvas) {
  coins::BuildGoldCounter(canvas, {-760, 470}, true);
  rewards::BuildWordManager(canvas);
  const Color gold{0.99f, 0.86f, 0.45f, 1};
  Button* more = prize::Face(
      views::LabelledButton("More coins", canvas, {-520, -330}, {300, 100}, gold), gold);

  Image* mark = kit::Image("VideoMark", canvas, {0, -330}, {90, 90});
  mark->SetSprite(rewardkit::VideoMarkSprite());
  // The display lives on an object of its own, so switching the mark off does not switch off the
  // component that has to bring it back.
  auto* display = GameObject::Create("VideoMarkDisplay")->AddComponent<game::RewardBtnDisplay>();
  display->targetGO = {mark->gameObject()};

  kit::Text("ButtonCaption", canvas, "Grey while no video is ready", {520, -250}, {500, 40}, 30);
  const Color blue{0.55f, 0.75f, 0.95f, 1};
  Button* video =
      prize::Face(views::LabelledButton("Video", canvas, {520, -330}, {300, 100}, blue), blue);
  video->gameObject()->AddComponent<CanvasGroup>();
  video->gameObject()->AddComponent<game::RewardBtnEnable>();

  GameObject::Create("RewardEvents")->AddComponent<game::RewardBtnFinishTest>();
  // The prompt, the notice and the overlay are built last so that they lie over the cards and
  // buttons; add new controls above this line.
  rewardkit::AddCoinPrompt(canvas, more);
  rewardkit::MissRewardNotice(canvas);
  views::WaitingOverlay(canvas);
}

void BuildRewardLockCheck() {
  // The manager has to exist before the title, which prints its aDType.
  game::MyADManager* manager = BuildAdManager();
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Reward locks: " + std::string(game::NameOf(manager->aDType)),
            {0, 480}, {1800, 80}, 48);
  BuildList(canvas);
  kit::Text("ItemCaption", canvas, "Hats: the gold one stays yours once won", {0, 60}, {1100, 50},
            36);
  DressUpItem<game::RewardBtn>(canvas, {-300, -80}, "Hat", "Red", {0.91f, 0.27f, 0.24f, 1});
  DressUpItem<game::RewardBtn>(canvas, {0, -80}, "Hat", "Blue", {0.25f, 0.56f, 0.88f, 1});
  DressUpItem<game::RewardBtnWithTGM>(canvas, {300, -80}, "Hat", "Gold", {1, 0.82f, 0.25f, 1});
  BuildOffers(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("RewardLockCheck", content::order::kDemo, content::BuildRewardLockCheck);
