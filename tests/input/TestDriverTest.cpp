// The test driver: taps through real hit-testing, device events, time, screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/input/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Frontend.h"
#include "engine/render/Image.h"
#include "engine/testing/DemoScene.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestDriver.h"
#include "engine/ui/RecyclingList.h"

using namespace Engine;

namespace {

// Counts what the loop and the device tell it.
class Probe : public Component {
public:
    // One counter for each callback below, so a test can check an exact number of calls and catch
    // a doubled event as well as a lost one.
    int backs = 0, updates = 0, pauses = 0, resumes = 0, focusLost = 0, quits = 0;

protected:
    // The key is polled here, once for each Update, so a press counts only in the frame where it
    // goes down.
    void Update() override {
        ++updates;
        if (Input::GetKeyDown(Key::Back)) ++backs;
    }
    // The conditional yields the counter itself, not a copy, so a single increment serves both
    // directions of the event.
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    void OnApplicationFocus(bool focused) override {
        if (!focused) ++focusLost;
    }
    void OnApplicationQuit() override { ++quits; }
};

// The button listeners hold references to these fields, so an object of this type must be declared
// before the driver and outlive its scene.
struct Clicks {
    int play = 0, covered = 0, locked = 0;
};

void BuildButtons(Clicks& clicks) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->transform().Stretch();
    // Each button gets its own counter. The caller keeps the returned object to change it further,
    // as is done for the locked one.
    auto add = [&](const char* name, Vec2 pos, int& counter) {
        auto* o = GameObject::Create(name, canvas);
        o->transform().Place({0.5f, 0.5f}, {300, 120}, pos);
        o->AddComponent<Image>();
        // The capture refers to the Clicks field behind the parameter, so it stays valid after
        // this lambda has returned.
        o->AddComponent<Button>()->onClick.Add([&counter] { ++counter; });
        auto* label = GameObject::Create("Label", o);
        label->transform().Stretch();
        label->AddComponent<Image>();  // a child that takes the touch for its button
        return o;
    };
    add("Play", {0, 300}, clicks.play);
    add("Covered", {0, 0}, clicks.covered);
    auto* locked = add("Locked", {0, -300}, clicks.locked);
    locked->AddComponent<CanvasGroup>()->SetInteractable(false);
    // The cover shares the position of the middle button and is larger both ways, 400 x 200
    // against 300 x 120. The other two sit 300 units away, out of its reach.
    auto* cover = GameObject::Create("Cover", canvas);
    cover->transform().Place({0.5f, 0.5f}, {400, 200}, {0, 0});
    cover->AddComponent<Image>()->SetColor(Color{0, 0, 0, 0.5f});
}

}  // namespace

TEST(TestDriverTest, TapsReachOnlyWhatAPlayerCouldTap) {
    Clicks clicks;
    TestDriver driver([&] { BuildButtons(clicks); });
    EXPECT_TRUE(driver.Tap("Canvas/Play"));
    EXPECT_EQ(clicks.play, 1);
    EXPECT_TRUE(driver.Tap("Canvas/Play/Label"));  // the label passes the tap to its button
    EXPECT_EQ(clicks.play, 2);

    EXPECT_FALSE(driver.Tap("Canvas/Covered"));
    EXPECT_EQ(clicks.covered, 0);
    EXPECT_FALSE(driver.Tap("Canvas/Locked"));
    EXPECT_EQ(clicks.locked, 0);
    // No object has this path, so no frame is spent: the count of 10 further down is the five
    // other taps at two frames each.
    EXPECT_FALSE(driver.Tap("Canvas/Missing"));

    // Once the cover goes, the button reacts.
    driver.Find("Canvas/Cover")->SetActive(false);
    EXPECT_TRUE(driver.Tap("Canvas/Covered"));
    EXPECT_EQ(clicks.covered, 1);
    // Each tap takes two frames, down and up.
    EXPECT_EQ(Time::frameCount(), 10);

    // Held down, the button shows pressed; released, it clicks and goes back to normal.
    auto* play = driver.Find("Canvas/Play")->GetComponent<Button>();
    driver.PressOn(play->gameObject());
    EXPECT_EQ(play->state(), Button::State::Pressed);
    // Pressing alone must not click: the counter still holds the 2 from the earlier taps until the
    // release.
    EXPECT_EQ(clicks.play, 2);
    driver.Release();
    EXPECT_EQ(clicks.play, 3);
    EXPECT_EQ(play->state(), Button::State::Normal);
}

TEST(TestDriverTest, DeviceEventsAndTime) {
    Probe* probe = nullptr;
    TestDriver driver([&] { probe = GameObject::Create("Probe")->AddComponent<Probe>(); });
    driver.Seconds(1.0);
    // One second makes 60 frames, so the driver steps by 1/60 s. The summed time is compared with
    // a tolerance because that step has no exact binary value.
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);

    driver.Back();
    EXPECT_EQ(probe->backs, 1);
    driver.Frames(3);
    EXPECT_EQ(probe->backs, 1);  // one press, one edge

    driver.Pause();
    driver.Resume();
    driver.Focus(false);
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->resumes, 1);
    // Exactly one loss also shows that Pause does not report a focus change of its own.
    EXPECT_EQ(probe->focusLost, 1);

    int frames = 0;
    // The condition first holds on its sixth call, within the limit. The next one never holds, so
    // the time limit has to end the wait and give false.
    EXPECT_TRUE(driver.RunUntil([&] { return ++frames > 5; }, 1.0));
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 0.5));

    driver.Quit();
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(probe->quits, 1);
}

// A text field with the keyboard gets what is typed; the keys that type are then no key
// presses of their own (a digit does not choose an option), Enter and Back still are.
TEST(TestDriverTest, TypedTextGoesToAFieldAndTheTypingKeysPressNothingElse) {
    std::vector<std::string> typed;
    struct Reader : Component {
        std::vector<std::string>* typed = nullptr;
        std::vector<Key> downs;
        void Update() override {
            if (!Input::TypedText().empty()) typed->push_back(Input::TypedText());
            for (Key key : {Key::Digit1, Key::Space, Key::A, Key::Enter, Key::Escape, Key::Backspace}) {
                if (Input::GetKeyDown(key)) downs.push_back(key);
            }
        }
    };
    Reader* reader = nullptr;
    TestDriver driver([&] {
        reader = GameObject::Create("Reader")->AddComponent<Reader>();
        reader->typed = &typed;
    });
    const struct {
        const char* name;
        bool wanted;
        std::vector<Key> downs;
    } cases[] = {
        {"no field: keys only", false, {Key::Digit1, Key::Space, Key::A, Key::Enter, Key::Escape, Key::Backspace}},
        {"a field: text, and only the keys that type nothing", true, {Key::Enter, Key::Escape, Key::Backspace}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typed.clear();
        reader->downs.clear();
        Input::SetTextInputWanted(c.wanted);
        driver.TypeText("1a ");
        for (Key key : {Key::Digit1, Key::Space, Key::A, Key::Enter, Key::Escape, Key::Backspace}) driver.PressKey(key);
        EXPECT_EQ(typed, c.wanted ? std::vector<std::string>{"1a "} : std::vector<std::string>{});
        EXPECT_EQ(reader->downs, c.downs);
    }
    Input::SetTextInputWanted(false);
}

TEST(TestDriverTest, DemoSceneScreenshot) {
    TestDriver driver([] { DemoScene::Build(); });
    driver.Frames(2);
    EXPECT_TRUE(driver.Tap("Demo/Buttons/Play"));
    EXPECT_FALSE(driver.Tap("Demo/Buttons/Locked"));
    EXPECT_FALSE(driver.Tap("Demo/Buttons/Covered"));
    std::string path = (std::filesystem::temp_directory_path() / "brindle-demo-test.png").string();
    ASSERT_TRUE(driver.Screenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
    // Frames have run for the waiting and the taps too, yet the count is 1: only the screenshot
    // rasterizes.
    EXPECT_EQ(driver.frontend().RasterizeCount(), 1);
}

// A kept picture is written shrunk, and rewritten only when the screen changed: a rerun of
// the same screen leaves the file as it was.
TEST(TestDriverTest, APictureIsWrittenShrunkAndOnlyWhenTheScreenChanged) {
    TestDriver driver([] { DemoScene::Build(); });
    driver.Frames(2);
    TempFolder folder("brindle-picture-test");
    const std::string path = (folder / "demo.png").string();
    ASSERT_EQ(driver.SavePicture(path, 2), TestDriver::PictureWrite::Written);
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);
    const auto written = std::filesystem::last_write_time(path);
    driver.Frames(1);
    EXPECT_EQ(driver.SavePicture(path, 2), TestDriver::PictureWrite::Unchanged);
    EXPECT_EQ(std::filesystem::last_write_time(path), written);
    // Another screen: the picture follows.
    driver.Find("Demo/Buttons")->SetActive(false);
    driver.Frames(1);
    EXPECT_EQ(driver.SavePicture(path, 2), TestDriver::PictureWrite::Written);
    // Another size of the same screen is another picture too.
    EXPECT_EQ(driver.SavePicture(path, 1), TestDriver::PictureWrite::Written);
}

TEST(TestDriverTest, DraggingTheDemoListScrollsIt) {
    TestDriver driver([] { DemoScene::Build(); });
    driver.Frames(2);
    auto* list = driver.Find("Demo/List")->GetComponent<RecyclingList>();
    ASSERT_NE(list, nullptr);
    // The starting row is kept because the test asks only for movement past it, not for a
    // particular row.
    int first = list->firstRow();
    Vec2 centre = list->gameObject()->transform().TransformPoint({0, 0});
    // Upwards on the canvas (y up) pulls later rows into view.
    driver.Drag(centre, centre + Vec2{0, 300}, 10);
    driver.Seconds(1.0);
    EXPECT_GT(list->firstRow(), first);
}
