// The privacy texts fetched from the publisher's servers and shown in a scroll view:
// `YinSiZhengCeView` for the overseas editions (the statistics server, asynchronous) and
// `YinSiZhengCe_GuoNeiView` for the domestic ones (the cross-promotion server, a blocking GET).
// Both fetch on every Show(); a failed reply keeps the text shown before and logs "获取数据失败".
// The servers send HTML; the cleaners below turn it into plain lines.
//
// After the text is set, 0.1 s of game time later (the domestic view: 0.1 x the time scale) the
// scroll content's height becomes the text rect's height (after layout: a size fitter on the
// text) + 150, and the scrollbar goes to 1, the top. In landscape (`isHorizontal`) the scroll
// view and the text rect are made root width x 0.6623681 wide first, the text rect 100 high.
#pragma once

#include <string>
#include <string_view>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class RectTransform;
class Scrollbar;
class Text;
}  // namespace platform

namespace game {

class ViewItemDisplay;

// Removes, from left to right, each stretch from `open` through the first `close` after it; a
// stray `open` with no `close` after it ends the pass and stays, as does what follows it. At
// most `maxRemovals` stretches go (the rest is kept as it is).
inline constexpr int kMaxMarkupRemovals = 100000;
std::string RemoveEnclosed(std::string_view text, char open, char close,
                           int maxRemovals = kMaxMarkupRemovals);

// Overseas: without every "</p>", then "<p>", "&nbsp;", "&emsp;"; then tags ("<" ... ">") and
// entities ("&" ... ";") removed.
std::string CleanOverseasPrivacyText(std::string_view html);
// Domestic: split at "<br>", "<br/>" and "</p>" (empty pieces dropped); in each piece spaces and
// "&nbsp;" become no-break spaces and tags go; every piece followed by a line feed.
std::string CleanDomesticPrivacyText(std::string_view html);

// The scroll views both privacy texts share.
struct PrivacyTextLayout {
  static constexpr float kLandscapeWidth = 0.6623681f;  // of the root's width
  static constexpr float kLandscapeTextHeight = 100;
  static constexpr float kContentMargin = 150;  // below the text

  // Landscape sizes from `root`; logs "scrollView:" + the scroll view's new size. A missing
  // rect is logged and left alone.
  static void FitLandscape(platform::RectTransform* root, platform::RectTransform* scrollView,
                           platform::RectTransform* text, std::string_view owner);
  // The content as high as the text + the margin; the scrollbar at the top.
  static void FitContent(platform::RectTransform* content, const platform::Text* txt,
                         platform::Scrollbar* scrollbar, std::string_view owner);
};

// Fields every privacy text view has.
struct PrivacyTextParts {
  platform::Ref<platform::RectTransform> content;  // scroll content
  platform::Ref<platform::Text> txt;
  platform::Ref<platform::Scrollbar> scrollbar;
  platform::Ref<platform::GameObject> waitImage;  // waiting indicator, off at the first reply
  platform::Ref<platform::Button> showBtn, closeBtn;
  platform::Ref<platform::RectTransform> root;  // the screen-size rect
  platform::Ref<platform::RectTransform> scrollView;
  bool isHorizontal = false;
};

// The overseas privacy text; it carries a `ViewItemDisplay` that shows and hides it.
class YinSiZhengCeView : public platform::Behaviour, public PrivacyTextParts {
  COMPONENT(YinSiZhengCeView, platform::Behaviour)

 public:
  // The Protocol report, the view shown, the fetch, the banner hidden.
  void Show();
  void GetData();  // the fetch alone (nothing calls it)
  // A reply of the statistics server: the cleaned "data"."content" when "status" is "200".
  void ShowItem(const std::string& jsonValue);

 protected:
  void Start() override;

 private:
  void Close();
  ViewItemDisplay* Display() const;
};

// The domestic privacy text, one per scene.
class YinSiZhengCe_GuoNeiView : public Singleton<YinSiZhengCe_GuoNeiView>, public PrivacyTextParts {
  COMPONENT(YinSiZhengCe_GuoNeiView, platform::Behaviour)

 public:
  platform::Ref<platform::GameObject> displayView;       // shown and hidden
  platform::Ref<platform::Transform> outPos, centerPos;  // scene places the view does not use
  platform::Event<> finEvent;

  // `displayView` on, then the fetch (the banner is left alone).
  void Show();
  void GetData();  // the fetch alone (nothing calls it)
  void ShowItem(const std::string& dataStr);
  void Finish() { finEvent.Invoke(); }  // nothing calls it

 protected:
  void Start() override;

 private:
  platform::Routine Fetch();
  void Close();
};

}  // namespace game
