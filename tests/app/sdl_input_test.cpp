// Window events to the engine's input: made-up SDL events fed through SdlInput.
#include <gtest/gtest.h>

#include "app/sdl_input.h"
#include "platform/ui/input/input.h"
#include "tests/support/platform/test_world.h"

namespace {
using app::SdlInput;
using namespace platform;

// Feeds hand-built SDL events through SdlInput and reads the outcome back from the engine's static
// Input state. The builders only fill in an event, Send hands it over with a fixed window and
// screen size, and input expectations come after StepFrames, since button and key edges belong to
// one frame. The SdlInput member is shared by all sends of one test, so fingers and keys stay down
// between them.
class SdlInputTest : public test_support::WorldTest {
 protected:
  SdlInput input;
  // A 400 x 200 window showing an 800 x 400 screen.
  SdlInput::Result Send(const SDL_Event& e) { return input.Handle(e, {400, 200}, {800, 400}); }

  // x and y are window pixels counted from the top; `which` set to SDL_TOUCH_MOUSEID marks a mouse
  // event SDL made from a touch.
  static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                          Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
  }
  // x and y are fractions of the window, 0 to 1 from the top left, not pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
};

TEST_F(SdlInputTest, MouseLandsInScreenPixelsFromTheBottomLeft) {
  Send(Button(SDL_MOUSEBUTTONDOWN, 100, 50));
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(200, 300, 0));  // y flipped, doubled
  // Both events go in before one step, so the release and the right press must show up in the same
  // frame.
  Send(Button(SDL_MOUSEBUTTONUP, 100, 50));
  Send(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(SdlInputTest, FingersBecomeTouchesAndMadeUpDuplicatesAreDropped) {
  Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  Send(Button(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // SDL's copy
  Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));                  // from a mouse
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // small ids, as a device gives
  // 0.25 * 800 = 200 across; (1 - 0.5) * 400 = 200 up.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 200));
  EXPECT_TRUE(Input::GetMouseButton(0));  // the touch drives button 0 itself
  EXPECT_FALSE(Input::mousePresent());
  // Finger 77 is still down and holds id 0, so this one must get 1.
  Send(Finger(SDL_FINGERDOWN, 99, 0.75f, 0.25f));
  StepFrames(1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(600, 300));
  Send(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  Send(Finger(SDL_FINGERUP, 99, 0.75f, 0.25f));
  StepFrames(2);
  EXPECT_EQ(Input::touchCount(), 0);
  Send(Finger(SDL_FINGERDOWN, 123, 0.1f, 0.1f));
  StepFrames(1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // freed ids are used again
}

TEST_F(SdlInputTest, KeysMapAndRepeatsAreDropped) {
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(kBackKey));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  // The step ends W's down edge, and a repeat must not start another while the key stays held.
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
  StepFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q));  // not a game key
  StepFrames(1);
  EXPECT_FALSE(Input::anyKeyDown());
}

// These outcomes come back from Handle itself, so no frame is stepped.
TEST_F(SdlInputTest, QuitAndResizeAreReported) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Send(quit), SdlInput::Result::Quit);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(Send(resize), SdlInput::Result::Resized);
}

}  // namespace
