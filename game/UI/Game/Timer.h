#pragma once
// The countdown of a question: segments around a ring that empty one after another and the
// whole seconds left, shown as digit pictures (or as text). Numbers below 6 pop and fade.
// Paused keeps its place; stopped (Pause(true)) ignores Restart until ResetTimer.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Brindle::UI::Game {

class Timer : public GameFramework::GameFrameworkBehaviour {
public:
    // Builds one number object under the given parent.
    using NumberTemplate = std::function<Engine::GameObject*(Engine::GameObject* parent)>;

    // The layout's parts, handed over by the template in one call and checked on initialise:
    // the glow behind a text number, and the object whose children are the segments.
    struct Parts {
        Engine::Ref<Engine::GameObject> imageLight;
        Engine::Ref<Engine::GameObject> imageTime;
        template <typename V>
        void Fields(V& v) {
            v("imageLight", imageLight);
            v("imageTime", imageTime);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    void SetShowImageNumber(bool value) { showImageNumber = value; }
    void SetTextNumberTemplate(NumberTemplate t) { preTextNumber = std::move(t); }
    void SetImageNumberTemplate(NumberTemplate t) { preImageNumber = std::move(t); }
    void SetNumberSprites(std::vector<Engine::SpritePtr> sprites) { numberSprites = std::move(sprites); }

    float TotalTime() const { return totalTime; }
    void SetTotalTime(float seconds) { totalTime = seconds; }
    bool ShowImageNumber() const { return showImageNumber; }
    bool IsStart() const { return isStart; }
    bool IsStop() const { return isStop; }

    // Fraction of TotalTime left, 0..1.
    float Value() const { return timeValue; }
    void SetValue(float value);
    // Seconds left.
    float Time() const { return totalTime * timeValue; }
    void SetTime(float seconds);
    std::int32_t TimeNumber() const { return timeNumber; }

    Engine::Event<std::int32_t>& OnTimeNumberChanged() { return onTimeNumberChanged; }
    Engine::Event<>& OnComplete() { return onComplete; }

    void Restart();
    void Pause(bool stop);
    void ResetTimer();
    void AddTime(float seconds);
    void Clear();
    void ForceUpdate();

    // The segment pictures, in child order (tests).
    const std::vector<Engine::Ref<Engine::Image>>& ImageTimes() const { return imageTimes; }
    // The number on screen when it is 6 or more.
    Engine::GameObject* CurrentNumber() const { return currentNumber.get(); }
    std::size_t PoppingCount() const { return numberObjects.size(); }

protected:
    void OnInitialize() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateTimeNumber();
    void Completed();

    bool showImageNumber = true;
    Engine::Event<std::int32_t> onTimeNumberChanged;
    NumberTemplate preTextNumber;
    NumberTemplate preImageNumber;
    Parts parts;
    std::vector<Engine::SpritePtr> numberSprites;
    Engine::Event<> onComplete;
    std::vector<Engine::Ref<Engine::Image>> imageTimes;
    std::vector<Engine::Sequence> sequences;
    std::vector<Engine::Ref<Engine::GameObject>> numberObjects;
    bool isStart = false;
    Engine::Tween tween;
    std::int32_t timeNumber = 0;
    float timeValue = 1;
    Engine::Ref<Engine::GameObject> currentNumber;
    bool isStop = false;
    float totalTime = 25;
};

}  // namespace Brindle::UI::Game
