/*
 * Makes a text that stays empty until `Done` runs, which fills it in and logs the line stored at
 * build time. `Done` is registered with the component, and it logs even with no label.
 */
#include "content/kits/presentation/done_label_kit.h"

#include <string>
#include <utility>
#include "platform/base/log.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(DoneLabel, METHOD(Done))

void DoneLabel::Done() {
  if (label) label->SetText("done");
  Log::Info(line);
}

DoneLabel* BuildDoneLabel(Component* parent, Vector2 pos, std::string line) {
  Text* text = kit::Text("Done", parent, "", pos, {400, 90}, 64);
  text->raycastTarget = false;
  auto* done = text->gameObject()->AddComponent<DoneLabel>();
  done->label = text;
  done->line = std::move(line);
  return done;
}

}  // namespace content
