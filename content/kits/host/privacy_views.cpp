/*
 * Builds in code the consent pages, the customer-service panel and the two privacy text views on
 * three screen canvases, and returns their view components in one struct. Small helpers make the
 * shared parts (backdrop, badge, labelled button, switch, scrolling text), while the Build
 * functions lay them out and fill the fields of the game's view classes. The build order follows
 * the pointers: the panel writes a button into the overseas text view, and the consent view is
 * then given the panel. The text bodies start empty under a loading label.
 */
#include "content/kits/host/privacy_views.h"

#include <string>

#include "content/art.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "host/adverts/ad_manager.h"
#include "host/privacy/customer_service.h"
#include "host/privacy/privacy_policy_view.h"
#include "host/privacy/privacy_texts.h"
#include "platform/core/game_object.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/content_size_fitter.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

// Several colours serve more than one part: kAgree also paints the start button and the "on"
// switch, kQuit the close buttons, and kOff the scrollbar handle, so a change to one shows in all
// of those places.
const Color kInk{0.16f, 0.18f, 0.26f, 1};
const Color kCard{1.0f, 0.97f, 0.90f, 1};
const Color kDim{0.05f, 0.07f, 0.12f, 0.78f};
const Color kAgree{0.36f, 0.72f, 0.40f, 1};
const Color kQuit{0.86f, 0.42f, 0.36f, 1};
const Color kLink{0.30f, 0.46f, 0.86f, 1};
const Color kOff{0.62f, 0.64f, 0.68f, 1};
const Color kTrack{0.86f, 0.84f, 0.80f, 1};

RectTransform* Full(const std::string& name, Component* parent) {
  return kit::Stretch(name, parent);
}

// A badge picture of 110 x 110 in a card's top left corner, on its band (it takes no touches).
void Badge(Component* card, const char* picture, Vector2 pos) {
  // Callers pass a centre that leaves the same margin on each card: on the 1100 x 700 card, (-465,
  // 272) puts the badge's left edge at -520 and its top at 327, which is 30 from the side and 23
  // from the top.
  Image* badge = kit::Image("CornerMark", card, pos, {110, 110}, {1, 1, 1, 0});
  badge->raycastTarget = false;
  art::Show(badge, picture);
}

// A dark full-screen backdrop that takes every touch under it.
Image* Dim(Component* parent) {
  // Callers add the backdrop before their card, so that the card, as a later sibling, lies above
  // it.
  Image* dim = Full("Backdrop", parent)->gameObject()->AddComponent<Image>();
  dim->SetColor(kDim);
  return dim;
}

Button* Labelled(const std::string& name, Component* parent, const std::string& label, Vector2 pos,
                 Vector2 size, Color color, int fontSize = 40) {
  // The label is 10 narrower and 6 lower than the button (350 x 104 in a 360 x 110 one) and takes
  // no touches, so they land on the button's own image.
  Button* button = ButtonFace(kit::Button(name, parent, pos, size, color), color);
  kit::Text("Label", button, label, {0, 0}, {size.x - 10, size.y - 6}, fontSize)->raycastTarget =
      false;
  return button;
}

// A switch button with its icons "guan" (off: knob left, grey) and "kai" (on: knob right,
// green); the "kai" icon shows. The pictures hold their knobs; the track under them is only
// the touch area then.
Button* Switch(const std::string& name, Component* parent, Vector2 pos) {
  Button* button = kit::Button(name, parent, pos, {200, 90}, kTrack);
  // Both icons are built on the same spot and only "kai" is left active. The callers drop the
  // returned button and set no view field from it, so keep the object names as they are.
  for (bool on : {false, true}) {
    Image* icon = kit::Image(on ? "kai" : "guan", button, {0, 0}, {190, 80}, on ? kAgree : kOff);
    icon->raycastTarget = false;
    // A null sprite after art::Show means there is no picture; the track then stays visible and
    // the knob is drawn from a disc.
    if (art::Show(icon, on ? "host/switch_on" : "host/switch_off")->sprite()) {
      button->GetComponent<Image>()->SetColor({1, 1, 1, 0});
    } else {
      // The 70 wide knob at 55 ends at 90, which is 5 short of the icon's edge at 95; the label
      // goes to the opposite side, at -40 when on.
      Image* knob = kit::Image("Knob", icon, {on ? 55.0f : -55.0f, 0}, {70, 70}, Color::white());
      knob->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}));
      knob->raycastTarget = false;
    }
    kit::Text("Label", icon, on ? "开" : "关", {on ? -40.0f : 40.0f, 0}, {80, 70}, 36)
        ->raycastTarget = false;
    icon->gameObject()->SetActive(on);
  }
  return button;
}

// The consent page "content" and the personalisation page under the view.
game::PrivacyPolicyView* BuildConsent(bool consentPage) {
  // Order 950 is below the text canvas's 960, so a privacy text opened from the link covers the
  // consent page.
  Canvas* canvas = kit::ScreenCanvas("PrivacyCanvas", {1920, 1080}, 950);
  RectTransform* root = Full("PrivacyPolicyView", canvas);
  auto* view = root->gameObject()->AddComponent<game::PrivacyPolicyView>();
  view->isUsePrivacyPolicy = consentPage;
  // The view sits on the root, which stays active, while the two pages below it are switched off
  // separately at the end of their building.
  view->privacyPolicyGO = root->gameObject();

  RectTransform* page = Full("content", root);
  Dim(page);
  Image* card =
      art::Show(kit::Image("Card", page, {0, 0}, {1100, 700}, kCard), "host/privacy_card");
  Badge(card, "host/privacy_shield", {-465, 272});
  kit::Text("Title", card, "隐私政策  Privacy policy", {0, 270}, {1000, 90}, 56, kInk);
  Text* body = kit::Text("Body", card,
                         "欢迎！开始游戏前，请阅读并同意我们的隐私政策。\n"
                         "Welcome! Please read and accept our privacy policy before you play.",
                         {0, 100}, {1000, 220}, 36, kInk);
  body->raycastTarget = false;
  view->linkBtn = Labelled("LinkBtn", card, "《隐私政策》 Read it", {0, -90}, {600, 80}, kLink, 36);
  view->cancelBtn = Labelled("CancelBtn", card, "不同意  Quit", {-230, -250}, {360, 110}, kQuit);
  // The card is centred on a 1920 x 1080 canvas, so (230, -250) is the screen point 960 + 230, 540
  // - 250 = (1190, 290). That is kPrivacyAgreePoint in the header: move the two together.
  view->comitBtn = Labelled("ComitBtn", card, "同意  Agree", {230, -250}, {360, 110}, kAgree);
  page->gameObject()->SetActive(false);
  view->content = page->gameObject();

  // The object's name is taken from the view class's own constant, so the two cannot drift apart.
  RectTransform* personal = Full(std::string(game::PrivacyPolicyView::kPageName), root);
  Dim(personal);
  Image* display = art::Show(kit::Image("displayView", personal, {0, 0}, {1000, 600}, kCard),
                             "host/settings_card");
  Badge(display, "host/privacy_shield", {-415, 222});
  kit::Text("Title", display, "个性化设置  Personalisation", {0, 210}, {900, 90}, 52, kInk);
  kit::Text("Row", display, "个性化广告推荐\nPersonalised adverts", {-150, 40}, {560, 120}, 36,
            kInk)
      ->raycastTarget = false;
  Switch("SwitchButton", display, {330, 40});
  kit::Text("Hint", display, "可随时在客服中心更改  Change it any time in customer service",
            {0, -80}, {900, 60}, 28, kInk)
      ->raycastTarget = false;
  Labelled("StartButton", display, "开始游戏  Start", {0, -210}, {420, 110}, kAgree);
  personal->gameObject()->SetActive(false);
  return view;
}

// A scroll view of text inside `card`, filling the parts of `parts`.
void TextScroll(game::PrivacyTextParts& parts, RectTransform* root, Component* card) {
  RectTransform* viewport = kit::Rect("ScrollView", card, {-20, -40}, {1272, 700});
  viewport->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = kit::Rect("Content", viewport, {0, 0}, {1272, 700});
  // Anchors and pivot sit on the top edge, so a change of height extends the content downwards and
  // leaves the first line in place.
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  Text* text = kit::Text("Text", content, "", {0, -20}, {1232, 100}, 36, kInk);
  text->alignment = TextAnchor::UpperLeft;
  text->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  text->rectTransform()->SetPivot({0.5f, 1});
  text->rectTransform()->SetAnchoredPosition({0, -20});
  // The fitter sets the text's own height only. Content keeps the viewport's 700 here, and its
  // rect is handed on in parts.content.
  text->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  // The viewport's right edge is at -20 + 636 = 616 and the track's left edge at 660 - 12 = 648,
  // so the bar stands 32 clear of the text.
  Image* track = kit::Image("Scrollbar", card, {660, -40}, {24, 700}, kTrack);
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  Image* handle = kit::Image("Handle", track, {0, 0}, {24, 700}, kOff);
  // Anchors from corner to corner with a zero size delta make the handle fill the track; the 24 x
  // 700 it was created with no longer counts.
  handle->rectTransform()->SetAnchors({0, 0}, {1, 1});
  handle->rectTransform()->SetSizeDelta({0, 0});
  bar->handleRect = handle->rectTransform();
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
  scroll->verticalScrollbar = bar;
  // Despite its name this is a text. It is made after the scroll view, so it lies over it, and it
  // starts out visible.
  Text* wait = kit::Text("WaitImage", card, "加载中  Loading...", {0, -40}, {800, 80}, 44, kInk);
  // `parts` is the view component itself, passed by reference, so these assignments fill the
  // view's own fields.
  parts.content = content;
  parts.txt = text;
  parts.scrollbar = bar;
  parts.waitImage = wait->gameObject();
  parts.root = root;
  parts.scrollView = viewport;
  parts.isHorizontal = true;  // the game is played in landscape
}

// A card with a title and a close button for a text view.
Image* TextCard(Component* parent, const std::string& title, game::PrivacyTextParts& parts,
                RectTransform* root) {
  Dim(parent);
  Image* card = art::Show(kit::Image("Card", parent, {0, 0}, {1500, 900}, kCard), "host/text_card");
  kit::Text("Title", card, title, {0, 380}, {1100, 90}, 52, kInk)->raycastTarget = false;
  parts.closeBtn = Labelled("CloseBtn", card, "关闭", {640, 380}, {160, 90}, kQuit);
  TextScroll(parts, root, card);
  return card;
}

// The component sits on the root and its visible part is a separate child, "displayView", which
// holds both backdrop and card, so the view can hide everything it shows while its own object
// stays active.
game::YinSiZhengCe_GuoNeiView* BuildDomesticText(Canvas* canvas) {
  RectTransform* root = Full("YinSiZhengCe_GuoNeiView", canvas);
  auto* view = root->gameObject()->AddComponent<game::YinSiZhengCe_GuoNeiView>();
  RectTransform* display = Full("displayView", root);
  TextCard(display, "隐私政策", *view, root);
  view->displayView = display->gameObject();
  return view;
}

// Unlike the domestic view, this one has no "displayView" child: the fade sits on the root beside
// the view and covers backdrop and card together. The fade component is added first, so it is
// already on the object when the view is added.
game::YinSiZhengCeView* BuildOverseasText(Canvas* canvas) {
  RectTransform* root = Full("YinSiZhengCeView", canvas);
  root->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Fade;
  auto* view = root->gameObject()->AddComponent<game::YinSiZhengCeView>();
  TextCard(root, "Privacy policy", *view, root);
  return view;
}

// `overseas` must not be null, because the panel's privacy button is stored in it as its showBtn.
game::CustomerServiceCtrl* BuildPanel(game::YinSiZhengCeView* overseas, Vector2 openAt) {
  Canvas* canvas = kit::ScreenCanvas("CustomerServiceCanvas", {1920, 1080}, 800);
  RectTransform* root = Full("CustomerService", canvas);
  auto* panel = root->gameObject()->AddComponent<game::CustomerServiceCtrl>();
  // The open button hangs on the canvas and not under the panel's root, so hiding the root would
  // leave it in place. At the default (860, 470) it ends 20 from the right edge and 25 from the
  // top.
  panel->openBtn = Labelled("ServiceBtn", canvas, "客服", openAt, {160, 90}, kLink);

  Image* dim = Dim(root);
  // Backdrop and card each get a display of their own, so the one can fade while the other scales.
  auto* bg = dim->gameObject()->AddComponent<game::ViewItemDisplay>();
  bg->displayAnimType = game::DisplayAnimType::Fade;
  panel->bgView = bg;

  Image* card =
      art::Show(kit::Image("content", root, {0, 0}, {1000, 640}, kCard), "host/service_card");
  Badge(card, "host/service_icon", {-415, 242});
  kit::Text("Title", card, "客服中心  Customer service", {0, 240}, {900, 90}, 52, kInk)
      ->raycastTarget = false;
  kit::Text("Contact", card, "邮箱 Email: service@example.com", {0, 140}, {900, 60}, 36, kInk)
      ->raycastTarget = false;
  kit::Text("Row", card, "个性化广告推荐\nPersonalised adverts", {-150, 10}, {560, 120}, 36, kInk)
      ->raycastTarget = false;
  Switch("SwitchBtn", card, {330, 10});
  overseas->showBtn = Labelled("PrivacyBtn", card, "隐私政策", {-300, -200}, {260, 100}, kLink);
  Button* web = Labelled("WebBtn", card, "网页 Web", {0, -200}, {260, 100}, kLink);
  // The listener is named by a string, so "Click" has to match the method name in
  // PrivacyPolicyBtn.
  web->onClick.AddSceneListener(web->gameObject()->AddComponent<game::PrivacyPolicyBtn>(), "Click");
  panel->closeBtn = Labelled("CloseBtn", card, "关闭", {300, -200}, {260, 100}, kQuit);
  auto* show = card->gameObject()->AddComponent<game::ViewItemDisplay>();
  show->displayAnimType = game::DisplayAnimType::Scale;
  panel->contentView = show;
  return panel;
}

}  // namespace

PrivacyViews BuildPrivacyViews(bool consentPage, Vector2 serviceButton) {
  PrivacyViews views;
  // Both text views share the topmost of the three canvases, so a text covers whichever page
  // opened it, the panel at 800 or the consent at 950.
  Canvas* texts = kit::ScreenCanvas("PrivacyTextCanvas", {1920, 1080}, 960);
  views.domestic = BuildDomesticText(texts);
  views.overseas = BuildOverseasText(texts);
  views.panel = BuildPanel(views.overseas, serviceButton);
  // `consentPage` only sets a flag on the view; both pages are built either way.
  views.consent = BuildConsent(consentPage);
  views.consent->kefu = views.panel;
  return views;
}

}  // namespace content
