/*
 * Builds the object trees of the loading screen and of the picture behind it, and registers a
 * builder for each path. Build creates the objects first, then collects those that the controller
 * works with in one Parts value and hands it over at the end. The logo's movement and the bar's
 * progress are not set here: the tree gives only the start position, the target and the bar.
 * DecodeAhead needs no tree and can run before either builder.
 */
#include "game/UI/Loading/LoadingViewTemplate.h"

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/UI/ProgressBar.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Images.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/Templates.h"
#include "game/Strategy/Update/ConfigDownloader.h"
#include "game/Tools/Palette.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Loading/LoadingViewController.h"
#include "game/UI/Loading/ProgressBarFill.h"
#include "engine/render/Image.h"

namespace Brindle::UI::View {

using Tools::LabelRole;
using Tools::Palette;
using Tools::UiKit;

namespace {

constexpr const char* kBackgroundPicture = "Brindle/Sprites/Backgrounds/Loading";

// A piece of the screen that fades in and out.
void MakeFading(Engine::GameObject* o) {
    o->AddComponent<GameFramework::CanvasGroupController>();
    o->AddComponent<GameFramework::Animation::AlphaVisibleController>()->SetAlphaObject(o);
}

}  // namespace

void LoadingViewTemplate::Register() {
    Engine::Templates::Register(kPath, &Build);
    // A background already registered under this path stays in place, while the view's own builder
    // is registered on each call.
    if (!Engine::Templates::Exists(kBackgroundPath)) Engine::Templates::Register(kBackgroundPath, &BuildBackground);
}

void LoadingViewTemplate::DecodeAhead() {
    // Switched on before the two loads so that it applies to them; it is left on afterwards. The
    // results of the loads are dropped, since the calls are here only to start the decoding.
    Engine::Images::SetDecodeOnLoad(true);
    Engine::Sprite::Load(kBackgroundPicture);
    std::shared_ptr<const Engine::SpriteAtlasData> atlas;
    Engine::SpriteAtlases::TryLoad(UiKit::kAtlas, atlas);
}

// The Loading view's picture lies in the background layer, where the view system puts the
// background each view asks for; the view itself holds only what moves over it.
Engine::GameObject* LoadingViewTemplate::BuildBackground(Engine::GameObject* parent) {
    auto* root = UiKit::Stretched("LoadingBackground", parent);
    UiKit::Picture(root, kBackgroundPicture);
    MakeFading(root);
    root->AddComponent<GameFramework::UI::UIElementController>()->SetVisibleObject(root);
    return root;
}

Engine::GameObject* LoadingViewTemplate::Build(Engine::GameObject* parent) {
    auto* root = UiKit::Stretched("Loading", parent);
    MakeFading(root);

    // The logo starts large in the middle and moves up to where the home screen shows it.
    auto* targetLogo = UiKit::Object("TargetLogo", root, {0.5f, 0.5f}, {640, 300}, {0, 560});
    // Shares anchor and size with TargetLogo, an object without an image that only marks a place.
    // The way up is therefore 560 - 120 = 440 units, and at scale 1.35 the logo starts at 864 by
    // 405.
    auto* logo = UiKit::Object("Logo", root, {0.5f, 0.5f}, {640, 300}, {0, 120});
    logo->transform().SetLocalScale(1.35f);
    UiKit::AtlasImage(logo, "logo");

    auto* progress = UiKit::Object("Progress", root, {0.5f, 0.5f}, {860, 200}, {0, -600});
    // The caption and the bar get a fading group of their own, so the controller can show or hide
    // them apart from the rest of the view.
    MakeFading(progress);
    auto* element = progress->AddComponent<GameFramework::UI::UIElementController>();
    element->SetVisibleObject(progress);

    auto* caption = UiKit::Object("Caption", progress, {0.5f, 1.0f}, {860, 80}, {0, -40});
    auto* loadingText = UiKit::LocalizedLabel(caption, "", LabelRole::Caption);

    ProgressBarFill::BuildBar(progress, {0.5f, 0.0f}, {800, 64}, {0, 56}, "bar_fill");

    auto* version = UiKit::Object("Version", root, {0.5f, 0.0f}, {800, 60}, {0, 70});
    auto* versionText = UiKit::LocalizedLabel(version, "", LabelRole::Fineprint);

    auto* downloader = root->AddComponent<Strategy::Update::ConfigDownloader>();

    auto* controller = root->AddComponent<LoadingViewController>();
    LoadingViewController::Parts viewParts;
    controller->SetVisibleObject(root);
    controller->SetInteractableObject(root);
    viewParts.logo = logo;
    viewParts.targetLogo = targetLogo;
    viewParts.progressBarElementController = element;
    viewParts.configDownloader = downloader;
    viewParts.loadingText = loadingText;
    viewParts.versionText = versionText;
    // A new part needs a member in Parts, a line in its Fields and an assignment above;
    // RequireParts checks only what Fields lists.
    controller->SetParts(std::move(viewParts));
    return root;
}

}  // namespace Brindle::UI::View
