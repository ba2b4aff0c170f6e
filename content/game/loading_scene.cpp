// The scene loader's content: its two templates and the loading scene. The check scenes
// "LoaderCheck" and "LoaderCheckB" (content/checks/foundation/loader_check.cpp) change between
// each other through it.
//
// A template is one screen canvas above everything (order 1000) carrying the loader:
//   LoadingScreen          shown while the loading scene is up (the scene shows it), hidden by
//     TongYong             the loader at the end of a change; holds the two pages:
//     YuanSheng            the common page, and the native-advert page with its count: the
//       AD, Pack (bar,     same night, the advert's frame (a sunny road until the host draws an
//       fill, percent),    advert over it), the bar and its percent, the wheel and the caption,
//       JiXuBtn (continue) and the continue button
//   FadeImage              full-screen black, last so it covers the pages
// The landscape one ("MySceneLoader_横屏") lays the native page out side by side, the portrait
// one ("MySceneLoader_竖屏") top to bottom.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/art_preload.h"
#include "content/game/backdrops.h"
#include "content/scenes.h"
#include "foundation/services/ad_pages.h"
#include "foundation/services/scene_loader.h"
#include "host/adverts/native_pages.h"
#include "platform/base/cpu_clock.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/tweens/tween_anims.h"

namespace content {

using namespace platform;

// Shows the scene loader's loading screen while its scene is up: the loading scene's part of a
// change (the loader hides the screen again once the change is done).
class ShowLoadingScreen : public Behaviour {
  COMPONENT(ShowLoadingScreen, Behaviour)

 protected:
  void Awake() override {
    game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
    if (loader && loader->LoadingScreen) loader->LoadingScreen->SetActive(true);
  }
};
REGISTER_COMPONENT(ShowLoadingScreen)

// Makes the pictures of the scene the loader goes to while this one shows (art_preload.h), a
// few milliseconds a frame, so the frame that builds that scene does not rasterise them, and
// copies them to the renderer, so its first frame does not. It copies the loader's own
// pictures first: a loading shows one of its pages, and the first loading that shows the other
// would otherwise copy that page's large backdrops in its first frame.
class PrepareNextScene : public Behaviour {
  COMPONENT(PrepareNextScene, Behaviour)

 protected:
  void Update() override {
    const game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
    if (!loader) return;
    // The screen's own few pictures first: the next loading's first frame needs them whatever
    // this one has time left for.
    const double start = ThreadCpuSeconds();
    if (!screenCopied_) screenCopied_ = CopyScreen(*loader, start);
    if (!done_ && !loader->targetScene.empty())
      done_ =
          art::preload::Prepare(loader->targetScene, kBudgetSeconds - (ThreadCpuSeconds() - start),
                                ThreadCpuSeconds, kCopyBudgetSeconds);
  }

 private:
  // True once every picture of the loader's screen is copied.
  bool CopyScreen(const game::MySceneLoader& loader, double start) {
    Renderer* renderer = World::Current().TryService<Renderer>();
    if (!renderer || !renderer->isOpen() || !loader.LoadingScreen) return true;
    if (screen_.empty())
      for (Image* image : loader.LoadingScreen->GetComponentsInChildren<Image>(true))
        if (image->sprite() && image->sprite()->sharedTexture())
          screen_.push_back(image->sprite()->sharedTexture());
    while (copied_ < screen_.size() && ThreadCpuSeconds() - start < kCopyBudgetSeconds)
      if (renderer->Upload(screen_[copied_], kCopyStep)) ++copied_;
    return copied_ >= screen_.size();
  }

  // A loading frame draws in about 3 ms at 1920 x 1080: with this it stays well inside 8 ms.
  static constexpr double kBudgetSeconds = 0.004;
  // Copies are spread thinner: a frame that copies is drawn anew.
  static constexpr double kCopyBudgetSeconds = 0.001;
  static constexpr std::int64_t kCopyStep = 256 * 1024;  // texels, under a millisecond
  bool done_ = false;
  bool screenCopied_ = false;
  std::vector<std::shared_ptr<Texture2D>> screen_;
  std::size_t copied_ = 0;
};
REGISTER_COMPONENT(PrepareNextScene)

namespace {

const Color kCommonPage = backdrop::kLoading.ToColor();
const Color kAdvert{0.55f, 0.55f, 0.58f, 1};  // the advert frame while it has no picture
const Color kBar{0.10f, 0.06f, 0.16f, 1};
const Color kFill{0.98f, 0.74f, 0.20f, 1};
const Color kCaption{0.93f, 0.94f, 0.9f, 1};

// The loading wheel: a picture turning calmly, taking no touches.
Image* Spinner(const std::string& name, Component* parent, Vector2 at, float size) {
  Image* spinner = art::Show(kit::Image(name, parent, at, {size, size}, kFill), "ui/spinner");
  spinner->raycastTarget = false;
  auto* spin = spinner->gameObject()->AddComponent<game::UIRotate>();
  spin->m_duration = 0.1f;
  spin->offsetZ = 18;  // a calm turn
  return spinner;
}

Image* Backdrop(const std::string& name, Component* parent, Color color) {
  Image* image = kit::Image(name, parent, {0, 0}, {0, 0}, color);
  image->rectTransform()->SetAnchors({0, 0}, {1, 1});
  return image;
}

// The common page's calm night: stars and a moon above, soft hills along the bottom edge
// (their picture keeps its shape: the sides go off a narrow screen, and the hills repeat to the
// sides of a wide one), and a wheel turning under the caption (unless `spinner` is off: the
// advert page turns its own). The page's own colour is the sky, so its corners stay the backdrop
// colour.
void CalmPage(Component* page, bool landscape, bool spinner = true) {
  Image* sky = art::Show(kit::Image("Sky", page, {0, landscape ? 300.f : 640.f}, {1600, 360}),
                         "ui/loading_sky");
  sky->raycastTarget = false;
  Image* hills = art::Show(kit::Image("Hills", page, {0, 0}, {1920, 420}), "ui/loading_hills");
  hills->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  hills->rectTransform()->SetPivot({0.5f, 0});
  hills->rectTransform()->SetAnchoredPosition({0, 0});
  hills->raycastTarget = false;
  backdrop::DrawOut(hills);  // on to the sides of a wide screen
  if (spinner) Spinner("Spinner", page, {0, -150}, 130);
}

GameObject* BuildLoader(const std::string& name, bool landscape) {
  const Vector2 reference = landscape ? Vector2{1920, 1080} : Vector2{1080, 1920};
  Canvas* canvas = kit::ScreenCanvas(name, reference, 1000);
  auto* loader = canvas->gameObject()->AddComponent<game::MySceneLoader>();

  RectTransform* screen = kit::Stretch("LoadingScreen", canvas);
  loader->LoadingScreen = screen->gameObject();

  Image* common = Backdrop("TongYong", screen, kCommonPage);
  CalmPage(common, landscape);
  kit::Text("Caption", common, "加载中 Loading...", {0, 0}, {900, 120}, 64);
  loader->tongYong = common->gameObject();

  // The advert page wears the common page's night: the host draws its advert in the frame, and
  // with none to show the frame's own sunny picture stays, the bar counting beside it.
  Image* native = Backdrop("YuanSheng", screen, kCommonPage);
  CalmPage(native, landscape, false);
  native->gameObject()->SetActive(false);
  loader->yuanSheng = native->gameObject();
  auto* anim = native->gameObject()->AddComponent<game::NativeADLoadAnim>();
  const Vector2 adPos = landscape ? Vector2{-380, 40} : Vector2{0, 300};
  art::Show(kit::Image("AD", native, adPos, {900, 620}, kAdvert), "ui/advert_frame")
      ->raycastTarget = false;

  const Vector2 barPos = landscape ? Vector2{560, 40} : Vector2{0, -300};
  RectTransform* pack = kit::Rect("Pack", native, barPos, {640, 160});
  anim->displayPack = pack->gameObject();
  anim->di = art::Show(kit::Image("Di", pack, {0, -30}, {600, 41}, kBar), "start/loading_track");
  anim->di->SetColor(kBar);
  Image* fill = kit::Image("Fill", pack, {0, -30}, {580, 29}, kFill);
  art::Show(fill, "start/loading_fill")->SetColor(kFill);
  fill->imageType = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  anim->fill = fill;
  anim->text = kit::Text("Percent", pack, "0", {0, 40}, {300, 70}, 48, kCaption);
  const Vector2 captionPos = barPos + Vector2{0, 160};
  anim->loading = Spinner("Loading", native, captionPos + Vector2{-200, 0}, 72);
  anim->loadingTxt = kit::Text("LoadingTxt", native, "加载中 Loading...",
                               captionPos + Vector2{50, 0}, {440, 70}, 40, kCaption);
  // The brands' skins keep the page's pictures (the bar's track and fill, the wheel), so every
  // brand's page is drawn alike; a brand's own colour is its texts'.
  const auto picture = [](const char* name, Vector2 size) { return art::Picture(name, size); };
  anim->di_Sprite_Pellory = anim->di_Sprite_Corvane = picture("start/loading_track", {600, 41});
  anim->fill_Sprite_Pellory = anim->fill_Sprite_Corvane = picture("start/loading_fill", {580, 29});
  anim->loading_Sprite_Pellory = anim->loading_Sprite_Corvane = picture("ui/spinner", {72, 72});
  anim->text_Color_Pellory = Color{1, 0.8f, 0.9f, 1};
  anim->text_Color_Corvane = Color{0.75f, 0.92f, 1, 1};

  Button* jiXu = kit::Button("JiXuBtn", native, barPos, {360, 120}, kFill);
  art::Show(jiXu->GetComponent<Image>(), "ui/step_button")->SetColor(kFill);
  kit::Text("Label", jiXu, "继续", {0, 0}, {300, 100}, 48, kBar);
  // The pointing hand slides over the button from its middle.
  Image* pointer = kit::Image("Pointer", jiXu, {0, -40}, {80, 80}, Color::white());
  pointer->SetSprite(kit::DiscSprite({255, 255, 255, 255}));
  art::Show(pointer, "games/hand");
  pointer->raycastTarget = false;
  jiXu->gameObject()->AddComponent<game::NativeContinueBtn>()->image = pointer;
  jiXu->gameObject()->SetActive(false);
  anim->jiXuBtn = jiXu;

  // Last child: drawn over the pages. It takes the pointer while it shows, so nothing under a
  // fade can be pressed.
  loader->FadeImage = Backdrop("FadeImage", canvas, Color::black());
  return canvas->gameObject();
}

void BuildLoading() {
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = kCommonPage;
  GameObject* screen = GameObject::Create("LoadingScreen");
  screen->AddComponent<ShowLoadingScreen>();
  screen->AddComponent<PrepareNextScene>();
}

}  // namespace

}  // namespace content

CONTENT_TEMPLATE("MySceneLoader_横屏",
                 [] { return content::BuildLoader("MySceneLoader_横屏", true); });
CONTENT_TEMPLATE("MySceneLoader_竖屏",
                 [] { return content::BuildLoader("MySceneLoader_竖屏", false); });
CONTENT_SCENE("Loading", content::order::kLoading, content::BuildLoading);
