#include "content/checks/dressup/make_up_then_dress_up.h"

#include <string>

#include "content/kits/dressup/dress_up_kit.h"
#include "content/kits/interaction/colouring_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "dressup/dress_up_buttons.h"
#include "dressup/dress_up_entity.h"
#include "dressup/dress_up_system_create3.h"
#include "dressup/make_up_visit.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screens/transitions.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(MakeUpVisitFlow, METHOD(Done))

void MakeUpVisitFlow::Start() {
  if (face) face->Play();
  if (visit) visit->Play();
}

void MakeUpVisitFlow::Done() { Log::Info(kVisitDone); }

namespace {

// The face picture with its skin in `skin`: unpainted (the light skin) or a brush's paint.
std::shared_ptr<Sprite> FaceIn(Color32 skin) {
  return Sprite::Create(dressup::PixelPicture("salon/face", kVisitFace, kVisitFace, skin));
}

// The model, its figure raised so that its head is where the face canvas sits; the canvas is
// its head, so the figure's own face is left out.
game::DressUpSystemCreate3* Model(Component* canvas, const char* name) {
  game::DressUpSystemCreate3* model = dressup::BuildModel(canvas, kVisitModelAt);
  model->gameObject()->SetName(name);
  if (Transform* body = model->transform()->Find("Body")) {
    RectOf(body->gameObject())->SetAnchoredPosition({0, kVisitHeadY - dressup::kHeadLayer.at.y});
    for (const char* part : {"Head", "Eyes"})
      if (Transform* face = body->Find(part)) face->gameObject()->SetActive(false);
  }
  return model;
}

void ItemButtons(game::DressUpSystemCreate3* model, const std::string& type, const char* first,
                 Vector2 firstAt, const char* second, Vector2 secondAt) {
  for (const auto& [item, at] : {std::pair{first, firstAt}, std::pair{second, secondAt}}) {
    Button* button = dressup::ItemButton(model, type, item, at - kVisitModelAt);
    button->gameObject()->AddComponent<game::DressUpClass2BtnClick>()->modelManager =
        model->gameObject();
  }
}

void FinishButton(game::DressUpSystemCreate3* model) {
  model->finishBtn =
      dressup::SalonButton("Finish", model, "Finish", kVisitFinishButton - kVisitModelAt,
                           {260, 110}, {0.36f, 0.77f, 0.29f, 1})
          ->transform();
}

// The make-up model opens each of its tools through a scroll-list proxy (a sideways drag scrolls
// the list, an upward pull takes the tool out), so the brush lies in a sideways list of one: its
// tray is the view, a rect of the tray's size the content.
void InList(game::DragItem* brush) {
  auto* tray = static_cast<RectTransform*>(brush->transform()->parent());
  RectTransform* content = kit::Rect("BrushList", tray, {0, 0}, tray->sizeDelta());
  brush->transform()->SetParent(content);
  auto* list = tray->gameObject()->AddComponent<ScrollRect>();
  list->vertical = false;
  list->viewport = tray;
  list->content = content;
}

// A rect "name" where the model's head is, drawn under its worn parents, so the hair lies over
// the face.
RectTransform* HeadPlace(const std::string& name, game::DressUpSystemCreate3* model, Vector2 size) {
  Transform* body = model->transform()->Find("Body");
  RectTransform* place = kit::Rect(name, body, dressup::kHeadLayer.at, size);
  place->SetSiblingIndex(2);  // after the figure's own head and eyes
  return place;
}

// The head "Tou" of the make-up model with the face canvas "yanying" and its brush.
game::ImageChange3* Face(game::DressUpSystemCreate3* model, Transform*& head) {
  const Vector2 size{float(kVisitFace), float(kVisitFace)};  // the salon model's head
  RectTransform* tou = HeadPlace("Tou", model, size);
  head = tou;
  RectTransform* rect = kit::Rect("yanying", tou, {0, 0}, size);
  rect->gameObject()->AddComponent<BoxCollider2D>()->SetSize(size);
  rect->gameObject()->AddComponent<game::TriggerActivation>();
  auto* face = rect->gameObject()->AddComponent<game::ImageChange3>();
  face->width = face->height = kVisitFace;
  face->imageCanvas = kit::Image("Face", rect, {0, 0}, size);
  face->imageCanvas->SetSprite(FaceIn(kVisitSkin));
  face->imageCanvas->raycastTarget = false;
  face->brushNameArray = {"red", "blue"};
  face->brushSpriteArray = {FaceIn(kVisitRed), FaceIn({60, 90, 230, 255})};
  face->SetSaveKey("yanying");
  model->brushChangeList.push_back(face);

  game::DragItem* brush =
      BuildColouringBrush(model, kVisitBrushHome - kVisitModelAt, 90, "crafts/paintbrush");
  InList(brush);
  brush->gameObject()->AddComponent<game::DressUpUseToolAnim>()->item = brush->transform();
  face->dragItem = brush;
  return face;
}

}  // namespace

void BuildMakeUpThenDressUp() {
  Canvas* canvas = demo::Stage();
  dressup::Backdrop(canvas);
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Paint the face, then choose a hair", {0, 480}, {1800, 80}, 48,
            dressup::kInk);

  game::DressUpSystemCreate3* makeUp = Model(canvas, "MakeUp");
  Transform* head = nullptr;
  game::ImageChange3* face = Face(makeUp, head);
  ItemButtons(makeUp, "yanying", "red", kVisitRedButton, "blue", kVisitBlueButton);
  FinishButton(makeUp);

  game::DressUpSystemCreate3* dressUp = Model(canvas, "DressUp");
  RectTransform* slot = HeadPlace("TouSlot", dressUp, {10, 10});
  ItemButtons(dressUp, "Hair", "h1", kVisitH1Button, "h2", kVisitH2Button);
  FinishButton(dressUp);

  auto* visit = kit::Rect("Visit", canvas)
                    ->gameObject()
                    ->AddComponent<game::HuaZhuangAndHuanZhuangGameManager>();
  visit->huaZhuang = makeUp;
  visit->huanZhuang = dressUp;
  visit->tou = head;
  visit->touSlot = slot;
  kit::Rect("BlackView", canvas)->gameObject()->AddComponent<game::BlackViewTransition>();

  auto* flow = canvas->gameObject()->AddComponent<MakeUpVisitFlow>();
  flow->face = face;
  flow->visit = visit;
  visit->finEvent.AddSceneListener(flow, "Done");
}

}  // namespace content

CONTENT_SCENE("MakeUpThenDressUp", content::order::kDemo, content::BuildMakeUpThenDressUp);
