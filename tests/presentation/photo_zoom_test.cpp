// The photo zoom on a small fixture: two people (their z scale 2, to see it kept), two
// background layers, a decoration with its two marks, one position record, a slider and a touch
// area; and the photo written at the end of the frame.
#include "presentation/screenshot/photo_zoom.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/recorder.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "presentation/screenshot/touch_area.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::ScreenShotScale;
using test_support::SoundCount;
namespace ui = test_support::ui;

class PhotoZoomTest : public test_support::WorldTest {
 protected:
  // Two frames pass before a test body runs, so each test meets components that have been through
  // their first frame. The scales stay as built, because nothing here calls the zoom.
  void SetUp() override {
    zoom = Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      auto* z = canvas->gameObject()->AddComponent<ScreenShotScale>();
      for (const char* name : {"Girl", "Boy"}) {
        RectTransform* person = ui::Rect(name, canvas);
        // The 3 in x and y is a value the zoom does not produce at any slider position (people end
        // between 0.7 and 1), so a People() of 3 proves that the zoom has not touched the scale
        // yet.
        person->SetLocalScale({3, 3, 2});
        z->peopleTrans.emplace_back(person);
      }
      for (const char* name : {"Sky", "Street"}) z->bgTrans.emplace_back(ui::Rect(name, canvas));
      z->item = ui::Rect("Balloon", canvas)->transform();
      z->itemPos1 = ui::Rect("Low", canvas, {0, 0})->transform();
      z->itemPos2 = ui::Rect("High", canvas, {0, 200})->transform();
      z->ItemArray.push_back({ui::Rect("Kite", canvas)->transform(),
                              ui::Rect("KiteA", canvas, {-100, 0})->transform(),
                              ui::Rect("KiteB", canvas, {100, 0})->transform()});
      slider = ui::Image("Slider", canvas)->gameObject()->AddComponent<Slider>();
      // Set without notifying, so the fixture itself causes neither a zoom nor a click sound.
      slider->SetValueWithoutNotify(0.5f);
      z->scaleSlider = slider;
      area = ui::Rect("Area", canvas)->gameObject()->AddComponent<game::TouchAreaBase>();
      z->touchArea = area;
      return z;
    });
    StepFrames(2);
  }
  float People() const { return zoom->peopleTrans[0]->localScale().x; }
  float Background() const { return zoom->bgTrans[1]->localScale().x; }
  int Clicks() const { return SoundCount(*fakes.audio, "咔"); }

  test_support::MediaFakes fakes;
  ScreenShotScale* zoom = nullptr;
  Slider* slider = nullptr;
  game::TouchAreaBase* area = nullptr;
};

// The expected numbers follow from the zoom fraction. A drag adds 0.002 per unit to it, and the
// result is held in 0 to 1: 0.5 + 100 * 0.002 = 0.7, while -400 would give -0.3 and ends at 0.
// People scale to 0.7 + 0.3 * zoom and backgrounds to 0.55 + 0.05 * zoom, so 0.7 gives 0.91 and
// 0.585.
TEST_F(PhotoZoomTest, ZoomTable) {
  struct Case {
    const char* name;
    float dragY;     // a drag step, or
    float sliderTo;  // a slider value (when dragY is 0)
    float zoom, people, background;
  };
  const Case cases[] = {
      {"drag up 100", 100, 0, 0.7f, 0.91f, 0.585f},
      {"drag down 400", -400, 0, 0, 0.7f, 0.55f},
      {"drag up 1000", 1000, 0, 1, 1, 0.6f},
      {"slider 0.25", 0, 0.25f, 0.25f, 0.775f, 0.5625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the fraction back to the middle so that each drag row is worked out from 0.5 and not
    // from the row before.
    zoom->scaleValue = 0.5f;
    const int clicks = Clicks();
    if (c.dragY != 0)
      zoom->ScaleChange({0, c.dragY, 0});
    else
      slider->SetValue(c.sliderTo);
    EXPECT_NEAR(zoom->scaleValue, c.zoom, 1e-5f);
    for (const auto& person : zoom->peopleTrans) {
      EXPECT_NEAR(person->localScale().x, c.people, 1e-5f);
      EXPECT_NEAR(person->localScale().y, c.people, 1e-5f);
      EXPECT_EQ(person->localScale().z, 2) << "z kept";
    }
    for (const auto& layer : zoom->bgTrans) EXPECT_NEAR(layer->localScale().x, c.background, 1e-5f);
    // Compared as a difference, since the count of sounds keeps growing through the table. A drag
    // is heard twice and a slider change once.
    EXPECT_EQ(Clicks() - clicks, c.dragY != 0 ? 2 : 1);
  }
}

TEST_F(PhotoZoomTest, NothingMovesBeforeTheFirstChange) {
  StepFrames(3);
  EXPECT_EQ(People(), 3);
  EXPECT_EQ(Background(), 1);
  EXPECT_EQ(Clicks(), 0);
}

// With the anchors at 0 and 200, the decoration stands at 50 for a fraction of 0.25 and overshoots
// to 300 for 1.5. The record between -100 and 100 stands at -50 for 0.25 and stops at 100 for 1.5.
// The positions are compared in world space, so the canvas scale does not matter.
TEST_F(PhotoZoomTest, TheDecorationIsLerpedUnclampedTheRecordsClamped) {
  const Vector3 low = zoom->itemPos1->position(), high = zoom->itemPos2->position();
  zoom->ScaleValueChange(0.25f);
  test_support::ExpectNear(zoom->item->position(), low + (high - low) * 0.25f);
  const Vector3 a = zoom->ItemArray[0].PosA->position(), b = zoom->ItemArray[0].PosB->position();
  test_support::ExpectNear(zoom->ItemArray[0].Item->position(), a + (b - a) * 0.25f);
  zoom->ScaleValueChange(1.5f);
  test_support::ExpectNear(zoom->item->position(), low + (high - low) * 1.5f);
  test_support::ExpectNear(zoom->ItemArray[0].Item->position(), b);
  EXPECT_NEAR(People(), 1, 1e-5f) << "the scales' fraction is clamped";
}

// One person and one record item are destroyed while their list entries remain. Each of the two
// leaves one log line, and the loops go on to the second person and the backgrounds, which reach
// their full-zoom scales of 1 and 0.6.
TEST_F(PhotoZoomTest, MissingEntriesLogAndTheRestStillScale) {
  Destroy(zoom->peopleTrans[0]->gameObject());
  Destroy(zoom->ItemArray[0].Item->gameObject());
  zoom->ScaleValueChange(1);
  EXPECT_EQ(log.Count("item is null"), 2);
  EXPECT_NEAR(zoom->peopleTrans[1]->localScale().x, 1, 1e-5f);
  EXPECT_NEAR(Background(), 0.6f, 1e-5f);
}

TEST_F(PhotoZoomTest, TheTouchAreaDrivesTheZoomAndTheLastOneMadeIsTheInstance) {
  // Goes through the event instead of calling ScaleChange, so it also checks that the zoom
  // subscribed to its touch area during startup. The numbers are those of the 100 unit drag in the
  // table.
  area->OnTouch.Invoke({0, 100, 0});
  EXPECT_NEAR(zoom->scaleValue, 0.7f, 1e-5f);
  EXPECT_NEAR(People(), 0.91f, 1e-5f);

  EXPECT_EQ(ScreenShotScale::Instance(), zoom);
  auto* second = Build([&] { return Make("Second")->AddComponent<ScreenShotScale>(); });
  EXPECT_EQ(ScreenShotScale::Instance(), second);
  Destroy(second->gameObject());
  // The slot does not fall back to the first zoom, although that one is still alive.
  EXPECT_EQ(ScreenShotScale::Instance(), nullptr);
}

TEST_F(PhotoZoomTest, ThePhotoIsWrittenAtTheEndOfTheFrame) {
  Folders::Set(Root::Data, TempDir());
  Screen::SetSize(320, 180);
  zoom->CaptureScreenshot();
  const auto file = TempDir() / "Photo.png";
  // The capture call only requests the photo. The file appears once the frame has been stepped, so
  // code that reads it straight after the call would find nothing.
  EXPECT_FALSE(std::filesystem::exists(file));
  StepFrames(1);
  Texture2D photo;
  ASSERT_TRUE(ImageCodec::ReadFile(file, photo));
  EXPECT_EQ(photo.width(), 320);
  EXPECT_EQ(photo.height(), 180);
  Folders::Reset();
}

}  // namespace
