// The check scene "ReactionCheck" of the box, food and display drop reactions. Above: a toy and
// a toy box (`Item2BoxAnim`: the toy glides in and settles at the bottom, the lid goes), a cup
// and a bowl (`ItemChangeBoxAnim`: the cup is held over the bowl, the milk pours in, cereal
// appears with the small-success particles). Below: a biscuit and a mouth (`EatAnim`, eaten and
// gone: "吃东西") and a sticker and a hidden picture (`ItemDrag2DIsplay`: the sticker turns into
// the picture). Each item's detector lists its one target; the guide and the particle manager are
// the game's own.
//
//   bash scripts/run.sh --scene ReactionCheck --headless --frames 430
//     --input tests/data/scripts/reaction_check.input --screenshot 188:pour.png
//     --screenshot 420:end.png
#pragma once

#include "platform/base/math.h"

namespace content {

// Canvas units (the screen point is + (960, 540)).
inline constexpr platform::Vector2 kReactionToy{-750, 250};
inline constexpr platform::Vector2 kReactionBox{-350, 250};
inline constexpr platform::Vector2 kReactionBoxBottom{-350, 210};  // where the toy settles
inline constexpr platform::Vector2 kReactionLid{-350, 360};
inline constexpr platform::Vector2 kReactionCup{150, 250};
inline constexpr platform::Vector2 kReactionBowl{550, 250};
inline constexpr platform::Vector2 kReactionCupSlot{490, 370};  // the cup held over the bowl
inline constexpr platform::Vector2 kReactionMilkShadow{550, 250};
inline constexpr platform::Vector2 kReactionBiscuit{-750, -200};
inline constexpr platform::Vector2 kReactionMouth{-350, -200};
inline constexpr platform::Vector2 kReactionSticker{150, -200};
inline constexpr platform::Vector2 kReactionPicture{550, -200};

}  // namespace content
