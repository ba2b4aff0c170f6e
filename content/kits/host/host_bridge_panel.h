// The "HostCheck" scene's bridge panel: buttons that ask the host again and send two store
// links, and the records of the edition's start canvas.
//
//   Country  GetCountry()      the desktop host answers "SetCountry"
//   Para     GetZentariPara()  ... "SetZentariPara"
//   Apps     GetAppList()      ... "SetAppList" (Quillon answers itself with an empty list)
//   Https    ShowNewGame with an https store link: it reaches the host as "onApp"
//   Http     ShowNewGame with a plain http link: refused, nothing reaches the host
//   Editor   EditorInit(): the manager's stand-in for a missing host
// The panel lists what the start canvas holds (app lists, parameters, countries) and the verdict
// on each link sent.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Canvas;
class Text;
}  // namespace platform

namespace content {

class HostBridgePanel : public platform::Behaviour {
  COMPONENT(HostBridgePanel, platform::Behaviour)

 public:
  static constexpr std::string_view kHttpsLink = "https://store.example/app/carwash";
  static constexpr std::string_view kHttpLink = "http://store.example/carwash.apk";

  platform::Ref<platform::Text> records;
  std::string links;  // "sent: ..." or "refused: ..." per link, newest last

  void Country();
  void Para();
  void Apps();
  void Https() { SendLink(kHttpsLink); }
  void Http() { SendLink(kHttpLink); }
  void Editor();

 protected:
  void Update() override;

 private:
  void SendLink(std::string_view url);
};

// Puts the panel and its button row on the canvas (right half and bottom edge).
HostBridgePanel* BuildHostBridgePanel(platform::Canvas* canvas);

}  // namespace content
