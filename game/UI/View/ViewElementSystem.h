#pragma once
// The view system's entry points as start-up and level play use them. Until the screens
// exist this keeps only a stack of the views it built: a view whose template is not
// registered is logged and nothing changes.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/UI/View/ViewType.h"

namespace Engine {
class GameObject;
}

namespace Brindle::UI::View {

class ViewElementSystem {
public:
    ViewElementSystem() = default;
    ViewElementSystem(const ViewElementSystem&) = delete;
    ViewElementSystem& operator=(const ViewElementSystem&) = delete;

    // Adds the Back handler to the root object's OnGetKeyEscapeDown.
    void Initialize();

    // Opens the view over the current ones.
    void EnterView(ViewType type, bool immediate = false);
    // Replaces the top view (or opens the view when none is open).
    void ChangeView(ViewType type, bool immediate = false);
    // Closes the top view; false when none is open.
    bool TryQuitView(bool immediate = false);

    // The top view's type; false when no view is open.
    bool TryGetTopViewType(ViewType& type) const;
    std::size_t ViewCount() const;

private:
    struct OpenView {
        ViewType type;
        Engine::Ref<Engine::GameObject> root;
    };
    bool TryBuildView(ViewType type, OpenView& view);
    void EscapeKeyDownHandler();
    void PruneDestroyed();

    std::vector<OpenView> views;
    bool isInitialize = false;
};

}  // namespace Brindle::UI::View
