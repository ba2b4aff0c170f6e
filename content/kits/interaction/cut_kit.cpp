/*
 * Builds the pieces of a cutting step: a plate with evenly spaced dots, a ring marker, and a
 * machine with a moving blade and sparks. Each builder creates its objects under the given parent
 * and fills in the fields of the components it adds. The line and the marker are returned for the
 * caller to connect, while the machine is simply left in the tree.
 */
#include "content/kits/interaction/cut_kit.h"

#include <cmath>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/particles.h"
#include "interaction/canvas/dotted_line_cut.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::cut_check {

using namespace platform;

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};

// A quick one-off shower of sparks under the blade, played at each swish.
ParticleSystem* Sparks(const std::string& name, Component* parent, Color colour) {
  // The machine's body is 80 high, so its lower edge is at -40 and the sparks start 5 units below
  // it.
  RectTransform* root = kit::Rect(name, parent, {0, -45}, {10, 10});
  auto* system = root->gameObject()->AddComponent<ParticleSystem>();
  particles::StarBurst(*system, 10, {Color32::From(colour), kWhite}, 320, 18, 0.45f, false);
  particles::OnItsCanvas(*system);
  return system;
}

}  // namespace

std::shared_ptr<Sprite> RingSprite(int size) {
  return kit::MakeSprite(size, size, [](int x, int y, int w, int) {
    // From 0.78 to 1 of the radius, its edges smooth.
    const float c = (w - 1) / 2.0f, centre = w / 2.0f;
    // The middle radius 0.89 and width 0.22 give the band 0.78 to 1. At 48 pixels c is 23.5, so
    // the ring runs from about 18.3 to 23.5, leaving half a pixel inside the sprite for the smooth
    // edge.
    const float d = kit::RingDistance({x + 0.5f, y + 0.5f}, {centre, centre}, 0.89f * c, 0.22f * c);
    return kit::Covered(kWhite, kit::EdgeAlpha(d));
  });
}

game::DrawDottedLine* BuildDottedLine(const std::string& name, Component* parent, int dots,
                                      Vector2 at) {
  // Spans the first dot's cell to the last one's, each cell being 60 wide: five dots give 300 * 4
  // + 60 = 1260. Needs at least one dot, as none would make the width negative.
  const float width = kDotStep * static_cast<float>(dots - 1) + 60;
  kit::Image(name + "Plate", parent, at, {width + 160, 120}, {0.55f, 0.58f, 0.62f, 1})
      ->raycastTarget = false;
  RectTransform* pack = kit::Rect(name + "Dots", parent, at, {width, 60});
  auto* layout = pack->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // Spacing is the gap between cells, not between centres: 240 plus a 60-wide cell gives the 300
  // step. Five cells and four gaps fill the 1260 exactly.
  layout->spacing = kDotStep - 60;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  for (int i = 0; i < dots; ++i) {
    RectTransform* dot = kit::Rect("Dot" + std::to_string(i), pack, {0, 0}, {60, 60});
    Image* picture = kit::Image("Picture", dot, {0, 0}, {44, 44}, {0.15f, 0.15f, 0.2f, 1});
    picture->SetSprite(kit::DiscSprite(kWhite, 32));
    picture->raycastTarget = false;
    // The item is given the inner picture to display, not the cell that the layout group places.
    dot->gameObject()->AddComponent<game::DrawDottedLineItem>()->display = picture->transform();
  }
  // The line object is a sibling of the dots, not their parent, and reaches them through
  // pointPack.
  auto* line = kit::Rect(name, parent)->gameObject()->AddComponent<game::DrawDottedLine>();
  line->pointPack = pack;
  return line;
}

Image* BuildDotMarker(Component* parent) {
  Image* marker = kit::Image("Marker", parent, {0, 0}, {90, 90}, {1, 0.9f, 0.1f, 1});
  // The ring's pixels are white so that the image's yellow can tint them.
  marker->SetSprite(RingSprite(48));
  marker->raycastTarget = false;
  return marker;
}

void BuildCuttingMachine(Component* parent) {
  RectTransform* root = kit::Rect("CuttingMachine", parent, {0, 0}, {10, 10});
  auto* machine = root->gameObject()->AddComponent<game::QieGeJiCtrl>();
  Image* body = art::Show(kit::Image("Display", root, {0, 70}, {150, 80}, {0.95f, 0.5f, 0.15f, 1}),
                          "crafts/cutter");
  body->raycastTarget = false;
  // The blade under the body, its top over the body's lower edge so that it stays attached
  // while it is pressed down and lifted once per cut.
  RectTransform* stand = kit::Rect("Stand", body, {0, -50}, {20, 60});
  Image* blade = art::Show(kit::Image("Blade", stand, {0, 0}, {20, 60}, {0.2f, 0.2f, 0.25f, 1}),
                           "crafts/cutter_blade");
  blade->raycastTarget = false;
  // The skeleton sits on the stand and moves the child that its track names, so "Blade" here and
  // the image's name must stay the same.
  auto* skeleton = stand->gameObject()->AddComponent<SkeletonAnimation>();
  skeleton->defaultAnimation = "cut";
  // The blade goes down 18 units by 0.2 and is back by 0.5. At rest it reaches 20 units up behind
  // the body's edge (top at -20, edge at -40), so 2 units still overlap at the lowest point; a
  // deeper stroke would show a gap.
  skeleton->animations.push_back({"cut",
                                  0.5f,
                                  {{"Blade",
                                    {{0, {}, 0, {1, 1}, 1, Ease::InQuad},
                                     {0.2f, {0, -18}, 0, {1, 1}, 1, Ease::InOutSine},
                                     {0.5f}}}}});
  skeleton->loop = true;
  // The blade and the sparks are children of the body, so they go with it when it is moved or
  // switched off.
  machine->display = body->gameObject();
  machine->liZi = Sparks("Sparks", body, {1, 0.85f, 0.2f, 1});
}

}  // namespace content::cut_check
