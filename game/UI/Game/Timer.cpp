/*
 * Runs a countdown as one linear tween that takes the fraction of time left down to 0. Each frame
 * while it runs, ForceUpdate derives the segments' alpha and the whole seconds from that fraction,
 * and a new second makes UpdateTimeNumber swap the number and tell the listeners. The tween's
 * length is fixed when it is made, so changes to a running timer go through Restart. Numbers below
 * 6 live in their own list with their animations, apart from the current number.
 */
#include "game/UI/Game/Timer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Text.h"
#include "engine/tween/TweenShortcuts.h"

namespace Brindle::UI::Game {

namespace {
// Halves go to the even neighbour.
std::int32_t RoundHalfEven(float value) {
    // 2.5 becomes 2 and 3.5 becomes 4; any other fraction goes to the nearer whole number.
    double floor = std::floor(value);
    double diff = value - floor;
    std::int64_t f = static_cast<std::int64_t>(floor);
    if (diff > 0.5) return static_cast<std::int32_t>(f + 1);
    if (diff < 0.5) return static_cast<std::int32_t>(f);
    return static_cast<std::int32_t>(f % 2 == 0 ? f : f + 1);
}

Engine::CanvasGroup* GroupOf(Engine::GameObject* object) {
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    return group ? group : object->AddComponent<Engine::CanvasGroup>();
}
}  // namespace

void Timer::OnInitialize() {
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    sequences.clear();
    numberObjects.clear();
    imageTimes.clear();
    auto* time = parts.imageTime.get();
    for (std::size_t i = 0; i < time->childCount(); ++i) {
        if (auto* image = time->child(i)->GetComponent<Engine::Image>()) imageTimes.emplace_back(image);
    }
    // Comes before UpdateTimeNumber, so the first number shown is the full time and not the
    // initial 0.
    ResetTimer();
    parts.imageLight->SetActive(!showImageNumber);
    UpdateTimeNumber();
}

void Timer::SetValue(float value) {
    timeValue = std::clamp(value, 0.0f, 1.0f);
    // The running tween still has the old length, so it is replaced by one that starts from the
    // new value.
    if (isStart) Restart();
}

void Timer::SetTime(float seconds) {
    timeValue = totalTime > 0 ? std::clamp(seconds / totalTime, 0.0f, 1.0f) : 0.0f;
    if (isStart) Restart();
}

void Timer::Restart() {
    if (isStop) return;
    Pause(false);
    // After Clear no number is left while timeNumber is unchanged, so ForceUpdate would show
    // nothing until the next second.
    if (!currentNumber && numberObjects.empty()) UpdateTimeNumber();
    // The length is the time left: a total of 25 with 0.4 remaining runs 10 seconds, which keeps
    // the speed the same after every restart.
    tween = Engine::Tween::To([this] { return timeValue; }, [this](float v) { timeValue = v; }, 0.0f,
                              totalTime * timeValue)
                .SetEase(Engine::Ease::Linear)
                .SetLink(this)
                .OnComplete([this] { Completed(); });
    isStart = true;
    for (auto& s : sequences) {
        if (s.IsActive() && !s.IsPlaying()) s.Play();
    }
}

void Timer::Pause(bool stop) {
    // Pause(false) leaves an earlier stop in force; ResetTimer is what lifts it.
    if (stop) isStop = true;
    KillTween(tween);
    tween = {};
    isStart = false;
    for (auto& s : sequences) {
        if (s.IsPlaying()) s.Pause();
    }
}

void Timer::ResetTimer() {
    isStop = false;
    timeValue = 1;
    timeNumber = RoundHalfEven(totalTime);
}

void Timer::AddTime(float seconds) {
    timeValue = totalTime > 0 ? std::clamp(timeValue + seconds / totalTime, 0.0f, 1.0f) : 0.0f;
    if (isStart) Restart();
}

void Timer::Clear() {
    for (auto& s : sequences) KillTween(s);
    sequences.clear();
    for (auto& o : numberObjects) {
        if (auto* object = o.get()) Engine::GameObject::Destroy(object);
    }
    numberObjects.clear();
    if (auto* current = currentNumber.get()) Engine::GameObject::Destroy(current);
    currentNumber.reset();
}

void Timer::ForceUpdate() {
    const std::size_t count = imageTimes.size();
    if (count > 0 && totalTime > 0) {
        const float length = totalTime / static_cast<float>(count);
        const float elapsed = totalTime * (1.0f - timeValue);
        for (std::size_t i = 0; i < count; ++i) {
            auto* image = imageTimes[i].get();
            if (!image) continue;
            // Segment i fades during its own share of the time. With 25 seconds and 5 segments, 12
            // seconds in, segments 0 and 1 are at 0, segment 2 is at 1 - (12 - 10) / 5 = 0.6 and
            // the others are at 1.
            float alpha = 1.0f - std::clamp((elapsed - static_cast<float>(i) * length) / length, 0.0f, 1.0f);
            image->SetColor(Engine::Color{1, 1, 1, alpha});
        }
    }
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears when the time is used up.
    auto n = static_cast<std::int32_t>(std::ceil(totalTime * timeValue));
    if (n != timeNumber) {
        timeNumber = n;
        UpdateTimeNumber();
    }
}

void Timer::Update() {
    if (isStart) ForceUpdate();
}

void Timer::UpdateTimeNumber() {
    // Numbers without a digit picture (more than the pictures cover, after added time) are
    // shown as text.
    const bool hasPicture = timeNumber >= 0 && static_cast<std::size_t>(timeNumber) < numberSprites.size() &&
                            numberSprites[static_cast<std::size_t>(timeNumber)];
    // A number without a sprite falls back to text if there is a text template; otherwise the
    // picture template is used and keeps the sprite it came with.
    const bool asPicture = showImageNumber && (hasPicture || !preTextNumber);
    const NumberTemplate& make = asPicture ? preImageNumber : preTextNumber;
    Engine::GameObject* number = make ? make(gameObject()) : nullptr;
    // Popping numbers are not held here, so they go on fading for their 1.5 seconds while the next
    // number is already up.
    if (auto* current = currentNumber.get()) Engine::GameObject::Destroy(current);
    currentNumber.reset();
    if (number) {
        if (asPicture) {
            auto* image = number->GetComponentInChildren<Engine::Image>(true);
            if (image && hasPicture) {
                image->SetSprite(numberSprites[static_cast<std::size_t>(timeNumber)]);
                image->SetNativeSize();
            }
            number->transform().SetLocalScale(0.9f);
        } else if (auto* text = number->GetComponentInChildren<Engine::Text>(true)) {
            text->SetText(std::to_string(timeNumber));
        }
        if (timeNumber < 6) {
            // The last seconds pop and go.
            numberObjects.emplace_back(number);
            auto* group = GroupOf(number);
            Engine::Ref<Engine::GameObject> ref(number);
            auto sequence = Engine::Sequence::Create();
            // The tweens below use the group through a plain pointer, so the sequence is tied to
            // the life of the number that carries it.
            sequence.SetLink(std::weak_ptr<const void>(number->LivenessToken()));
            sequence.Insert(0, Engine::TweenOpacity([group] { return group->alpha(); },
                                                    [group](float a) { group->SetAlpha(a); }, 0.0f, 1.5f)
                                   .SetEase(Engine::Ease::InOutSine));
            sequence.Insert(0, Engine::TweenScale(number->transform(), asPicture ? 0.7f : 1.5f, 1.5f)
                                   .SetEase(Engine::Ease::OutSine));
            sequence.OnComplete([this, ref] {
                std::erase_if(numberObjects, [&](const Engine::Ref<Engine::GameObject>& o) { return o == ref || !o; });
                if (auto* object = ref.get()) Engine::GameObject::Destroy(object);
            });
            // Finished sequences are dropped here, so the list does not grow with each popping
            // number.
            std::erase_if(sequences, [](const Engine::Sequence& s) { return !s.IsActive(); });
            sequences.push_back(sequence);
        } else {
            currentNumber = number;
        }
    }
    onTimeNumberChanged.Invoke(timeNumber);
}

void Timer::Completed() {
    tween = {};
    isStart = false;
    // Clears the numbers still popping before the 0 is shown, so that it stands alone.
    Clear();
    timeNumber = 0;
    UpdateTimeNumber();
    // Comes last, so a listener finds the timer already halted and its number at 0.
    onComplete.Invoke();
}

void Timer::OnDestroy() {
    KillTween(tween);
    for (auto& s : sequences) KillTween(s);
    sequences.clear();
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace Brindle::UI::Game
