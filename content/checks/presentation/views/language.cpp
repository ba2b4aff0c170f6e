/*
 * Builds the "Language" scene out of pieces that carry both languages. While the scene is built,
 * most pieces get a localisation component holding a Chinese and an English version, or a text
 * whose content is a table key. The small builders above the scene function make the parts, and
 * the language panel comes last, its view and its two buttons handed to one pack component on the
 * canvas. The dialogue is the exception: it is read from its table once, during the build.
 */
#include "content/checks/presentation/views/language.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/data/read_csv.h"
#include "foundation/language/language_buttons.h"
#include "foundation/language/localization_items.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"

namespace content {

using namespace platform;

namespace {

constexpr Color kInk{0.1f, 0.1f, 0.15f, 1};
// The badge and the flag share these two colours, so red stands for Chinese and blue for English
// in both.
constexpr Color32 kRed{220, 60, 60, 255}, kBlue{60, 100, 220, 255};

// A text whose content is a key of the translation table.
Text* TableText(const std::string& name, Component* parent, const std::string& key, Vector2 pos,
                Vector2 size, int fontSize, Color color = Color::white()) {
  // The component added below is given no key of its own, so this initial text is the only place
  // where the key is set. Passing a display string instead would lose the link to the table.
  Text* text = kit::Text(name, parent, key, pos, size, fontSize, color);
  text->gameObject()->AddComponent<game::MyLocalizationTextItem2>();
  return text;
}

Button* LabelledButton(const std::string& name, Component* parent, const std::string& label,
                       Vector2 pos, Vector2 size = {260, 100}) {
  // The label takes the button's full size, so a caller with a smaller button, such as the 90 x 90
  // close button, needs a text that fits at font size 40.
  Button* button = kit::Button(name, parent, pos, size, {0.95f, 0.95f, 0.9f, 1});
  demo::ButtonFace(button->GetComponent<Image>(), {0.95f, 0.95f, 0.9f, 1});
  kit::Text("Label", button, label, {0, 0}, size, 40, kInk);
  return button;
}

// A disc with a letter on it, for the badge.
GameObject* Badge(const std::string& name, Component* parent, Color32 color, const char* letter) {
  Image* disc = kit::Image(name, parent, {0, 0}, {140, 140});
  disc->SetSprite(kit::DiscSprite(color, 64));
  // Turns 0-255 channels into 0-1 floats: the red of kRed, 220, becomes about 0.86. The divisor
  // has to be a float, since integer division would give 0 for every channel below 255.
  demo::ButtonFace(disc, {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1}, true);
  kit::Text("Letter", disc, letter, {0, 0}, {140, 140}, 56);
  return disc->gameObject();
}

void BuildLanguagePanel(Canvas* canvas) {
  Button* open =
      kit::Button("ButtonLanguage", canvas, {0, -400}, {320, 100}, {0.95f, 0.8f, 0.3f, 1});
  demo::ButtonFace(open->GetComponent<Image>(), {0.95f, 0.8f, 0.3f, 1});
  TableText("Label", open, "语言", {0, 0}, {300, 100}, 44, kInk);

  Image* panel = kit::Image("LanguagePanel", canvas, {0, -80}, {900, 420}, {0.2f, 0.25f, 0.35f, 1});
  auto* chinese = LabelledButton("ButtonChinese", panel, "中文", {-200, 0})
                      ->gameObject()
                      ->AddComponent<game::MyChangeLanguageButton>();
  chinese->languageType = game::MyLanguageType::Chinese;
  auto* english = LabelledButton("ButtonEnglish", panel, "English", {200, 0})
                      ->gameObject()
                      ->AddComponent<game::MyChangeLanguageButton>();
  english->languageType = game::MyLanguageType::English;
  // The panel is 900 x 420, so its edges lie 450 and 210 from its centre. This button reaches 435
  // and 195, which leaves 15 to the top and right edges.
  Button* close = LabelledButton("ButtonClose", panel, "X", {390, 150}, {90, 90});

  // The pack sits on the canvas, outside the panel it shows and hides, and so does the button that
  // opens the panel.
  auto* pack = canvas->gameObject()->AddComponent<game::MyLanguageSelectPack>();
  pack->view = panel->gameObject();
  pack->showBtn = open;
  pack->closeBtn = close;
}

}  // namespace

void BuildLanguageDemo() {
  Canvas* canvas = demo::Stage();

  TableText("Title", canvas, "对话", {0, 440}, {900, 110}, 72);
  // Starts empty: both wordings and their font sizes are held by the item added to it.
  Text* subtitle = kit::Text("Subtitle", canvas, "", {0, 340}, {600, 70}, 40);
  auto* level = subtitle->gameObject()->AddComponent<game::MyLocalizationTextItem>();
  level->chineseValue = "第一关";
  level->englishValue = "Level 1";
  level->chineseFontSize = 44;
  level->englishFontSize = 38;

  // Both discs are children of this holder at its centre, so they occupy the same spot and the
  // item has to show just one of them.
  auto* badge = kit::Rect("Badge", canvas, {760, 400}, {140, 140})
                    ->gameObject()
                    ->AddComponent<game::MyLocalizationGOItem>();
  badge->chineseGO = Badge("BadgeChinese", badge, kRed, "中");
  badge->englishGO = Badge("BadgeEnglish", badge, kBlue, "EN");

  Image* flag = kit::Image("Flag", canvas, {-760, 400}, {180, 120});
  auto* flagItem = flag->gameObject()->AddComponent<game::MyLocalizationImageItem>();
  flagItem->chineseImg = kit::SolidSprite(kRed);
  flagItem->englishImg = kit::SolidSprite(kBlue);

  Image* box = kit::Image("DialogueBox", canvas, {0, 60}, {1500, 440}, {0.93f, 0.92f, 0.86f, 1});
  // Read with index 0, the first level, while the scene is built. Nothing on this text follows the
  // language later, so a change shows only once the scene is built again.
  Text* dialogue = kit::Text("Dialogue", box, game::MyReadCSV::GetDuiHuaWithFormat(0), {0, 0},
                             {1420, 400}, 36, kInk);
  dialogue->alignment = TextAnchor::MiddleLeft;

  BuildLanguagePanel(canvas);
}

}  // namespace content

CONTENT_SCENE("Language", content::order::kDemo, content::BuildLanguageDemo);
