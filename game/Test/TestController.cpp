/*
 * Builds a debug overlay in code and keeps it current: a frame rate chip, a gesture surface, a log
 * plane and a tool panel. Create attaches the controller and builds the objects; Start then
 * subscribes to the log and gesture events and switches the parts on. Gestures and setters change
 * stored flags, and one event carries the resulting visibility to the handler that activates the
 * objects. A new log line just raises a dirty flag, which Update turns into a text refresh while a
 * log view is shown. The panel's tools hand their work to TestMethod.
 */
#include "game/Test/TestController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "game/SystemManager.h"
#include "game/Test/DragTestPlane.h"
#include "game/Test/GameViewTest.h"
#include "game/Test/LogManager.h"
#include "game/Test/MainViewTest.h"
#include "game/Test/NumberInputField.h"
#include "game/Test/TestMethod.h"
#include "game/Tools/Palette.h"
#include "game/Tools/PopupFrame.h"
#include "game/Tools/UiKit.h"
#include "game/UI/GameLayerController.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSettings.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::Test {

using Tools::LabelRole;
using Tools::LabelStyle;
using Tools::Palette;
using Tools::UiKit;

namespace {

constexpr Engine::Vec2 kToggleSize{84, 84};
constexpr Engine::Vec2 kPanelSize{980, 1380};
// SetNumber clamps to plus or minus this, so adding a step of 10 to the stored number stays far
// inside the 32-bit range.
constexpr std::int32_t kNumberLimit = 1000000;
constexpr Engine::Vec2 kDragPlaneSize{340, 96};
constexpr Engine::Vec2 kLogPlaneSize{1000, 330};
constexpr int kPlaneLogLines = 7;
constexpr int kPlaneTextSize = 32;
// A swipe shorter than this sideways says nothing.
constexpr float kSwipe = 40;

// Starts from a copy of the Body style, so the changes here do not reach the shared style table.
LabelStyle Small(int size, Engine::TextAlignment alignment, Engine::Color color) {
    LabelStyle style = LabelStyle::For(LabelRole::Body);
    style.size = size;
    style.minSize = 0;
    style.alignment = alignment;
    style.color = color;
    style.wrap = false;
    return style;
}

// A log line as the panel shows it: cut to what fits the panel's width (never inside a
// character), and the log's colour names as the text's colour markup reads them.
std::string ViewLine(std::string line, std::size_t kMaxBytes = 60) {
    static const std::string red = "<color=red>";
    const std::size_t at = line.find(red);
    const bool marked = at != std::string::npos;
    if (marked) line.replace(at, red.size(), "<color=" + Palette::Markup(Palette::WrongRed) + ">");
    const std::size_t markup = marked ? red.size() + 3 : 0;  // "#RRGGBB" is 3 longer than "red"
    if (line.size() > kMaxBytes + markup) {
        // The limit counts bytes, so the cut may land inside a UTF-8 character. Stepping back over
        // continuation bytes (10xxxxxx) ends on its first byte, which substr then leaves out: with
        // a three-byte character at 58 to 60, a cut at 60 moves to 58.
        std::size_t cut = kMaxBytes + markup;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line = line.substr(0, cut) + "\u2026";
        // The cut may have taken the line's own closing tag with it; without one the red would run
        // on into the lines below.
        if (marked) line += "</color>";
    }
    return line;
}

// Each line is cut on its own and the newlines are put back between them, so the line count stays
// the same; a newline at the end is kept too.
std::string ViewText(const std::string& text) {
    if (text.empty()) return {};
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        out += ViewLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        out += '\n';
        start = end + 1;
    }
}

// The lines as ViewText shows them, each cut further until it fits `text`'s width (the
// plane's letters are larger than the panel's).
std::string FitText(const std::string& all, Engine::Text* text) {
    // `text` serves as the ruler here and is left holding a trial line, so the caller has to set
    // the final text afterwards, as RefreshLog does.
    const float room = text->transform().rect().w;
    std::string out;
    for (std::size_t start = 0; start <= all.size() && !all.empty();) {
        const std::size_t end = all.find('\n', start);
        const std::string raw = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line = ViewLine(raw);
        // The first pass measures the line at the default 60 bytes; each miss cuts 4 bytes more,
        // from 56 down to 12. That last cut is taken without being measured, which bounds the work
        // per line.
        for (std::size_t bytes = 56; bytes > 8; bytes -= 4) {
            text->SetText(line);
            if (text->PreferredWidth() <= room) break;
            // Cuts from the raw line again, not from the shortened one, so ellipses and colour
            // tags do not pile up.
            line = ViewLine(raw, bytes);
        }
        out += (out.empty() ? "" : "\n") + line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// The last `count` lines of `all`.
std::string LastLines(const std::string& all, int count) {
    // Walks back one newline per line wanted. For "a\nb\nc" and a count of 2 the newlines found
    // are at 3 and then 1, and the result is "b\nc". A text with too few lines comes back whole.
    // `count` has to be at least 1; the callers use 15 and 7.
    std::size_t start = all.size();
    for (int lines = 0; lines < count; ++lines) {
        // At start 0 there is nothing further left, and start - 1 would wrap round to a search
        // from the end.
        const std::size_t nl = start == 0 ? std::string::npos : all.rfind('\n', start - 1);
        if (nl == std::string::npos) return all;
        start = nl;
    }
    return all.substr(start + 1);
}

}  // namespace

TestController* TestController::Create() {
    // A second call hands back the overlay that is already there, so the objects are not built
    // twice.
    if (auto* existing = Instance()) return existing;
    auto* testLayer = UI::GameLayerController::TestLayer();
    if (!testLayer || !testLayer->parent()) return nullptr;
    // The test layer lies under the float and ads layers; the overlay must not, so it goes
    // beside them on the canvas, after them.
    auto* root = UiKit::Stretched(kName, testLayer->parent());
    auto* controller = root->AddComponent<TestController>();
    // Building happens here and not in Start, so the caller can use the parts as soon as it has
    // the pointer.
    controller->Build();
    return controller;
}

void TestController::Build() {
    auto* root = gameObject();

    // Comes first so that the plane lies beneath the siblings built after it, the panel and the
    // toggle among them.
    BuildLogPlane();

    // The frame rate, at the top edge's middle, on a dark chip; around it the gesture
    // surface, which stays when the chip is hidden.
    auto* surface = UiKit::Object("DragTestPlane", root, {0.5f, 1}, kDragPlaneSize, {}, {0.5f, 1});
    surface->AddComponent<Engine::Image>()->SetColor(Palette::Clear);
    dragTestPlane = surface->AddComponent<DragTestPlane>();
    auto* chip = UiKit::Object("Fps", surface, {0.5f, 1}, {240, 60}, {0, -6}, {0.5f, 1});
    UiKit::AtlasImage(chip, "toast_background", Palette::ToastBackdrop);
    textFps = UiKit::Label(UiKit::Stretched("Text", chip), "-- fps",
                           Small(32, Engine::TextAlignment::MiddleCenter, Palette::Lime));
    imageFps = chip;

    // The panel: a card that takes its own touches; no backdrop, so the game beside it
    // stays within reach.
    auto frame = Tools::PopupFrame::Build("Panel", root, {.cardSize = kPanelSize, .cardPosition = {0, 60},
                                                          .title = "Debug"});
    frame.backdrop->SetActive(false);
    frame.close->onClick.Add(this, &TestController::SetPanelShown, false);
    panel = frame.root;
    auto* body = frame.body;
    const float width = kPanelSize.x - 2 * Tools::PopupFrame::kPadding;

    auto* log = UiKit::Object("Log", body, {0.5f, 1}, {width, 560}, {0, -280});
    UiKit::AtlasImage(log, "card_white", Palette::CardTint);
    auto* logText = UiKit::Stretched("Text", log);
    logText->transform().SetSizeDelta({-40, -30});
    textLog = UiKit::Label(logText, "", Small(26, Engine::TextAlignment::UpperLeft, Palette::Ink));

    // The number the tools take, with steps down and up.
    auto* row = UiKit::Object("Number", body, {0.5f, 1}, {width, 120}, {0, -640});
    // The buttons are 130 wide and sit 150 apart on each side, leaving 20 between them. The value
    // box reaches 120 from the middle and the inner buttons begin at 140, which leaves 20 there as
    // well.
    const struct {
        const char* name;
        const char* label;
        std::int32_t step;
        float x;
    } steps[] = {{"Minus10", "-10", -10, -355}, {"Minus1", "-1", -1, -205}, {"Plus1", "+1", 1, 205},
                 {"Plus10", "+10", 10, 355}};
    for (const auto& s : steps) {
        // The step is captured by value because the table is gone once Build returns. `number`, in
        // contrast, is read at the click, so repeated taps add up: 10, 20, 30.
        const std::int32_t step = s.step;
        auto parts = UiKit::Button(s.name, row, {0.5f, 0.5f}, {130, 110}, {s.x, 0},
                                   {.sprite = "button_blue", .labelSize = {116, 76}, .label = s.label});
        parts.button->onClick.Add([this, step] { SetNumber(number + step); }, this);
    }
    auto* value = UiKit::Object("Value", row, {0.5f, 0.5f}, {240, 110});
    UiKit::AtlasImage(value, "card_white", Palette::CardTint);
    textNumber = UiKit::Label(UiKit::Stretched("Text", value), std::to_string(number),
                              Small(56, Engine::TextAlignment::MiddleCenter, Palette::Ink));

    // The buttons are 120 high and their positions 140 apart, so a further tool goes at -1220 and
    // needs room for that in the body.
    const struct {
        const char* name;
        const char* label;
        void (TestController::*click)();
        float y;
    } tools[] = {{"Gem", "Add gems", &TestController::OnClickGem, -800},
                 {"Level", "Unlock levels", &TestController::OnClickLevel, -940},
                 {"Hint", "Hint", &TestController::OnClickHint, -1080}};
    for (const auto& t : tools) {
        auto parts = UiKit::Button(t.name, body, {0.5f, 1}, {560, 120}, {0, t.y},
                                   {.sprite = "button_green", .labelSize = {520, 90}, .label = t.label});
        parts.button->onClick.Add(this, t.click);
    }
    panel->SetActive(false);

    // The button that opens and closes the tools, on the right edge below the middle, where
    // the screens keep a margin free; after the panel, so that it stays on top of it.
    auto toggle = UiKit::Button("Toggle", root, {1, 0.5f}, kToggleSize, {-8 - kToggleSize.x / 2, -120},
                                {.sprite = "button_blue", .labelSize = {76, 60}, .label = "DBG",
                                 .labelRole = LabelRole::Button});
    toggle.button->onClick.Add(this, &TestController::TogglePanel);
}

void TestController::BuildLogPlane() {
    auto* root = gameObject();
    // The plane is 470 high: 330 for the log at the top, 120 for the tools at the bottom and 20
    // between. It starts 100 below the top edge, just clear of the gesture surface, which is 96
    // high.
    testLogPlane = UiKit::Object("LogPlane", root, {0.5f, 1}, {kLogPlaneSize.x, kLogPlaneSize.y + 140}, {0, -100},
                                 {0.5f, 1});
    // The log is for reading: touches go through it to the game.
    auto* log = UiKit::Object("Log", testLogPlane, {0.5f, 1}, kLogPlaneSize, {}, {0.5f, 1});
    // The group sits on the log box and not on testLogPlane, because the tool row under the same
    // plane must keep its touches.
    log->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
    UiKit::AtlasImage(log, "toast_background", Palette::ToastBackdrop);
    auto* text = UiKit::Stretched("Text", log);
    text->transform().SetSizeDelta({-40, -30});
    textPlaneLog = UiKit::Label(text, "", Small(kPlaneTextSize, Engine::TextAlignment::UpperLeft, Palette::White));
    // The tools of the screen shown, under the log.
    auto* tools = UiKit::Object("Tools", testLogPlane, {0.5f, 0}, {kLogPlaneSize.x, 120}, {0, 0}, {0.5f, 0});
    // Both rows occupy the same place, so one has to be hidden whenever the other shows. The main
    // row starts visible and ShowScreenTools swaps them.
    mainViewTest = MainViewTest::Build(tools);
    gameViewTest = GameViewTest::Build(tools);
    gameViewTest->gameObject()->SetActive(false);
}

// Lays out three parts 300 wide at -330, 0 and 330, with 30 between them. No click handlers are
// attached here; the caller gets the buttons and has to connect them. `secondLabel` is both the
// object's name and the text on the button.
TestController::ToolRow TestController::BuildToolRow(const char* name, Engine::GameObject* parent,
                                                     const char* secondLabel) {
    ToolRow row;
    row.root = UiKit::Stretched(name, parent);
    auto* field = UiKit::Object("InputField", row.root, {0.5f, 0.5f}, {300, 110}, {-330, 0});
    UiKit::AtlasImage(field, "card_white", Palette::CardWhite)->SetRaycastTarget(true);
    row.input = field->AddComponent<NumberInputField>();
    row.input->SetTextComponent(UiKit::Label(UiKit::Stretched("Text", field), "0",
                                             Small(52, Engine::TextAlignment::MiddleCenter, Palette::Ink)));
    // An empty text counts as 0. It is set after the text component, so the field already has its
    // label by then.
    row.input->SetText("");
    row.gem = UiKit::Button("Gem", row.root, {0.5f, 0.5f}, {300, 110}, {0, 0},
                            {.sprite = "button_green", .labelSize = {270, 80}, .label = "Gems"})
                  .button;
    row.second = UiKit::Button(secondLabel, row.root, {0.5f, 0.5f}, {300, 110}, {330, 0},
                               {.sprite = "button_blue", .labelSize = {270, 80}, .label = secondLabel})
                     .button;
    return row;
}

void TestController::Start() {
    // Just marks the log as changed, so many lines within one frame cost a single rebuild in
    // Update.
    LogManager::OnValueChange().Add([this] { logDirty = true; }, this);
    if (dragTestPlane) {
        dragTestPlane->onEndDrag.Add([this](Engine::Vec2 drag) { OnEndDrag(drag); }, this);
        dragTestPlane->onClick.Add(this, &TestController::OnClickPlane);
    }
    // Has to be in place before the setters below, since each of them raises the event. The
    // handler then sees (false, false), (true, false) and (true, true) in turn.
    OnTestChanged().Add([this](bool plane, bool button) { TestChangedHandler(plane, button); }, this);
    SetTestShow(true);
    SetTestPlaneShow(true);
    SetTestButtonShow(true);
    SetLogEnable(true);
}

void TestController::SetTestShow(bool value) {
    testShow = value;
    RaiseTestChanged();
}

void TestController::SetTestPlaneShow(bool value) {
    testPlaneShow = value;
    RaiseTestChanged();
}

void TestController::SetTestButtonShow(bool value) {
    testButtonShow = value;
    RaiseTestChanged();
}

// testShow masks the two flags without changing them. With the plane on and the frame rate off,
// hiding the overlay sends (false, false), and showing it again restores (true, false).
void TestController::RaiseTestChanged() {
    if (testShow) {
        onTestChanged.Invoke(testPlaneShow, testButtonShow);
    } else {
        onTestChanged.Invoke(false, false);
    }
}

void TestController::TestChangedHandler(bool planeShow, bool buttonShow) {
    // The plane is activated before RefreshLog runs, because RefreshLog skips the plane's text
    // while the plane is hidden.
    if (testLogPlane) testLogPlane->SetActive(planeShow);
    if (imageFps) imageFps->SetActive(buttonShow);
    if (planeShow) {
        ShowScreenTools();
        RefreshLog();
    }
}

bool TestController::LogPlaneShown() const { return testLogPlane && testLogPlane->activeSelf(); }

bool TestController::FpsShown() const { return imageFps && imageFps->activeSelf(); }

// Sideways distance alone decides, and exactly 40 is still no swipe. While the overlay is hidden a
// swipe changes the stored flag, but nothing appears until a tap shows the overlay.
void TestController::OnEndDrag(Engine::Vec2 drag) {
    if (drag.x > kSwipe) {
        SetTestPlaneShow(!testPlaneShow);
    } else if (drag.x < -kSwipe) {
        SetTestButtonShow(!testButtonShow);
    }
}

void TestController::OnClickPlane() {
    // With both parts switched off, flipping testShow would change nothing on screen, so a tap
    // then brings everything back. The fields are set directly to raise one event instead of
    // three.
    const bool bothOff = !testPlaneShow && !testButtonShow;
    testShow = !testShow;
    if (bothOff) {
        testShow = true;
        testPlaneShow = true;
        testButtonShow = true;
    }
    RaiseTestChanged();
}

void TestController::ShowScreenTools() {
    if (!gameViewTest || !mainViewTest) return;
    // The game screen's tools while a game screen is anywhere in the stack (a popup over it
    // included).
    bool game = false;
    // Without a UI system, or with no game view in the stack, `game` stays false and the main row
    // is shown. Empty entries and views with other settings are passed over.
    if (auto* ui = SystemManager::UI()) {
        for (const auto& view : ui->View().ViewStack()) {
            const auto* settings = view ? dynamic_cast<const UI::View::ViewElementSettings*>(view->Settings().get()) : nullptr;
            game = game || (settings && settings->viewType == UI::View::ViewType::Game);
        }
    }
    // This runs every frame while the plane is shown, so SetActive is called just when the state
    // really changes.
    if (gameViewTest->gameObject()->activeSelf() != game) gameViewTest->gameObject()->SetActive(game);
    if (mainViewTest->gameObject()->activeSelf() == game) mainViewTest->gameObject()->SetActive(!game);
}

void TestController::Update() {
    // Unscaled time keeps the figure right when the game is slowed or paused through its time
    // scale.
    CountFrame(Engine::Time::unscaledDeltaTime());
    if (LogPlaneShown()) ShowScreenTools();
    // While the log is off or no view is shown, the flag stays set and the refresh is made up for
    // later.
    if (logDirty && enableLog && (PanelShown() || LogPlaneShown())) RefreshLog();
}

bool TestController::CountFrame(float frameTime) {
    ++frame;
    time += frameTime;
    // The stretch must exceed one second. With frames of 0.25 s the fourth reaches exactly 1.0 and
    // is not enough; the fifth gives 5 / 1.25 = 4.00 fps, and both counters start over.
    if (time <= 1.0) return false;
    fps = frame / time;
    frame = 0;
    time = 0;
    if (textFps) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f fps", fps);
        textFps->SetText(text);
    }
    return true;
}

const std::string& TestController::FpsText() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return textFps ? textFps->text() : none;
}

bool TestController::PanelShown() const { return panel && panel->activeSelf(); }

void TestController::SetPanelShown(bool shown) {
    if (!panel) return;
    panel->SetActive(shown);
    // Fills the log at once instead of waiting for Update, and does so even while the log view is
    // switched off.
    if (shown) RefreshLog();
}

void TestController::SetNumber(std::int32_t value) {
    number = std::clamp(value, -kNumberLimit, kNumberLimit);
    if (textNumber) textNumber->SetText(std::to_string(number));
}

// A negative number takes gems away.
void TestController::OnClickGem() { TestMethod::UpdateCoin(number); }

void TestController::OnClickLevel() { UnlockLevels(number); }

void TestController::UnlockLevels(std::int32_t level) {
    // The passes log a line each; the view catches up once at the end.
    auto* self = Instance();
    if (self) self->SetLogEnable(false);
    // The number counts from 1 and UnlockLevel from 0, so 10 is passed on as 9. This runs without
    // an overlay too; with one, the log is on afterwards whatever it was before.
    TestMethod::UnlockLevel(level - 1);
    if (self) self->SetLogEnable(true);
}

void TestController::OnClickHint() { TestMethod::Hint(); }

void TestController::SetLogEnable(bool value) {
    enableLog = value;
    LogManager::SetEnableDebugLog(value);
    // Lines may have been missed while the view was off, so the next Update with a log view shown
    // reads the log again.
    if (value) logDirty = true;
}

// Returns the lines as logged, before ViewText shortens and colours them.
std::string TestController::LogTail() { return LastLines(LogManager::GetMessageText(), kShownLogLines); }

void TestController::RefreshLog() {
    // Cleared first, so that a line logged during the refresh marks the log as changed again
    // instead of being lost.
    logDirty = false;
    const std::string all = LogManager::GetMessageText();
    if (textLog) textLog->SetText(ViewText(LastLines(all, kShownLogLines)));
    // Fitting measures line after line, so it is done just while the plane is visible. Setting the
    // result also replaces the trial line FitText left behind.
    if (textPlaneLog && LogPlaneShown()) textPlaneLog->SetText(FitText(LastLines(all, kPlaneLogLines), textPlaneLog));
}

}  // namespace Brindle::Test
