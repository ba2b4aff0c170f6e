/*
 * Builds a scene for trying sounds by name, with a title reveal, a music switch and short-lived
 * stars. BuildSoundsDemo adds the clips before it creates anything that asks for them, then places
 * the music, the title, the switch, the pads and the two buttons. The SoundsDemo component on the
 * canvas keeps the title and the parent for the stars, and the buttons call its methods by name.
 */
#include "content/checks/foundation/sounds.h"

#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/platform/button_face.h"
#include "content/scenes.h"
#include "foundation/scene_components/pointer_down.h"
#include "foundation/scene_components/sound_components.h"
#include "foundation/scene_components/timed_destroy.h"
#include "foundation/scene_components/title_reveal.h"
#include "foundation/services/sounds.h"
#include "platform/audio/audio.h"
#include "platform/core/random.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"

namespace content {

using namespace platform;

// The registered names must match the strings given to AddSceneListener in BuildSoundsDemo.
REGISTER_COMPONENT(SoundsDemo, METHOD(Replay), METHOD(Spark))

void SoundsDemo::Start() { Replay(); }

void SoundsDemo::Replay() {
  // Without a title this does nothing, so Start is harmless on a component that has not been
  // wired.
  if (title) title->Play();
}

void SoundsDemo::Spark() {
  // The centre stays within x -800 to 800 and y -60 to 140. A star 90 high therefore reaches down
  // to -105 at most, well above the pads, whose top is at -205.
  Image* star =
      kit::Image("Spark", sparks.get(),
                 {Random::Range(-800.0f, 800.0f), Random::Range(-60.0f, 140.0f)}, {90, 90});
  auto picture = art::Picture("ui/payout_star", {90, 90});
  // Falls back to a yellow disc when the picture is not available.
  star->SetSprite(picture ? picture : kit::DiscSprite({255, 230, 90, 255}));
  star->gameObject()->AddComponent<game::DestroyByTime>()->time = kSparkLife;
  game::MyPlaySound::SmallSuccess();
}

namespace {

// Diagonal stripes in five colours, so the reveal shows how far it has come.
Color32 Stripes(int x, int y, int, int) {
  static const Color32 kColours[] = {{235, 80, 70, 255},
                                     {250, 170, 50, 255},
                                     {90, 200, 110, 255},
                                     {70, 150, 230, 255},
                                     {170, 100, 220, 255}};
  // Pixels with equal x + y share a colour, which makes the stripes diagonal, each 12 wide along a
  // row. Pixel (30, 0) gives 30 / 12 = 2, the green entry; the pattern repeats after 60 pixels.
  return kColours[((x + y) / 12) % 5];
}

// Feeds both AddClips and the row of pads, so a name added here gets its clip and its pad
// together.
const std::vector<std::string> kFixedSounds = {"click_btn", "dianji", "小成功", "hecai",
                                               "换装小件",  "错误音", "失败"};

// Silent stand-ins for the sound content, so requests are of known clips.
void AddClips() {
  for (const std::string& name : kFixedSounds) Audio::AddClip(AudioClip(name, false, 0.5));
  // This clip and "bgm" have no pad, so they are added apart from the list.
  Audio::AddClip(AudioClip("开屏按钮", false, 1));
  Audio::AddClip(AudioClip("bgm", true));
}

Button* LabelledButton(const std::string& name, Component* parent, const std::string& label,
                       Vector2 pos, Vector2 size) {
  Button* button = ButtonFace(kit::Button(name, parent, pos, size), {0.95f, 0.95f, 0.9f, 1});
  kit::Text("Label", button, label, {0, 0}, size, 34, {0.1f, 0.1f, 0.15f, 1});
  return button;
}

game::TitleDisplay* BuildTitle(Canvas* canvas) {
  Image* title = kit::Image("Title", canvas, {0, 330}, {1100, 200});
  title->SetSprite(kit::MakeSprite(220, 40, Stripes));
  title->imageType = Image::Type::Filled;
  title->fillMethod = Image::FillMethod::Horizontal;
  // The title spans x -550 to 550. The glint is 60 wide and travels from -600 to 600, so it starts
  // and ends entirely outside the title.
  Image* glint = kit::Image("Glint", canvas, {-600, 330}, {60, 240}, {1, 1, 1, 0.8f});
  auto* display = title->gameObject()->AddComponent<game::TitleDisplay>();
  display->title = title;
  display->effect = glint->gameObject();
  // Has no image; it only marks where the glint's path ends.
  display->movePos = kit::Rect("GlintEnd", canvas, {600, 330}, {10, 10});
  return display;
}

void BuildMusicSwitch(Canvas* canvas) {
  Button* button = kit::Button("Music", canvas, {820, 430}, {120, 120});
  auto* music = button->gameObject()->AddComponent<game::MusicBtnScript>();
  music->btn = button;
  // Yields a plain disc in the given colour when the picture is missing, so both states stay
  // distinguishable.
  const auto picture = [](const char* name, Color32 disc) {
    auto sprite = art::Picture(name, {120, 120});
    return sprite ? sprite : kit::DiscSprite(disc);
  };
  music->openSprite = picture("ui/sounds_music_on", {90, 200, 110, 255});
  music->closeSprite = picture("ui/sounds_music_off", {120, 120, 120, 255});
  button->GetComponent<Image>()->SetSprite(music->openSprite);
  kit::Text("Label", button, "Music", {0, -90}, {200, 50}, 28);
}

}  // namespace

void BuildSoundsDemo() {
  AddClips();
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  GameObject::Create("Music")->AddComponent<game::PlayBGMusic>()->BGMusic = "bgm";
  Canvas* canvas = kit::ScreenCanvas("Canvas");
  kit::Stretch("Background", canvas)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor({0.16f, 0.19f, 0.26f, 1});
  kit::Text("Caption", canvas, "Tap a pad to hear its sound", {0, 190}, {900, 70}, 44);

  auto* demo = canvas->gameObject()->AddComponent<SoundsDemo>();
  demo->title = BuildTitle(canvas);
  // A rect of no size at the canvas centre, which makes the star positions in Spark offsets from
  // the centre.
  demo->sparks = kit::Rect("Sparks", canvas, {0, 0}, {0, 0});
  BuildMusicSwitch(canvas);

  // Centres the row for any number of pads. Seven give -250 x 6 / 2 = -750, so the centres run
  // from -750 to 750 with gaps of 30. An eighth would move the first pad to -875 and its left edge
  // to -985, past the canvas edge at -960.
  const float step = 250, first = -step * (kFixedSounds.size() - 1) / 2;
  for (std::size_t i = 0; i < kFixedSounds.size(); ++i) {
    // A pad with a press relay and no button: the sound comes on the press.
    Image* pad = ButtonFace(
        kit::Image("Sound" + std::to_string(i), canvas, {first + step * i, -250}, {220, 90}),
        {0.85f, 0.9f, 1, 1});
    kit::Text("Label", pad, kFixedSounds[i], {0, 0}, {220, 90}, 34, {0.1f, 0.1f, 0.15f, 1});
    pad->gameObject()->AddComponent<game::PointerDown>();
    pad->gameObject()->AddComponent<game::MyButtonSound>()->soundName = kFixedSounds[i];
  }
  LabelledButton("Replay", canvas, "Replay", {-200, -420}, {260, 90})
      ->onClick.AddSceneListener(demo, "Replay");
  LabelledButton("Spark", canvas, "Spark", {200, -420}, {260, 90})
      ->onClick.AddSceneListener(demo, "Spark");
}

}  // namespace content

CONTENT_SCENE("Sounds", content::order::kDemo, content::BuildSoundsDemo);
