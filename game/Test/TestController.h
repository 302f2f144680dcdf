#pragma once
// The debug overlay: the frame rate and a corner button always on top of the game, and
// behind the button the tool panel (the in-game log, a number and the tools that take it).
// For a finger there is also the gesture surface around the frame rate: a swipe to the
// right shows or hides the log plane (the log and the current screen's tools, with a typed
// number), one to the left the frame rate, a tap all of it. Only the gesture surface, the
// button, the tools and the open panel take touches; the game beneath plays on. Nothing in
// the game creates it: a developer start does (Create).
#include <cstdint>
#include <string>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "engine/render/Text.h"

namespace Brindle::Test {

class DragTestPlane;
class GameViewTest;
class MainViewTest;
class NumberInputField;

class TestController : public GameFramework::SingletonBehaviour<TestController> {
public:
    static constexpr const char* kName = "DebugOverlay";
    // Log lines the panel has room for; the log keeps more.
    static constexpr int kShownLogLines = 15;

    // Builds the overlay over everything on the game's canvas (the last child, drawn last).
    // Without the game's layers, or when it exists already, returns what there is.
    static TestController* Create();

    // One frame of `frameTime` seconds; true when the frame rate was just measured anew.
    bool CountFrame(float frameTime);
    // Frames per second over the last measured stretch; 0 until the first.
    double Fps() const { return fps; }
    const std::string& FpsText() const;

    bool PanelShown() const;
    void SetPanelShown(bool shown);
    void TogglePanel() { SetPanelShown(!PanelShown()); }

    // The number the tools take.
    std::int32_t Number() const { return number; }
    void SetNumber(std::int32_t value);
    void OnClickGem();
    void OnClickLevel();
    void OnClickHint();
    // Unlocks the levels up to `number` (counted from 1), the log view off meanwhile.
    static void UnlockLevels(std::int32_t level);

    // What the gestures show: the overlay at all, the log plane, the frame rate. Each
    // setter raises OnTestChanged(plane shown, frame rate shown).
    Engine::Event<bool, bool>& OnTestChanged() { return onTestChanged; }
    bool TestShow() const { return testShow; }
    bool TestPlaneShow() const { return testPlaneShow; }
    bool TestButtonShow() const { return testButtonShow; }
    void SetTestShow(bool value);
    void SetTestPlaneShow(bool value);
    void SetTestButtonShow(bool value);
    bool LogPlaneShown() const;
    bool FpsShown() const;
    // The gestures on the surface.
    void OnEndDrag(Engine::Vec2 drag);
    void OnClickPlane();
    DragTestPlane* DragPlane() const { return dragTestPlane; }
    // The tools of the screen now shown: the game screen's or the others'.
    GameViewTest* GameTools() const { return gameViewTest; }
    MainViewTest* MainTools() const { return mainViewTest; }

    // One row of tools: a number field, the gem button and a second button.
    struct ToolRow {
        Engine::GameObject* root = nullptr;
        NumberInputField* input = nullptr;
        Engine::Button* gem = nullptr;
        Engine::Button* second = nullptr;
    };
    static ToolRow BuildToolRow(const char* name, Engine::GameObject* parent, const char* secondLabel);

    // The log view: while on, the panel's log follows the in-game log.
    bool LogEnabled() const { return enableLog; }
    void SetLogEnable(bool value);
    // The last kShownLogLines lines of the log, as the panel shows them.
    static std::string LogTail();

protected:
    void Start() override;
    void Update() override;

private:
    void Build();
    void BuildLogPlane();
    void RefreshLog();
    void RaiseTestChanged();
    void TestChangedHandler(bool planeShow, bool buttonShow);
    void ShowScreenTools();

    Engine::Text* textFps = nullptr;
    Engine::Text* textLog = nullptr;
    Engine::Text* textNumber = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* testLogPlane = nullptr;
    Engine::GameObject* imageFps = nullptr;
    Engine::Text* textPlaneLog = nullptr;
    DragTestPlane* dragTestPlane = nullptr;
    GameViewTest* gameViewTest = nullptr;
    MainViewTest* mainViewTest = nullptr;
    Engine::Event<bool, bool> onTestChanged;
    bool testShow = false;
    bool testPlaneShow = false;
    bool testButtonShow = false;
    bool enableLog = true;
    bool logDirty = true;
    std::int32_t number = 10;
    int frame = 0;
    double time = 0;
    double fps = 0;
};

}  // namespace Brindle::Test
