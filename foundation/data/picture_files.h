// Pictures saved as PNG files in the persistent data folder, addressed by name: the picture
// "image0_1" is the file <data>/image0_1.png.
//
//   auto* sl = canvasImage->gameObject()->AddComponent<Texture2DSL>();
//   sl->picName = "face_0";      // loaded into the image before the first frame (autoLoad)
//   ...
//   if (!sl->SaveTexture()) ...  // the picture the image shows, at width x height
//
//   std::shared_ptr<Texture2D> pic = Texture2DSL::LoadTexture("face_0");   // none: no file
//
// Saving copies the image's texture through a temporary render target into a new RGBA picture
// of the saved size (a copy between different sizes keeps the common lower-left region and
// leaves the rest transparent), encodes it as PNG and writes it through a temporary file renamed
// over the old one, so a failed save leaves the old file whole. Loading reads the whole file;
// a file that is missing or cannot be decoded gives no picture (the second is logged as an
// error), and the image keeps the sprite it had.
//
// Picture names are relative to the data folder; names that are absolute or climb out of it
// with ".." are refused with an error line.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/event/event.h"
#include "platform/image/render_texture.h"
#include "platform/image/texture.h"
#include "platform/ui/graphics/image.h"

namespace game {

// What tells a saved picture its size when `Texture2DSL` has none: a component on the same
// object that holds a picture of its own size (the rubbing canvas). Without one, the object's
// rectangle decides.
class PictureSizeSource : public platform::Behaviour {
  COMPONENT(PictureSizeSource, platform::Behaviour)
 public:
  // The size in pixels of the picture this component holds.
  virtual platform::Vector2 PictureSize() const = 0;

 protected:
  PictureSizeSource() = default;
  PictureSizeSource(const PictureSizeSource&) = default;
};

class Texture2DSL : public platform::Behaviour {
  COMPONENT(Texture2DSL, platform::Behaviour)
 public:
  std::string picName = "Test";
  // The saved size; 0: found at save time (and kept here afterwards).
  int width = 0, height = 0;
  bool autoLoad = true;  // LoadTexture() before the first frame
  platform::Event<> finEvent;
  // The image showing the picture; none: the image on this object.
  platform::Ref<platform::Image> image;

  // Loads `picName` and, when there is an image, shows it as a new sprite covering the whole
  // picture with its pivot at the lower-left corner. False when the file is missing or cannot
  // be decoded; the image then keeps its sprite.
  bool LoadTexture();
  // Saves the picture of the image's texture under `picName`, `width` x `height`. A size of 0
  // is taken (both sides, rounded to whole pixels) from a picture-size source on this object,
  // else from this object's rectangle. True when the file was written.
  bool SaveTexture();
  // The static conversion at this component's `width` x `height`.
  std::shared_ptr<platform::Texture2D> TextureToTexture2D(const platform::Texture2D& texture) const;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

  // A new readable RGBA picture of width x height holding `texture` drawn through a temporary
  // render target of the texture's own size; the active render target is left as it was. None
  // (logged) for an empty source or a size a texture cannot take.
  static std::shared_ptr<platform::Texture2D> TextureToTexture2D(const platform::Texture2D& texture,
                                                                 int width, int height);
  static std::shared_ptr<platform::Texture2D> TextureToTexture2D(
      const platform::RenderTexture& texture, int width, int height);

  // Writes <data>/fileName.png (created or replaced) and logs "<data>/fileName". A render
  // target is first copied at its own size. True when the file was written; on failure the old
  // file, if any, is left whole and no partial file remains.
  static bool SaveTextureToFile(const platform::Texture2D& texture, const std::string& fileName);
  static bool SaveTextureToFile(const platform::RenderTexture& texture,
                                const std::string& fileName);

  // The picture in <data>/fileName.png, sized and formatted by the file. None when the file is
  // missing, or (logged) cannot be read or decoded.
  static std::shared_ptr<platform::Texture2D> LoadTexture(const std::string& fileName);

 protected:
  void Start() override;

 private:
  platform::Image* TargetImage();
};

}  // namespace game
