#pragma once
// The base of every screen of the game. Its settings come from the screen template (or,
// when the template sets none, from the view table); the view system that opens it hands
// itself over before initialising it.
#include <memory>

#include "GameFramework/Runtime/UI/View/ViewElementController.h"
#include "game/UI/View/ViewElementSettings.h"

namespace Brindle::UI::View {

class ViewElementSystem;

class ViewElementController : public GameFramework::UI::View::ViewElementController {
public:
    ViewElementController();

    // The settings; change them in the template, before the view is initialised.
    View::ViewElementSettings& Settings() { return *viewElementSettings; }
    const View::ViewElementSettings& Settings() const { return *viewElementSettings; }
    void SetViewElementSettings(const View::ViewElementSettings& settings);
    // Whether the template set its settings (otherwise the view table's are used).
    bool HasViewElementSettings() const { return hasViewElementSettings; }
    std::shared_ptr<GameFramework::UI::View::IViewElementSettings> ViewElementSettings() const override {
        return viewElementSettings;
    }

    void SetViewElementSystem(View::ViewElementSystem* system) { viewElementSystem = system; }
    View::ViewElementSystem* GetViewElementSystem() const { return viewElementSystem; }

    // For a close or back button of the layout: what the Back key does.
    void EscapeKeyDown() { OnEscapeKeyDown(); }

    // Whether the template handed over every part the screen needs, each miss logged. The view
    // system opens no screen that lacks one, so a screen's own code never meets a null part.
    // A screen with parts answers `GameFramework::Wiring::Require(*this, parts)`.
    virtual bool RequireParts() const { return true; }

protected:
    void OnInitialize() override;
    // Closes the top view.
    virtual void OnEscapeKeyDown();

    View::ViewElementSystem* viewElementSystem = nullptr;

private:
    std::shared_ptr<View::ViewElementSettings> viewElementSettings;
    bool hasViewElementSettings = false;
};

}  // namespace Brindle::UI::View
