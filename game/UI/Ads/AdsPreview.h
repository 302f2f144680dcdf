#pragma once
// A look at one kind of ad without earning it (--ads-preview): once the first home screen
// is shown and an ad of that kind has loaded, it is shown through the ad controller as the
// game would show it, leaving the policy aside. A native ad appears in a stand-in of the
// result card that carries it.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Ads.h"

namespace Brindle::UI::Ads {

class AdsPreview : public Engine::Component {
public:
    // "interstitial", "rewarded", "rewarded-interstitial", "native", "banner", "app-open".
    static std::optional<Engine::AdKind> Parse(const std::string& name);
    static const char* Names() { return "interstitial, rewarded, rewarded-interstitial, native, banner, app-open"; }

    // Adds a preview of `kind` to the scene.
    static void Start(Engine::AdKind kind);

    bool IsDone() const { return done; }

protected:
    void Update() override;

private:
    bool TryShow();

    Engine::AdKind kind = Engine::AdKind::Interstitial;
    bool done = false;
};

}  // namespace Brindle::UI::Ads
