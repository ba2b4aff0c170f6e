/*
 * Fetches a privacy text as HTML, strips it to plain text and fits a scroll view around it. The
 * two views share the cleaners, the layout helpers and their fields, but not the way they fetch.
 * The overseas view posts with a callback, and its ShowItem() gets the raw reply and reads the
 * HTML out of it; the domestic view does that reading in its coroutine, so its ShowItem() gets the
 * HTML itself. Both then clean the text, apply the landscape sizes if asked, set the text and
 * leave the content's height to a delayed call.
 */
#include "host/privacy/privacy_texts.h"

#include <array>
#include <utility>

#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/publisher_protocol.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/core/clock.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;
using platform::RectTransform;

REGISTER_COMPONENT(YinSiZhengCeView, METHOD(Show), METHOD(GetData), METHOD(ShowItem))
REGISTER_COMPONENT(YinSiZhengCe_GuoNeiView, METHOD(Show), METHOD(GetData), METHOD(ShowItem),
                   METHOD(Finish))

namespace {

constexpr std::string_view kFailed = "获取数据失败";
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kDomesticPath = "/port/api/protocal";
constexpr float kFitDelay = 0.1f;
constexpr float kCloseHideDelay = 0.25f;
constexpr float kCloseBannerDelay = 0.5f;  // after the hide

// Works in one pass and goes on behind each match, so a mark that only forms through a removal
// stays: taking "<p>" out of "<<p>p>" leaves "<p>". `what` must not be empty, because an empty
// match would never move `at` forward.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find(what, at);
    if (found == std::string_view::npos) {
      out.append(text.substr(at));
      return out;
    }
    out.append(text.substr(at, found - at)).append(with);
    at = found + what.size();
  }
}

void Missing(std::string_view owner, std::string_view part) {
  Log::Warning(std::string(owner) + ": no " + std::string(part));
}

}  // namespace

// ------------------------------------------------------------------------------ cleaning

// Once a stretch is removed, the text before it holds no `open` any more, so the next stretch
// starts at or after it: one scan gives what repeated "remove from the first open" would.
std::string RemoveEnclosed(std::string_view text, char open, char close, int maxRemovals) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  // With '<' and '>', "a<b>c<d" keeps "a", jumps behind the '>' and then finds no second '>', so
  // the loop ends and the tail "c<d" is added: "ac<d".
  for (int removed = 0; removed < maxRemovals; ++removed) {
    const std::size_t start = text.find(open, at);
    if (start == std::string_view::npos) break;
    // The first `close` ends the stretch, with no count of nesting: "<a<b>c>" loses "<a<b>" and
    // leaves "c>".
    const std::size_t end = text.find(close, start + 1);
    if (end == std::string_view::npos) break;
    out.append(text.substr(at, start - at));
    at = end + 1;
  }
  out.append(text.substr(at));
  return out;
}

std::string CleanOverseasPrivacyText(std::string_view html) {
  std::string text(html);
  for (std::string_view mark : {"</p>", "<p>", "&nbsp;", "&emsp;"})
    text = ReplaceAll(text, mark, "");
  // Tags must go before entities. In "<a&b>c;d" this order leaves "c;d"; the other way round,
  // "&b>c;" would go first and take the tag's end with it, leaving "<ad".
  return RemoveEnclosed(RemoveEnclosed(text, '<', '>'), '&', ';');
}

std::string CleanDomesticPrivacyText(std::string_view html) {
  static constexpr std::array<std::string_view, 3> kBreaks{"<br>", "<br/>", "</p>"};
  std::string out;
  auto piece = [&out](std::string_view p) {
    // Emptiness is judged before the tags are stripped: two breaks in a row add nothing between
    // them, but a piece that holds just "<p>" still adds an empty line.
    if (p.empty()) return;
    // Spaces inside a tag are replaced too, which does not show, since a closed tag is removed
    // whole in the next step.
    const std::string spaced =
        ReplaceAll(ReplaceAll(p, " ", kNoBreakSpace), "&nbsp;", kNoBreakSpace);
    out += RemoveEnclosed(spaced, '<', '>');
    out += '\n';
  };
  std::size_t start = 0;
  for (std::size_t at = 0; at < html.size();) {
    std::size_t length = 0;
    // The match is exact, so "<BR>" or "<br />" splits nothing and is later removed like any other
    // tag.
    for (std::string_view mark : kBreaks)
      if (html.substr(at).starts_with(mark)) {
        length = mark.size();
        break;
      }
    if (length == 0) {
      ++at;
      continue;
    }
    // `start` marks where the current piece begins. For "a<br>b" the break is found at 1, the
    // piece "a" goes out, and both positions move to 5; the call after the loop adds "b", which
    // gives two lines.
    piece(html.substr(start, at - start));
    at += length;
    start = at;
  }
  // The text after the last break has no mark to end it. If the HTML ends with a break, this piece
  // is empty and is dropped.
  piece(html.substr(start));
  return out;
}

// ------------------------------------------------------------------------------ layout

void PrivacyTextLayout::FitLandscape(RectTransform* root, RectTransform* scrollView,
                                     RectTransform* text, std::string_view owner) {
  if (!root) return Missing(owner, "root");
  // Both rects get the same width: a root 1000 wide gives about 662.4. Without a root there is
  // nothing to measure from, so neither rect is touched.
  const float width = root->width() * kLandscapeWidth;
  if (scrollView) {
    scrollView->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    Log::Info("scrollView:" + platform::ToString(scrollView->rect().size()));
  } else {
    Missing(owner, "scrollView");
  }
  if (!text) return Missing(owner, "txt");
  text->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  text->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, kLandscapeTextHeight);
}

void PrivacyTextLayout::FitContent(RectTransform* content, const platform::Text* txt,
                                   platform::Scrollbar* scrollbar, std::string_view owner) {
  // A text 800 high gives a content height of 950. If both parts are missing, the log names only
  // the content.
  if (content && txt)
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                       txt->rectTransform()->height() + kContentMargin);
  else
    Missing(owner, content ? "txt" : "content");
  // Done even when the content could not be sized.
  if (scrollbar)
    scrollbar->SetValue(1);
  else
    Missing(owner, "scrollbar");
}

// ------------------------------------------------------------------------------ overseas

void YinSiZhengCeView::Start() {
  if (showBtn) showBtn->onClick.AddListener(this, &YinSiZhengCeView::Show);
  if (closeBtn) closeBtn->onClick.AddListener(this, &YinSiZhengCeView::Close);
}

ViewItemDisplay* YinSiZhengCeView::Display() const {
  auto* display = GetComponent<ViewItemDisplay>();
  if (!display) Missing("YinSiZhengCeView", "ViewItemDisplay");
  return display;
}

void YinSiZhengCeView::Close() {
  // The second timer starts inside the first callback, so the delays add up: the view hides after
  // 0.25 and the banner returns at about 0.75. A missing display does not stop the banner from
  // coming back.
  MySuperInvoke::Run(kCloseHideDelay, Action(this, [this] {
                       if (ViewItemDisplay* display = Display()) display->Hide();
                       MySuperInvoke::Run(kCloseBannerDelay, Action(this, [] {
                                            if (auto* c = Canvas_Start_Ambery_overseas::Instance())
                                              c->ShowBanner();
                                            else
                                              Missing("YinSiZhengCeView", "overseas start canvas");
                                          }));
                     }));
}

void YinSiZhengCeView::Show() {
  Canvas_Start_Ambery_overseas::StaticProtocol();
  if (ViewItemDisplay* display = Display()) display->Show();
  GetData();
  AdSeam::StaticHideBanner();
}

void YinSiZhengCeView::GetData() {
  const MyADManager* manager = MyADManager::Instance();
  // With no manager the path is the one for the brand `all`.
  const std::string path(PrivacyPath(manager ? manager->companyType : CompanyType::all));
  PublisherValues values;
  values.country = Canvas_Start_Ambery_overseas::StaticGetCountry();
  StartRoutine(PostStatisticsLogged(
      path, std::move(values),
      [self = platform::Ref<YinSiZhengCeView>(this)](const std::string& reply) {
        // The reply arrives later than the request, so the callback holds a Ref and tests it
        // before use instead of relying on a bare `this`.
        if (self) self->ShowItem(reply);
      }));
}

void YinSiZhengCeView::ShowItem(const std::string& jsonValue) {
  // Switched off before the reply is read, so the waiting indicator also goes when the reply turns
  // out to hold no text.
  if (waitImage)
    waitImage->SetActive(false);
  else
    Missing("YinSiZhengCeView", "waitImage");
  const MyADManager* manager = MyADManager::Instance();
  // The path is worked out anew from the manager's brand, and agrees with the one GetData() posted
  // to as long as the brand has not changed since.
  auto html =
      ReadPrivacyText(jsonValue, PrivacyPath(manager ? manager->companyType : CompanyType::all));
  if (!html) {
    Log::Info(kFailed);
    return;
  }
  const std::string text = CleanOverseasPrivacyText(*html);
  // The width is set before the text, because the height that FitContent() reads later depends on
  // where the lines wrap.
  if (isHorizontal)
    PrivacyTextLayout::FitLandscape(root.get(), scrollView.get(),
                                    txt ? txt->rectTransform() : nullptr, "YinSiZhengCeView");
  if (!txt) return Missing("YinSiZhengCeView", "txt");
  txt->SetText(text);
  // Reading the height at once could still give the rect of the previous text.
  MySuperInvoke::Run(kFitDelay, Action(this, [this] {
                       PrivacyTextLayout::FitContent(content.get(), txt.get(), scrollbar.get(),
                                                     "YinSiZhengCeView");
                     }));
}

// ------------------------------------------------------------------------------ domestic

void YinSiZhengCe_GuoNeiView::Start() {
  if (showBtn) showBtn->onClick.AddListener(this, &YinSiZhengCe_GuoNeiView::Show);
  if (closeBtn) closeBtn->onClick.AddListener(this, &YinSiZhengCe_GuoNeiView::Close);
  if (displayView) displayView->SetActive(false);
}

void YinSiZhengCe_GuoNeiView::Close() {
  if (displayView) displayView->SetActive(false);
}

void YinSiZhengCe_GuoNeiView::Show() {
  if (displayView)
    displayView->SetActive(true);
  else
    Missing("YinSiZhengCe_GuoNeiView", "displayView");
  GetData();
}

void YinSiZhengCe_GuoNeiView::GetData() { StartRoutine(Fetch()); }

// The request blocks this frame; its reply is read in the next.
platform::Routine YinSiZhengCe_GuoNeiView::Fetch() {
  const std::string reply = FetchCrossPromotion(PrivacyUrl());
  // `reply` belongs to the coroutine's own frame, so it stays valid across this wait.
  co_await platform::NextFrame();
  auto html = ReadPrivacyText(reply, kDomesticPath);
  if (html)
    ShowItem(*html);
  else
    Log::Info(kFailed);
}

void YinSiZhengCe_GuoNeiView::ShowItem(const std::string& dataStr) {
  if (waitImage)
    waitImage->SetActive(false);
  else
    Missing("YinSiZhengCe_GuoNeiView", "waitImage");
  const std::string text = CleanDomesticPrivacyText(dataStr);
  Log::Info(text);
  if (isHorizontal)
    PrivacyTextLayout::FitLandscape(root.get(), scrollView.get(),
                                    txt ? txt->rectTransform() : nullptr,
                                    "YinSiZhengCe_GuoNeiView");
  if (!txt) return Missing("YinSiZhengCe_GuoNeiView", "txt");
  txt->SetText(text);
  // Multiplying by the time scale cancels it out of a delay counted in game time: at scale 2 the
  // wait is 0.2 s of game time, which is 0.1 s of real time. At scale 0 the delay itself is 0.
  MySuperInvoke::Run(kFitDelay * platform::Time::timeScale(), Action(this, [this] {
                       PrivacyTextLayout::FitContent(content.get(), txt.get(), scrollbar.get(),
                                                     "YinSiZhengCe_GuoNeiView");
                     }));
}

}  // namespace game
