// The list template "SampleScrollViewEmpty" (300 x 700): a scroll rect scrolling vertically with
// a clipping viewport, a content growing downwards from the top (a vertical layout group of
// centred cells 10 apart, sized by a fitter), a vertical scrollbar at its right edge, a canvas
// group and a `SampleScrollView`.
#include <string>

#include "content/scenes.h"
#include "interaction/lists/sample_scroll_view_creator.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/content_size_fitter.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/scene_kit.h"
#include "presentation/lists/sample_scroll_view.h"

namespace content {
namespace {

using namespace platform;

constexpr Vector2 kSize{300, 700};

GameObject* BuildSampleScrollViewEmpty() {
  Image* back = kit::Image("SampleScrollViewEmpty", nullptr, {0, 0}, kSize, {0.2f, 0.2f, 0.25f, 1});
  auto* list = back->gameObject()->AddComponent<ScrollRect>();
  list->horizontal = false;
  RectTransform* view = kit::Stretch("Viewport", back);
  view->gameObject()->AddComponent<RectMask2D>();
  list->viewport = view;
  RectTransform* content = kit::Rect("Content", view);
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, kSize.y});
  content->SetAnchoredPosition({0, 0});
  auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10;
  column->childAlignment = TextAnchor::UpperCenter;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  list->content = content;

  Image* track =
      kit::Image("Scrollbar", back, {kSize.x / 2 + 15, 0}, {20, kSize.y}, {0.35f, 0.35f, 0.4f, 1});
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  Image* handle = kit::Image("Handle", track, {0, 0}, {20, 100}, {0.85f, 0.85f, 0.9f, 1});
  bar->handleRect = handle->rectTransform();
  list->verticalScrollbar = bar;

  back->gameObject()->AddComponent<CanvasGroup>();
  back->gameObject()->AddComponent<game::SampleScrollView>();
  return back->gameObject();
}

}  // namespace
}  // namespace content

CONTENT_TEMPLATE(std::string(game::SampleScrollViewCreater::kTemplate),
                 content::BuildSampleScrollViewEmpty);
