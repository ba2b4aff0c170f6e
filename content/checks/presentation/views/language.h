// The language demo: one scene ("Language") showing the localised items, the translation table
// and the data tables in Chinese or English, to try by hand (`bash scripts/run.sh --scene
// Language`) and for its test (tests/content/language_demo_test.cpp).
//
// On a 1920 x 1080 canvas, all following the stored language:
//   Title       the table text of the key "对话" (Dialogue), best fit
//   Subtitle    a text item: "第一关" / "Level 1", each with its own font size
//   Badge       an object item: a red "中" disc or a blue "EN" disc
//   Flag        an image item: red or blue
//   Dialogue    level 1 of the dialogue table ("ConstData/duihua" or its "_eng" variant)
//   Language    a button (table text "语言") opening the language panel, which holds the
//               buttons "中文" and "English" (store the language and reload the scene through
//               the scene loader) and "X" (closes the panel)
// With no language stored, the panel's first frame stores the system language.
#pragma once

namespace content {

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildLanguageDemo();

}  // namespace content
