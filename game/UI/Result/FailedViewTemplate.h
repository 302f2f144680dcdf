/*
 * Declares the static pair that registers and builds the failure screen, with the resource path it
 * goes by and the object names by which parts of the built tree can be told apart.
 */
#pragma once
// The failure screen's template, registered under Brindle/Prefabs/View/Failed.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Result {

class FailedViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Failed";

    static constexpr const char* kTryAgainVideoName = "TryAgainVideo";
    static constexpr const char* kSkipVideoName = "SkipVideo";
    static constexpr const char* kTryAgainName = "TryAgain";
    static constexpr const char* kHomeName = "Home";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Result
