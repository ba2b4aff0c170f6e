#include "content/checks/presentation/screens/story_check.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screens/story_dialogue.h"
#include "presentation/screens/story_shows.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(StoryCheckReport, METHOD(StoryEnded))

void StoryCheckReport::StoryEnded() { Log::Info(kStoryEnded); }

namespace {

constexpr Color kInk{0.12f, 0.14f, 0.22f, 1};

// A child standing: a round head with two eyes over a shirt of `shirt` and dark legs.
std::shared_ptr<Sprite> ChildPicture(Color32 shirt) {
  return kit::MakeSprite(48, 72, [shirt](int x, int y, int, int) {
    const float hx = x + 0.5f - 24, hy = y + 0.5f - 56;
    const float ex = std::abs(hx) - 6, ey = hy - 2;
    if (ex * ex + ey * ey <= 4) return Color32{50, 40, 40, 255};       // eyes
    if (hx * hx + hy * hy <= 170) return Color32{250, 215, 180, 255};  // head
    if (y >= 24 && y < 42 && x >= 9 && x < 39) return shirt;
    if (y < 24 && ((x >= 14 && x < 22) || (x >= 26 && x < 34))) return Color32{60, 60, 90, 255};
    return Color32{0, 0, 0, 0};
  });
}

// A box of one colour with rounded corners, drawn at a quarter of `size`.
std::shared_ptr<Sprite> BoxPicture(Color32 colour, Vector2 size) {
  const int w = static_cast<int>(size.x / 4), h = static_cast<int>(size.y / 4);
  return kit::MakeSprite(w, h, [colour](int x, int y, int w, int h) {
    constexpr float r = 10;
    const float cx = std::max({r - (x + 0.5f), (x + 0.5f) - (w - r), 0.0f});
    const float cy = std::max({r - (y + 0.5f), (y + 0.5f) - (h - r), 0.0f});
    return cx * cx + cy * cy <= r * r ? colour : Color32{0, 0, 0, 0};
  });
}

// A bubble's tail: a triangle wide at the top, its tip at the bottom left (bottom right when
// `right`).
std::shared_ptr<Sprite> TailPicture(bool right) {
  return kit::MakeSprite(24, 24, [right](int x, int y, int w, int) {
    const int across = right ? w - 1 - x : x;  // 0 on the tip's side
    return across <= y ? kStoryBubbleColour : Color32{0, 0, 0, 0};
  });
}

// Sky over grass.
std::shared_ptr<Sprite> SkyPicture() {
  return kit::MakeSprite(8, 16, [](int, int y, int, int) {
    return y < 5 ? Color32{110, 190, 90, 255} : Color32{150, 205, 245, 255};
  });
}

// What each slide shows on its colour, around its centre (rows from the bottom, 140 x 66):
// a car, a sun with rays, a food truck.
Color32 SlideMotif(int slide, int x, int y, Color32 ground) {
  const float px = x + 0.5f - 70, py = y + 0.5f - 33;
  const Color32 white{255, 255, 255, 255}, dark{50, 50, 60, 255};
  if (slide == 1) {
    const float d = std::sqrt(px * px + py * py);
    if (d <= 14) return white;
    const float a = std::atan2(py, px) * 8 / 3.14159265f;  // eight rays
    if (d > 18 && d < 26 && std::abs(a - std::round(a)) < 0.18f) return white;
    return ground;
  }
  const float wheel = 5;
  for (float wx : {-16.0f, 16.0f}) {
    const float dx = px - wx, dy = py + 14;
    if (dx * dx + dy * dy <= wheel * wheel) return dark;
  }
  if (slide == 0) {
    if (std::abs(px) <= 28 && py >= -14 && py <= -2) return {60, 110, 220, 255};  // body
    if (std::abs(px) <= 14 && py > -2 && py <= 10) return {60, 110, 220, 255};    // cabin
    return ground;
  }
  if (px >= -28 && px <= 12 && py >= -14 && py <= 16) return white;             // box
  if (px > 12 && px <= 28 && py >= -14 && py <= 4) return {240, 140, 60, 255};  // cab
  return ground;
}

// A slide's rounded card with its motif, or only its ground when `plain` (the game's picture
// stands on it then).
std::shared_ptr<Sprite> SlidePicture(int slide, bool plain) {
  const Color32 ground = kStorySlideColours[slide];
  return kit::MakeSprite(140, 66, [slide, ground, plain](int x, int y, int w, int h) {
    constexpr float r = 8;
    const float cx = std::max({r - (x + 0.5f), (x + 0.5f) - (w - r), 0.0f});
    const float cy = std::max({r - (y + 0.5f), (y + 0.5f) - (h - r), 0.0f});
    if (cx * cx + cy * cy > r * r) return Color32{0, 0, 0, 0};
    return plain ? ground : SlideMotif(slide, x, y, ground);
  });
}

// What each slide shows: the car to wash, the sun, the lunch.
constexpr const char* kSlideArt[] = {"cars/car1_icon", "ui/check_sun", "food/burger"};
constexpr Vector2 kSlideArtSize[] = {{700, 420}, {420, 420}, {420, 420}};

// A comic page: four framed panels above a free band for the text panel, each with a disc of
// its own colour.
std::shared_ptr<Sprite> ComicPicture() {
  return kit::MakeSprite(192, 108, [](int x, int y, int, int) {
    const Color32 page{40, 40, 50, 255};
    constexpr int kBand = 24;  // the text panel's band at the bottom
    if (y < kBand) return page;
    const int row = (y - kBand) / 42, column = x / 96;
    const int lx = x % 96, ly = (y - kBand) % 42;
    if (lx < 4 || lx > 91 || ly < 3 || ly > 38) return page;
    const Color32 discs[] = {
        {230, 90, 80, 255}, {250, 200, 60, 255}, {90, 170, 240, 255}, {120, 200, 110, 255}};
    const float dx = lx - 47.5f, dy = ly - 20.5f;
    if (dx * dx + dy * dy <= 144) return discs[row * 2 + column];
    return Color32{245, 240, 230, 255};
  });
}

RectTransform* Panel(const std::string& name, Component* parent) {
  return kit::Rect(name, parent, {0, 0}, {1920, 1080});
}

// A bubble with its tail towards the speaker below it (on the left or the right).

// A child of the story: the game's person in body and head, or `placeholder` with no pictures.
void Person(const std::string& name, Component* panel, Vector2 at,
            std::shared_ptr<Sprite> placeholder, const char* body, const char* head) {
  if (art::Svg(body).empty() || art::Svg(head).empty()) {
    demo::Backdrop(name, panel, at, kStoryCharSize, std::move(placeholder));
    return;
  }
  RectTransform* person = kit::Rect(name, panel, at, kStoryCharSize);
  art::Show(
      demo::Backdrop("Body", person, {0, -60}, {kStoryCharSize.x * 0.8f, 330}, Color::white()),
      body);
  art::Show(demo::Backdrop("Head", person, {0, 95}, {170, 170}, Color::white()), head);
}

void Bubble(RectTransform* panel, const std::string& name, Vector2 at, bool speakerRight) {
  Image* bubble = demo::Backdrop(name, panel, at, kStoryBubbleSize,
                                 BoxPicture(kStoryBubbleColour, kStoryBubbleSize));
  const float side = speakerRight ? 1 : -1;
  demo::Backdrop("Tail", bubble, {side * 200, -kStoryBubbleSize.y / 2 - 40}, {80, 80},
                 TailPicture(speakerRight));
  kit::Text("Label", bubble, "", {0, 0}, kStoryBubbleSize - Vector2{60, 40}, 52, kInk);
}

game::PlotDialogueDisplayCreater* BuildDialogue(Canvas* canvas) {
  RectTransform* panel = Panel("Dialogue", canvas);
  demo::Backdrop("BG", panel, {0, 0}, {1920, 1080}, SkyPicture());
  Person("Char1", panel, kStoryChar1, ChildPicture({240, 140, 50, 255}), "people/customer_body",
         "people/customer_head_happy");
  Person("Char2", panel, kStoryChar2, ChildPicture({150, 90, 210, 255}), "people/owner1_body",
         "people/owner1_head");
  Bubble(panel, "Txt1", kStoryBubbleLeft, false);
  Bubble(panel, "Txt2", kStoryBubbleRight, true);
  Bubble(panel, "Txt3", kStoryBubbleLeft, false);
  auto* plot = panel->gameObject()->AddComponent<game::PlotDialogueDisplayCreater>();
  plot->EditorInit();
  plot->InitText({"Look, our car is dirty!", "Let's wash it, then eat!", "Yes! Let's go!"});
  auto* start = panel->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(panel->gameObject(), "Play", "", {});
  start->delayTime = 0.5f;
  return plot;
}

game::SlideProjector* BuildProjector(Canvas* canvas) {
  RectTransform* view = Panel("Projector", canvas);
  demo::FadingView(view->gameObject());
  demo::Backdrop("Screen", view, {0, 0}, {1920, 1080}, Color{0.1f, 0.1f, 0.13f, 1});
  RectTransform* strip = kit::Rect("Strip", view, {0, 0}, {1920, 1080});
  for (int i = 0; i < 3; ++i) {
    RectTransform* slide = kit::Rect("Slide" + std::to_string(i), strip, {0, 0}, {1920, 1080});
    const bool drawn = !art::Svg(kSlideArt[i]).empty();
    Image* card =
        demo::Backdrop("Picture", slide, kStorySlide, kStorySlideSize, SlidePicture(i, drawn));
    if (drawn) demo::Art("Art", card, {0, 0}, kSlideArtSize[i], kSlideArt[i]);
  }
  Text* caption = kit::Text("Caption", view, "", kStoryCaption, {1600, 110}, 64);
  caption->alignment = TextAnchor::MiddleLeft;  // typed from the left, not growing from the centre

  auto* projector = view->gameObject()->AddComponent<game::SlideProjector>();
  projector->content = strip;
  projector->texts.assign(std::begin(kStoryCaptions), std::end(kStoryCaptions));
  projector->durationTimes.assign(std::begin(kStorySlideTimes), std::end(kStorySlideTimes));
  projector->messageTxt = caption;
  projector->Init();
  return projector;
}

game::ComicShow* BuildComic(Canvas* canvas) {
  RectTransform* panel = Panel("Comic", canvas);
  demo::Backdrop("Picture", panel, {0, 0}, {1920, 1080}, ComicPicture());
  Image* text = demo::Backdrop("WenZi", panel, kStoryComicText, kStoryComicTextSize,
                               BoxPicture(kStoryComicTextColour, kStoryComicTextSize));
  kit::Text("Label", text, "And they all had lunch. The end!", {0, 0},
            kStoryComicTextSize - Vector2{60, 40}, 60, kInk);
  auto* comic = panel->gameObject()->AddComponent<game::ComicShow>();
  comic->wenZiView = text->transform();
  comic->EditorInit();
  return comic;
}

}  // namespace

void BuildStoryCheck() {
  Canvas* canvas = demo::Stage();
  game::PlotDialogueDisplayCreater* dialogue = BuildDialogue(canvas);
  game::SlideProjector* projector = BuildProjector(canvas);
  game::ComicShow* comic = BuildComic(canvas);
  auto* report = GameObject::Create("Report")->AddComponent<StoryCheckReport>();
  dialogue->finMsg = game::MyMessage(projector->gameObject(), "Play", "", {});
  projector->finMsg = game::MyMessage(comic->gameObject(), "Play", "", {});
  comic->finMsg = game::MyMessage(report->gameObject(), "StoryEnded", "", {});
}

}  // namespace content

CONTENT_SCENE("StoryCheck", content::order::kDemo, content::BuildStoryCheck);
