// The privacy consent, the customer-service panel and the two privacy text views as the first
// scene holds them; the check scene "PrivacyCheck" (content/checks/host/editions/privacy_check.cpp)
// shows them with the host calls.
//
//   BuildAdManager();                        // first: the views read its edition at the start
//   PrivacyViews views = BuildPrivacyViews();
//
// Canvases, above the start screen:
//   CustomerServiceCanvas (order 800)   the panel's open button "ServiceBtn" (top right) and the
//                                       panel: "Backdrop" (bgView) and "content" (contentView,
//                                       with "SwitchBtn", the overseas text's "PrivacyBtn", the
//                                       web page's "WebBtn" and "CloseBtn")
//   PrivacyCanvas (order 950, above the loading overlay)
//     PrivacyPolicyView                 "content": the consent page (agree, quit, the link to the
//                                       domestic text); "个性化设置View": the personalisation page
//   PrivacyTextCanvas (order 960)       "YinSiZhengCe_GuoNeiView" (its "displayView") and
//                                       "YinSiZhengCeView", each a scroll view of the fetched text
//
// Screen points on a 1920 x 1080 screen (y from the bottom): agree (1190, 290), quit
// (730, 290), the link (960, 450); the personalisation switch (1290, 580) and its start button
// (960, 330); the text views' close buttons (1600, 920).
#pragma once

#include "platform/base/math.h"

namespace game {
class CustomerServiceCtrl;
class PrivacyPolicyView;
class YinSiZhengCeView;
class YinSiZhengCe_GuoNeiView;
}  // namespace game

namespace content {

inline constexpr platform::Vector2 kPrivacyAgreePoint{1190, 290};

struct PrivacyViews {
  game::PrivacyPolicyView* consent = nullptr;
  game::CustomerServiceCtrl* panel = nullptr;
  game::YinSiZhengCeView* overseas = nullptr;
  game::YinSiZhengCe_GuoNeiView* domestic = nullptr;
};

// Without `consentPage` the consent is stored silently (as in Ambery and Lunet).
// `serviceButton` is the canvas place of the panel's open button.
PrivacyViews BuildPrivacyViews(bool consentPage = true,
                               platform::Vector2 serviceButton = {860, 470});

}  // namespace content
