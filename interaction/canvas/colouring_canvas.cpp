/*
 * Paints a mask under a dragged brush and, on commit, copies the brush picture into the shown
 * picture wherever the mask selects it. While dragged, `BrushDragItem` samples its tip and passes
 * pairs of world positions to `DisplayOriginColor`, which paints discs into the mask.
 * `ChangeBrush` and `Save` go through `AddTexture2Canvas`, the step that carries strokes from the
 * mask into the picture. `Play` has to come first, since it creates the mask and gives the image a
 * private copy of its picture. With `isCheckFinish` set, `Update` measures the painted share and
 * completes the picture, after which strokes add no paint until a brush is chosen by name.
 */
#include "interaction/canvas/colouring_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "foundation/data/picture_files.h"
#include "foundation/services/dress_up_seam.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "interaction/canvas/image_change.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/ui/graphics/image.h"

namespace game {

using platform::Color;
using platform::Color32;
using platform::Sprite;
using platform::Texture2D;
using platform::Vector3;

REGISTER_COMPONENT(ImageChange3, METHOD(Play), METHOD(Init), METHOD(Draw),
                   METHOD_OVERLOAD(ChangeBrush, int), METHOD_OVERLOAD(ChangeBrush, std::string),
                   METHOD(ChangeBrushTest), METHOD(AddTexture2Canvas), METHOD(Finish1Pic),
                   METHOD(AutoFinish1Pic), METHOD(DisplayDef), METHOD(Save), METHOD(Load),
                   METHOD(SetSaveKey), METHOD(Test))
REGISTER_COMPONENT(BrushDragItem, METHOD(DrawLine), METHOD(ChangeImage), METHOD(ChangeImageTest),
                   METHOD(Finish), METHOD(Play))

namespace {

constexpr Color32 kUnpainted{0, 0, 0, 255};

// `number` in the shortest form that reads back as the same float.
std::string Number(float number) {
  // The shortest form of a float, such as -1.17549435e-38, fits easily. `to_chars` writes no
  // terminator, hence the string built from the range.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

// Null when the image, its sprite or the texture is missing. The pointer is borrowed from the
// sprite on show, so don't use it after `SetSprite`.
Texture2D* TextureOf(const platform::Image* image) {
  const Sprite* sprite = image ? image->sprite().get() : nullptr;
  return sprite ? sprite->texture() : nullptr;
}

// A sprite of the lower-left `w` x `h` of `texture` (no more than it has), pivot lower-left.
std::shared_ptr<Sprite> LowerLeft(std::shared_ptr<Texture2D> texture, int w, int h) {
  const int tw = std::min(w, texture->width()), th = std::min(h, texture->height());
  return Sprite::Create(std::move(texture), platform::Rect(0, 0, float(tw), float(th)), {0, 0});
}

}  // namespace

// ---------------------------------------------------------------------------- ImageChange3

bool ImageChange3::Ready(const char* what) const {
  if (canvasMaskTexture2D) return true;
  platform::Log::Error("ImageChange3." + std::string(what) + " on '" + gameObject()->name() +
                       "': not played yet");
  return false;
}

bool ImageChange3::BrushIndexValid(int index, const char* what) const {
  if (index >= 0 && index < static_cast<int>(brushSpriteArray.size()) && brushSpriteArray[index])
    return true;
  platform::Log::Error("ImageChange3." + std::string(what) + " on '" + gameObject()->name() +
                       "': no brush " + std::to_string(index) + " of " +
                       std::to_string(brushSpriteArray.size()));
  return false;
}

void ImageChange3::ShowBrush(int index) {
  if (platform::Image* image = brushImg.get()) image->SetSprite(brushSpriteArray[index]);
}

void ImageChange3::Play() {
  Init();
  // Commits write straight into the texture on show, so the image needs its own copy. A second
  // `Play` copies the picture with its colours so far and keeps the first `displayDef`.
  if (const Texture2D* shown = TextureOf(imageCanvas.get())) {
    auto working = shown->Copy();
    imageCanvas->SetSprite(Sprite::Create(
        working, platform::Rect(0, 0, float(working->width()), float(working->height())), {0, 0}));
    if (!displayDef) {
      displayDef = imageCanvas->sprite();
      defPicture_ = working->Copy();  // commits write into the working copy, not into this
    }
  } else {
    platform::Log::Error("ImageChange3.Play on '" + gameObject()->name() +
                         "': imageCanvas shows no picture");
  }
  if (brushSpriteArray.empty())
    platform::Log::Error("没有设置画刷颜色");
  else
    ShowBrush(0);
  if (DragItem* item = dragItem.get()) {
    if (auto* brush = item->GetComponent<BrushDragItem>()) {
      brush->imageChange = this;
      item->ChangeTarget(transform());
      item->Play();
    }
  }
}

void ImageChange3::Init() {
  // Mask rows are `width` pixels long in all the code below, so a change of `width` or `height`
  // needs another `Init`.
  canvasMaskTexture2D = Texture2D::Create(std::max(width, 0), std::max(height, 0));
  canvasMaskTexture2D->Fill(kUnpainted);
  if (const Texture2D* shown = TextureOf(imageCanvas.get()))
    canvasTexture2D = shown->Copy();
  else
    canvasTexture2D = Texture2D::Create(std::max(width, 0), std::max(height, 0));
  canvasMaskTexture2D->Apply();
  canvasTexture2D->Apply();
  Draw();
}

void ImageChange3::Draw() {
  if (!canvasMaskTexture2D || width <= 0 || height <= 0) return;
  for (platform::Image* image : {imageCanvasMask.get(), brushImgMask.get()})
    if (image)
      image->SetSprite(Sprite::Create(canvasMaskTexture2D,
                                      platform::Rect(0, 0, float(width), float(height)), {0, 0}));
}

// Every pixel whose integer squared distance to (cx, cy) is below drawRange², within the disc's
// bounding square clipped to the mask.
void ImageChange3::PaintDisc(Texture2D& mask, int cx, int cy) {
  const int r = drawRange;
  if (r <= 0) return;
  // `paintRow_` is refilled only when the radius outgrows it or `colorWhite` changes. A run is at
  // most 2r - 1 pixels, so the copy stays inside it.
  const Color32 white = Color32::From(colorWhite);
  // Rows are copied from a run of painted pixels: memcpy, where a fill of byte structs would go
  // pixel by pixel.
  if (paintRow_.size() < static_cast<std::size_t>(2 * r + 1) || paintRow_[0] != white)
    paintRow_.assign(2 * r + 1, white);
  // Rows at distance r would hold no pixel, so the square stops at r - 1, which also keeps `room`
  // above 0.
  const int y0 = std::max(cy - r + 1, 0), y1 = std::min(cy + r - 1, height - 1);
  for (int y = y0; y <= y1; ++y) {
    const int dy = y - cy, room = r * r - dy * dy;  // dx² < room
    // The root is a first guess; the loops settle on the largest `half` with half² < room. With r
    // = 3 the middle row has room 9, so 3 drops to 2, and the rows with room 8 and 5 give 2 as
    // well: a 5 x 5 square.
    int half = static_cast<int>(std::sqrt(static_cast<double>(room)));
    while (half > 0 && half * half >= room) --half;
    while ((half + 1) * (half + 1) < room) ++half;
    const int x0 = std::max(cx - half, 0), x1 = std::min(cx + half, width - 1);
    // A disc centred beyond a side can lose a whole row to clipping, and a negative length must
    // not reach `memcpy`.
    if (x0 > x1) continue;
    Color32* row = mask.pixels().data() + static_cast<std::size_t>(y) * width;
    std::memcpy(static_cast<void*>(row + x0), paintRow_.data(), (x1 - x0 + 1) * sizeof(Color32));
  }
}

void ImageChange3::DisplayOriginColor(Vector3 startPos, Vector3 endPos) {
  platform::Log::Info("DisplayOriginColor");
  if (!soundName.empty()) MyPlaySound::Play(soundName);
  if (!Ready("DisplayOriginColor")) return;
  Texture2D& mask = *canvasMaskTexture2D;
  // A picture that finished itself takes no more paint; without `isCheckFinish`, `Finish1Pic`
  // alone does not stop strokes.
  if (!(isCheckFinish && isFinish1Pic)) {
    for (const Vector3 end : {startPos, endPos}) {
      const Point p = CanvasPixelOf(*transform(), end, width, height);
      PaintDisc(mask, p.x, p.y);
    }
  }
  // Uploaded even when nothing was painted: the next stroke after `AutoFinish1Pic` brings the
  // filled mask to the screen.
  mask.Apply();
}

void ImageChange3::ChangeBrush(int index) {
  if (!Ready("ChangeBrush") || !BrushIndexValid(index, "ChangeBrush")) return;
  // The old brush is committed while `colorImgIndex` and the mask still belong to it; with the
  // index set earlier, its strokes would take the new brush's pixels.
  AddTexture2Canvas();
  canvasMaskTexture2D->Fill(kUnpainted);
  canvasMaskTexture2D->Apply();
  Draw();
  colorImgIndex = index;
  ShowBrush(index);
}

void ImageChange3::ChangeBrush(std::string brushName) {
  const auto found = std::find(brushNameArray.begin(), brushNameArray.end(), brushName);
  if (found == brushNameArray.end()) return;
  const int index = static_cast<int>(found - brushNameArray.begin());
  // Checked here as well because the overload by index reports no failure, and a failed change
  // must leave `currentBrushName` and `isFinish1Pic` as they were.
  if (!Ready("ChangeBrush") || !BrushIndexValid(index, "ChangeBrush")) return;
  ChangeBrush(index);
  currentBrushName = std::move(brushName);
  isFinish1Pic = false;
}

void ImageChange3::ChangeBrushTest() {
  if (brushSpriteArray.empty()) return;
  ChangeBrush((colorImgIndex + 1) % static_cast<int>(brushSpriteArray.size()));
}

void ImageChange3::AddTexture2Canvas() {
  if (!Ready("AddTexture2Canvas") || !BrushIndexValid(colorImgIndex, "AddTexture2Canvas")) return;
  const Texture2D* brush = brushSpriteArray[colorImgIndex]->texture();
  Texture2D* canvas = TextureOf(imageCanvas.get());
  if (!brush || !canvas) {
    platform::Log::Error("ImageChange3.AddTexture2Canvas on '" + gameObject()->name() +
                         "': no brush or canvas picture");
    return;
  }
  const Texture2D& mask = *canvasMaskTexture2D;
  const std::uint8_t half = 128;  // alpha above 0.5: 128 and up
  const int w = std::min(width, canvas->width()), h = std::min(height, canvas->height());
  // Raw row pointers need a brush covering all of w x h; a smaller one is read through
  // `GetPixel32`. Rows step by `width` in the mask and by each texture's own width elsewhere.
  const bool direct = brush->width() >= w && brush->height() >= h;
  // Per row through word buffers, so the select compiles to vector code; painted pixels have
  // the top alpha bit clear (1/255), unpainted ones set (1).
  const std::uint32_t fill = Hide2Display ? 0x80000000u : 0;
  std::uint32_t maskWords[256], canvasWords[256], brushWords[256];
  for (int y = 0; y < h; ++y) {
    const Color32* m = mask.pixels().data() + static_cast<std::size_t>(y) * width;
    Color32* to = canvas->pixels().data() + static_cast<std::size_t>(y) * canvas->width();
    const Color32* from =
        direct ? brush->pixels().data() + static_cast<std::size_t>(y) * brush->width() : nullptr;
    if (!from) {
      for (int x = 0; x < w; ++x)
        if (((m[x].a >= half) ? 0x80000000u : 0) == fill) to[x] = brush->GetPixel32(x, y);
      continue;
    }
    // A row of 480 goes as 256 words and then 224. By default `fill` is 0: a painted pixel masks
    // to 0 and takes the brush, an unpainted one masks to 0x80000000 and keeps the canvas.
    // `Hide2Display` swaps the two.
    for (int x0 = 0; x0 < w; x0 += 256) {
      const int n = std::min(256, w - x0);
      const std::size_t bytes = n * sizeof(std::uint32_t);
      std::memcpy(maskWords, m + x0, bytes);
      std::memcpy(canvasWords, to + x0, bytes);
      std::memcpy(brushWords, from + x0, bytes);
      for (int k = 0; k < n; ++k)
        canvasWords[k] = (maskWords[k] & 0x80000000u) == fill ? brushWords[k] : canvasWords[k];
      std::memcpy(static_cast<void*>(to + x0), canvasWords, bytes);
    }
  }
  // The mask is not cleared here, so a second commit with the same brush writes the same pixels
  // again.
  canvas->Apply();
}

// No byte alpha is exactly 0.5: 127 gives about 0.498 and 128 about 0.502, which matches the
// commit's byte test.
bool ImageChange3::ColorIsRight(Color color) const {
  return Hide2Display ? color.a > 0.5f : color.a < 0.5f;
}

float ImageChange3::CheckFinish1Time() const {
  if (!Ready("CheckFinish1Time") || width <= 0 || height <= 0) return 0;
  // Whole pixels are compared, so changing `colorWhite` takes earlier strokes out of the count. At
  // 480 x 270, 103680 painted pixels of 129600 give 0.8.
  return static_cast<float>(canvasMaskTexture2D->CountPixelsEqual(Color32::From(colorWhite))) /
         (static_cast<float>(width) * static_cast<float>(height));
}

void ImageChange3::Finish1Pic() {
  isFinish1Pic = true;
  // A change of brush by index leaves `currentBrushName` alone, so this can be the name of an
  // earlier brush.
  currentItemName = currentBrushName;
  DressUpChangeRecorder::ReportChange(gameObject(), typeName());
}

void ImageChange3::AutoFinish1Pic() {
  if (Ready("AutoFinish1Pic")) canvasMaskTexture2D->Fill(Color32::From(colorWhite));
}

void ImageChange3::DisplayDef() {
  // The kept copy is preferred because an adopted `displayDef` shares the working texture, which
  // commits have coloured.
  const Texture2D* def =
      defPicture_ ? defPicture_.get() : (displayDef ? displayDef->texture() : nullptr);
  if (!def) {
    platform::Log::Error("ImageChange3.DisplayDef on '" + gameObject()->name() +
                         "': no displayDef");
    return;
  }
  // `Init` refills `canvasTexture2D` from the picture on show, so the default is copied in
  // afterwards. Later commits colour that copy, not the default.
  Init();
  canvasTexture2D = def->Copy();
  canvasTexture2D->Apply();
  if (platform::Image* image = imageCanvas.get())
    image->SetSprite(LowerLeft(canvasTexture2D, width, height));
}

void ImageChange3::Save() {
  // Strokes still on the mask would otherwise be left out of the saved picture. They stay on the
  // mask, and the next change of brush commits them again to the same effect.
  AddTexture2Canvas();
  auto* sl = imageCanvas ? imageCanvas->GetComponent<Texture2DSL>() : nullptr;
  if (!sl) {
    platform::Log::Error("缺少Texture2DSL");
    return;
  }
  if (sl->SaveTexture())
    platform::Log::Info("保存成功");
  else
    platform::Log::Error("ImageChange3.Save on '" + gameObject()->name() + "': '" + sl->picName +
                         "' not saved");
}

void ImageChange3::Load() {
  auto* sl = imageCanvas ? imageCanvas->GetComponent<Texture2DSL>() : nullptr;
  if (!sl) {
    platform::Log::Error("缺少Texture2DSL");
    return;
  }
  if (sl->LoadTexture())
    platform::Log::Info("读取成功");
  else
    platform::Log::Error("ImageChange3.Load on '" + gameObject()->name() + "': '" + sl->picName +
                         "' not loaded");
}

void ImageChange3::SetSaveKey(std::string value) {
  // Copied before `value` is moved into `picName` below, and kept even when there is no image.
  saveKey = value;
  if (!imageCanvas) {
    platform::Log::Error("ImageChange3.SetSaveKey on '" + gameObject()->name() +
                         "': no imageCanvas");
    return;
  }
  auto* sl = imageCanvas->gameObject()->GetOrAddComponent<Texture2DSL>();
  sl->picName = std::move(value);
  sl->autoLoad = false;
}

void ImageChange3::Test() { platform::Log::Info("value:" + Number(CheckFinish1Time())); }

void ImageChange3::Update() {
  // The count below covers the whole mask, 2073600 pixels at 1920 x 1080, so it is not run every
  // frame.
  if (!LimitExec::Instance()->IsUsable(kFinishCheckKey, kFinishCheckInterval, this)) return;
  if (!isCheckFinish || isFinish1Pic || !canvasMaskTexture2D) return;
  // `Finish1Pic` sets `isFinish1Pic`, which stops later updates from finishing again. The filled
  // mask makes the next commit cover the whole area, or none of it with `Hide2Display`.
  if (CheckFinish1Time() > kFinishShare) {
    Finish1Pic();
    MyPlaySound::SmallSuccess();
    AutoFinish1Pic();
  }
}

// ---------------------------------------------------------------------------- BrushDragItem

void BrushDragItem::Start() {
  if (!checkPoint) checkPoint = transform();
  if (auto* detector = GetComponent<ItemActionTrigger3>()) {
    detector->InTriggerEvent.AddListener(this, &BrushDragItem::InTriggerAction);
    detector->OutTriggerEvent.AddListener(this, &BrushDragItem::OutTriggerAction);
  } else {
    platform::Log::Error("BrushDragItem on '" + gameObject()->name() + "': no ItemActionTrigger3");
  }
  if (auto* item = GetComponent<DragItem>()) {
    item->ChildActionStartEvent.AddListener(this, [this] {
      isDraging = true;
      // Without this, the first stroke of a drag would also paint a disc where the previous drag
      // ended.
      lastPos = Tip();
    });
    item->ChildActionStopEvent.AddListener(this, [this] { isDraging = false; });
  } else {
    platform::Log::Error("BrushDragItem on '" + gameObject()->name() + "': no DragItem");
  }
}

Vector3 BrushDragItem::Tip() const {
  return checkPoint ? checkPoint->position() : transform()->position();
}

void BrushDragItem::Update() {
  const float now = platform::Time::time();
  // `lastPos` moves only with a stroke, so slow movement adds up: at 8 canvas units per check the
  // distances are 8, 16 and 24, and the third check draws.
  if (!(now > lastCheckTime + checkInterval)) return;
  if (isDraging && inTrigger &&
      Vector3::Distance(Tip(), lastPos) > kStrokeStep * CoordinateConversion::UIDistance2World)
    DrawLine();
  lastCheckTime = now;
}

void BrushDragItem::OutTriggerAction() {
  // This stroke skips the distance and time limits, so the exit point is painted too; a repeated
  // leave draws nothing.
  if (inTrigger) DrawLine();
  inTrigger = false;
}

// `lastPos` changes after the loop, so each canvas gets the same two positions. A non-empty
// `imageChanges` takes precedence over `imageChange`.
void BrushDragItem::DrawLine() {
  const Vector3 tip = Tip();
  if (!imageChanges.empty()) {
    for (const auto& canvas : imageChanges)
      if (canvas) canvas->DisplayOriginColor(lastPos, tip);
  } else if (ImageChange3* canvas = imageChange.get()) {
    canvas->DisplayOriginColor(lastPos, tip);
  }
  lastPos = tip;
}

// An object without an `ImageChange3` leaves `imageChange` empty. `imageChanges` is not touched,
// so any entries there go on being painted.
void BrushDragItem::ChangeImage(platform::GameObject* imageGO) {
  if (!imageGO) return;
  imageChange = imageGO->GetComponent<ImageChange3>();
  if (auto* detector = GetComponent<ItemActionTrigger3>())
    detector->targetTrans = {imageGO->transform()};
}

void BrushDragItem::ChangeImageTest() {
  if (imageChange) ChangeImage(imageChange->gameObject());
}

}  // namespace game
