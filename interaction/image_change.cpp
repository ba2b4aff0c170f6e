/*
 * Keeps the state of two picture components with plain assignments and counters; only Finish and
 * Save reach beyond the object's own fields, one through a message and the other through a sibling
 * component.
 */
#include "interaction/image_change.h"

#include <algorithm>

#include "foundation/picture_files.h"
#include "platform/base/log.h"

namespace game {

REGISTER_COMPONENT(ImageChange, METHOD(Init), METHOD(DisplayOriginColor), METHOD(Finish))
REGISTER_COMPONENT(ImageChange3, METHOD(ChangeBrush), METHOD(DisplayDef), METHOD(Play),
                   METHOD(Save))

void ImageChange::Init() { completion = 0; }

void ImageChange::DisplayOriginColor() { completion = 1; }

void ImageChange::Finish() {
  // Set before the message goes out, so a receiver that reads `completion` already finds 1.
  completion = 1;
  finishMessage.SendMessage();
}

void ImageChange3::ChangeBrush(std::string name) {
  if (std::find(brushNameArray.begin(), brushNameArray.end(), name) != brushNameArray.end())
    currentItemName = std::move(name);
}

void ImageChange3::DisplayDef() { ++displayDefCount; }

void ImageChange3::Play() { ++playCount; }

void ImageChange3::Save() {
  if (auto* sl = GetComponent<Texture2DSL>())
    sl->SaveTexture();
  else
    platform::Log::Error("缺少Texture2DSL");
}

}  // namespace game
