/*
 * Declares how the recovery offer is registered and built, and the names its buttons carry.
 */
#pragma once
// The recovery offer's template, registered under Brindle/Prefabs/View/Recovery.
namespace Engine {
class GameObject;
}

namespace Brindle::UI::Result {

class RecoveryViewTemplate {
public:
    static constexpr const char* kPath = "Brindle/Prefabs/View/Recovery";

    // Build gives these names to the buttons' outer objects; the part that takes the click is a
    // child.
    static constexpr const char* kVideoName = "VideoRecovery";
    static constexpr const char* kGemName = "GemRecovery";
    static constexpr const char* kNoName = "No";

    static void Register();
    static Engine::GameObject* Build(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Result
