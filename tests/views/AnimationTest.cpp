// Tween animations, the show/hide controllers, button feedback and the tween utilities.
#include <algorithm>
#include <memory>
#include <vector>

#include "GameFramework/Runtime/Animation/ButtonAnimationController.h"
#include "GameFramework/Runtime/Animation/ButtonSoundController.h"
#include "GameFramework/Runtime/Animation/RotateLight.h"
#include "GameFramework/Runtime/Animation/TweenAnimation.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "ViewsFixture.h"
#include "engine/input/Button.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Image.h"

namespace {

using GameFramework::Animation::AnimationState;
using GameFramework::Animation::IAnimation;
using GameFramework::Animation::TweenAnimation;

// A 0.25 s tween of one float towards `end`, together with a log of the states it raises. A test
// plays it, moves the clock with Seconds, then compares the float and the log. The tween comes
// from a factory function, so it is built when the animation asks for it and reads the float as it
// is then.
struct Recorded {
    std::shared_ptr<float> value = std::make_shared<float>(0.0f);
    std::shared_ptr<TweenAnimation> animation;
    std::vector<AnimationState> states;

    explicit Recorded(float end = 1) {
        // The closures copy this local pointer instead of reaching the member through `this`, so
        // the float lives as long as the tween does.
        auto v = value;
        animation = std::make_shared<TweenAnimation>(
            [v, end] { return Engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, end, 0.25f); });
        // The listener keeps a raw `this`, so a Recorded must not be copied or moved: the shared
        // animation would go on logging into the first object.
        animation->OnStateChanged().Add([this](IAnimation*, AnimationState s) { states.push_back(s); });
    }
    bool Saw(AnimationState s) const { return std::find(states.begin(), states.end(), s) != states.end(); }
};

TEST_F(ViewsTest, StopLeavesTheTargetWhereItIsAndNeverCompletes) {
    Recorded r;
    r.animation->Play();
    // 0.1 s of 0.25 s, so the value is strictly between 0 and 1 when Stop arrives.
    Seconds(0.1);
    r.animation->Stop();
    const float at = *r.value;
    // Twice the tween's length: had Stop left it running, the value would now be 1.
    Seconds(0.5);
    EXPECT_GT(at, 0.0f);
    EXPECT_LT(at, 1.0f);
    EXPECT_FLOAT_EQ(*r.value, at);
    EXPECT_EQ(r.states, (std::vector<AnimationState>{AnimationState::Playing, AnimationState::Stopped}));
    EXPECT_EQ(r.animation->State(), AnimationState::Stopped);
}

TEST_F(ViewsTest, CompleteOnANeverPlayedAnimationJumpsToTheEndAndRaisesCompleted) {
    Recorded r;
    r.animation->Complete();
    EXPECT_FLOAT_EQ(*r.value, 1.0f);
    // front() on an empty vector is undefined, so the test has to end here if nothing was raised.
    ASSERT_FALSE(r.states.empty());
    // Only the first state is pinned; what may follow Completed is left open, apart from Playing.
    EXPECT_EQ(r.states.front(), AnimationState::Completed);
    EXPECT_FALSE(r.Saw(AnimationState::Playing));
}

TEST_F(ViewsTest, AnAnimationPausesResumesAndRewinds) {
    Recorded r;
    r.animation->Play();
    Seconds(0.1);
    r.animation->TogglePause();
    const float at = *r.value;
    // 0.1 + 0.2 s is more than 0.25 s, so a tween that ignored the pause would have reached 1 by
    // now.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(*r.value, at);
    r.animation->TogglePause();
    // Play time is now 0.15 s, since the pause does not count. The tween is still unfinished, so
    // Rewind is tested in mid-run.
    Seconds(0.05);
    EXPECT_GT(*r.value, at);
    r.animation->Rewind();
    EXPECT_FLOAT_EQ(*r.value, 0.0f);
    // The same TogglePause call gives Paused the first time and Playing the second. Rewind ends in
    // Stopped, not in a state of its own.
    EXPECT_EQ(r.states, (std::vector<AnimationState>{AnimationState::Playing, AnimationState::Paused,
                                                     AnimationState::Playing, AnimationState::Stopped}));
}

TEST_F(ViewsTest, PlayingAgainAfterTheEndBuildsANewTweenFromTheCurrentValue) {
    Recorded r;
    r.animation->Play();
    Seconds(0.5);
    EXPECT_TRUE(r.Saw(AnimationState::Completed));
    *r.value = 0.5f;
    // Emptied so that front() at the end speaks of the second run only.
    r.states.clear();
    r.animation->Play();
    // Half of the second tween, which runs from 0.5 to 1, so the value must lie between the two.
    Seconds(0.125);
    EXPECT_GT(*r.value, 0.5f);
    EXPECT_LT(*r.value, 1.0f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(*r.value, 1.0f);
    EXPECT_EQ(r.states.front(), AnimationState::Playing);
}

// An element that fades on its own group.
GameFramework::UI::UIElementController* Fading() {
    auto* o = ViewsTest::MakeFading("Fade");
    auto* element = o->AddComponent<GameFramework::UI::UIElementController>();
    element->SetVisibleObject(o);
    element->SetInteractableObject(o);
    // Both objects are set before Initialize. The fade test relies on the group being at alpha 0
    // straight after it, before any Show.
    element->Initialize();
    return element;
}

TEST_F(ViewsTest, AFadeShownHiddenAndShownAgainPlaysFromZero) {
    auto* element = Fading();
    auto* group = element->RaycastElement();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    element->VisibleElement()->Show(false);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    element->VisibleElement()->Hide(false);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);

    element->VisibleElement()->Show(false);
    Seconds(0.125);  // half-way: in-out sine is at one half
    // The tolerance leaves room for the clock moving in whole frames. A second show that carried
    // on from the first one's end would read 1 here.
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.1f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(element->VisibleElement()->VisibleState(), GameFramework::UI::VisibleElementState::Shown);
}

// One row: whether the pop is made with out-back, and whether its scale must then pass 1.
struct PopCase {
    bool outBack;
    bool overshoots;
};

TEST_F(ViewsTest, TheScalePopOvershootsOnlyWithOutBack) {
    for (PopCase c : {PopCase{true, true}, PopCase{false, false}}) {
        auto* o = MakePopping("Pop", c.outBack);
        auto* element = o->AddComponent<GameFramework::UI::UIElementController>();
        element->SetVisibleObject(o);
        element->Initialize();
        EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.0f);
        element->VisibleElement()->Show(false);
        // The overshoot is gone by the time the pop ends at 1, so the scale is sampled after each
        // frame and the largest value kept.
        float peak = 0;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            peak = std::max(peak, o->transform().localScale().x);
        }
        // The 1.01 margin keeps rounding near 1 from counting as an overshoot. Comparing with ==
        // checks both ways: out-back must pass it and the plain pop must not.
        EXPECT_EQ(peak > 1.01f, c.overshoots) << "out-back " << c.outBack << ", peak " << peak;
        EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(o->GetComponent<GameFramework::CanvasGroupController>()->Alpha(), 1.0f);
        Engine::GameObject::DestroyImmediate(o);
    }
}

// A tappable button in the middle of the canvas.
Engine::GameObject* MakeButton() {
    auto* o = Engine::GameObject::Create("Button");
    o->transform().Place({0.5f, 0.5f}, {300, 120});
    o->AddComponent<Engine::Image>();
    o->AddComponent<Engine::Button>();
    o->AddComponent<GameFramework::UI::ButtonController>();
    o->AddComponent<GameFramework::Animation::ButtonAnimationController>();
    return o;
}

TEST_F(ViewsTest, PressingAButtonScalesItTo90PercentInATenthOfASecond) {
    auto* o = MakeButton();
    Frames(1);
    const Engine::Vec2 centre{540, 960};
    Engine::EventSystem::PointerDown(centre);
    // Half of the tenth of a second, so the scale is still on its way from 1 to 0.9.
    Seconds(0.05);
    const float halfway = o->transform().localScale().x;
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.9f);
    // 0.05 + 0.06 = 0.11 s, just past the end of the press animation. The later waits use the same
    // 0.11 s.
    Seconds(0.06);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.9f);

    Engine::EventSystem::PointerMove({50, 50});  // leaving it returns to 1
    Seconds(0.11);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
    Engine::EventSystem::PointerMove(centre);  // back over it, still held: pressed again
    Seconds(0.11);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.9f);
    Engine::EventSystem::PointerUp(centre);
    Seconds(0.11);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
}

TEST_F(ViewsTest, AClickPlaysTheClickSoundFromTheFirstFrame) {
    int played = 0;
    // The sound callback is static, so it outlives this button. It refers to the local `played`,
    // which is why the last line of the test replaces it with an empty one.
    GameFramework::Animation::ButtonSoundController::SetPlayClickSound([&] { ++played; });
    auto* o = MakeButton();
    o->AddComponent<GameFramework::Animation::ButtonSoundController>();
    Frames(1);
    EXPECT_TRUE(driver->Tap(o));
    EXPECT_EQ(played, 1);
    GameFramework::Animation::ButtonSoundController::SetPlayClickSound({});
}

TEST_F(ViewsTest, ResetSequenceStopsTheOldOneWithoutCompletingIt) {
    bool completed = false;
    Engine::Sequence sequence = Engine::Sequence::Create();
    float v = 0;
    sequence.Append(Engine::Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f))
        .OnComplete([&] { completed = true; });
    Seconds(0.1);
    // A second handle on the running sequence. ResetSequence puts a new one into `sequence`, and
    // the old one could not be examined without this copy.
    Engine::Sequence old = sequence;
    Engine::Sequence& fresh = GameFramework::GameFrameworkBehaviour::ResetSequence(sequence);
    EXPECT_EQ(&fresh, &sequence);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_FALSE(sequence == old);
    // 0.1 + 0.5 s exceeds the 0.5 s tween, so an old sequence still alive would have set
    // `completed` and brought v to 1.
    Seconds(0.5);
    EXPECT_FALSE(completed);
    EXPECT_LT(v, 1.0f);

    GameFramework::GameFrameworkBehaviour::KillTween(Engine::Tween());  // empty: ignored
    GameFramework::GameFrameworkBehaviour::KillTween(old);              // discarded: ignored
}

TEST_F(ViewsTest, ARotatingLightTurnsAFullCircleEitherWay) {
    for (bool back : {false, true}) {
        auto* o = Engine::GameObject::Create("Light");
        auto* light = o->AddComponent<GameFramework::Animation::RotateLight>();
        light->SetDuration(2);
        light->SetBack(back);
        light->Play();
        Seconds(1);
        // One second is half of the 2 s turn, so 180 degrees, with the sign giving the direction.
        // The angle is expected signed: -180, not 180, when turning back.
        EXPECT_NEAR(o->transform().rotation(), back ? -180.0f : 180.0f, 1.0f) << back;
        Engine::GameObject::DestroyImmediate(o);
    }
}

}  // namespace
