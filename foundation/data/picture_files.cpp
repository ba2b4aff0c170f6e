/*
 * Moves pictures between PNG files in the data folder and the image component on screen. Saving
 * finds the image's texture, settles the size, draws the texture into a temporary render target,
 * reads the pixels back into a new picture and encodes that. Loading decodes the file into a new
 * texture and wraps it in a sprite for the image. The static functions do the work without a
 * component; the member functions supply the name, the size and the image. Failures come back as
 * false or null, so each step checks the one before it.
 */
#include "foundation/data/picture_files.h"

#include <cmath>

#include "foundation/data/folder_paths.h"
#include "platform/base/log.h"
#include "platform/image/image_codec.h"
#include "platform/image/sprite.h"
#include "platform/io/files.h"
#include "platform/ui/canvas/rect_transform.h"

namespace game {

using platform::RenderTexture;
using platform::Texture2D;

REGISTER_COMPONENT(PictureSizeSource)
REGISTER_COMPONENT(Texture2DSL, METHOD_NOARG(LoadTexture), METHOD(SaveTexture), METHOD(Play),
                   METHOD(Finish))

namespace {
constexpr const char* kWho = "Texture2DSL";

std::filesystem::path PictureFile(const std::string& fileName) {
  return FileIn(platform::Root::Data, fileName + ".png", kWho);
}

// Steps 2 to 5 of a conversion: `draw` puts the source into the temporary target.
template <class Draw>
std::shared_ptr<Texture2D> CopyThroughTarget(int sourceWidth, int sourceHeight, int width,
                                             int height, Draw&& draw) {
  // Both sizes are checked before anything is allocated or the active target is changed, so these
  // early returns have nothing to undo.
  if (sourceWidth <= 0 || sourceHeight <= 0) {
    platform::Log::Error(std::string(kWho) + ": nothing to copy from an empty texture");
    return nullptr;
  }
  if (width <= 0 || height <= 0 || !Texture2D::ValidSize(width, height)) {
    platform::Log::Error(std::string(kWho) + ": a picture cannot be " + std::to_string(width) +
                         " x " + std::to_string(height));
    return nullptr;
  }
  auto picture = Texture2D::Create(width, height);
  // Remembered because the active target is shared state that other drawing code may rely on.
  RenderTexture* previous = RenderTexture::active();
  RenderTexture* temporary = RenderTexture::GetTemporary(sourceWidth, sourceHeight, 32);
  draw(*temporary);
  // ReadPixels takes its pixels from the active target, so the temporary one must be active by
  // then.
  RenderTexture::SetActive(temporary);
  // The area read has the source's size, not the picture's, so nothing is scaled: a 100 x 50
  // source fills only the lower-left 100 x 50 of a 200 x 100 picture.
  picture->ReadPixels(platform::Rect(0, 0, float(temporary->width()), float(temporary->height())));
  picture->Apply();
  // Restored before the release, so the temporary target is no longer the active one when it is
  // given back.
  RenderTexture::SetActive(previous);
  RenderTexture::ReleaseTemporary(temporary);
  return picture;
}
}  // namespace

// ---------------------------------------------------------------------------------- conversion

std::shared_ptr<Texture2D> Texture2DSL::TextureToTexture2D(const Texture2D& texture, int width,
                                                           int height) {
  return CopyThroughTarget(
      texture.width(), texture.height(), width, height,
      [&](RenderTexture& target) { platform::Graphics::Blit(texture, target); });
}

std::shared_ptr<Texture2D> Texture2DSL::TextureToTexture2D(const RenderTexture& texture, int width,
                                                           int height) {
  return CopyThroughTarget(
      texture.width(), texture.height(), width, height,
      [&](RenderTexture& target) { platform::Graphics::Blit(texture, target); });
}

std::shared_ptr<Texture2D> Texture2DSL::TextureToTexture2D(const Texture2D& texture) const {
  return TextureToTexture2D(texture, width, height);
}

// ---------------------------------------------------------------------------------- files

bool Texture2DSL::SaveTextureToFile(const Texture2D& texture, const std::string& fileName) {
  const std::filesystem::path file = PictureFile(fileName);
  if (file.empty()) return false;
  if (platform::Status written = platform::ImageCodec::WritePng(texture, file); !written) {
    platform::Log::Error(std::string(kWho) + ": cannot save " + file.string() + ": " +
                         written.error());
    return false;
  }
  platform::Log::Info(platform::Folders::Data().string() + "/" + fileName);
  return true;
}

bool Texture2DSL::SaveTextureToFile(const RenderTexture& texture, const std::string& fileName) {
  std::shared_ptr<Texture2D> picture =
      TextureToTexture2D(texture, texture.width(), texture.height());
  return picture && SaveTextureToFile(*picture, fileName);
}

std::shared_ptr<Texture2D> Texture2DSL::LoadTexture(const std::string& fileName) {
  const std::filesystem::path file = PictureFile(fileName);
  if (file.empty() || !platform::Files::FileExists(file)) return nullptr;
  auto picture = Texture2D::Create();
  if (platform::Status read = platform::ImageCodec::ReadFile(file, *picture); !read) {
    platform::Log::Error(std::string(kWho) + ": cannot load " + file.string() + ": " +
                         read.error());
    return nullptr;
  }
  picture->Apply();
  return picture;
}

// ---------------------------------------------------------------------------------- component

platform::Image* Texture2DSL::TargetImage() {
  // The image found is kept in the field, so later calls skip the lookup; while none is found,
  // each call looks again.
  if (!image) image = GetComponent<platform::Image>();
  return image.get();
}

bool Texture2DSL::LoadTexture() {
  std::shared_ptr<Texture2D> picture = LoadTexture(picName);
  if (!picture) return false;
  if (platform::Image* target = TargetImage()) {
    const platform::Rect whole(0, 0, float(picture->width()), float(picture->height()));
    target->SetSprite(platform::Sprite::Create(picture, whole, {0, 0}));
  }
  // Also true when there is no image to show it: the result says only that the picture was loaded.
  return true;
}

bool Texture2DSL::SaveTexture() {
  platform::Image* target = TargetImage();
  // Null when any link is missing: the image, its sprite or the sprite's texture.
  const Texture2D* texture = target && target->sprite() ? target->sprite()->texture() : nullptr;
  if (!texture) {
    platform::Log::Error(std::string(kWho) + " on '" + objectName() + "': no picture to save");
    return false;
  }
  // One side of 0 is enough to replace both, so 256 x 0 does not keep its 256. The size found
  // stays in the fields, and later saves use it even if the rectangle has changed since.
  if (width == 0 || height == 0) {
    platform::Vector2 size;
    if (const auto* source = GetComponent<PictureSizeSource>())
      size = source->PictureSize();
    else if (const platform::RectTransform* rect = platform::RectOf(this))
      size = rect->rect().size();
    // Rounded rather than cut off: 99.6 x 50.2 becomes 100 x 50.
    width = static_cast<int>(std::lround(size.x));
    height = static_cast<int>(std::lround(size.y));
  }
  // A size that is still not positive is refused inside the conversion, which then gives no
  // picture and leaves the file untouched.
  std::shared_ptr<Texture2D> picture = TextureToTexture2D(*texture);
  return picture && SaveTextureToFile(*picture, picName);
}

void Texture2DSL::Start() {
  if (autoLoad) LoadTexture();
}

}  // namespace game
