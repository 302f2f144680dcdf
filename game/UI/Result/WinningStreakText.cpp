/*
 * Shows the streak count on a localized line and moves it from the count held so far to a new
 * snapshot. UpdateUI compares currentCount with SnapshotCount; when they differ, UpdateText tweens
 * the number through Write and then starts MeasureDigits. The digit centres found there stay in
 * digitPositions for the next win, when ShowAddLabel places its label and sparkles by them. While
 * hasWinningStreak is false, UpdateText returns at once and the line keeps its other key.
 */
#include "game/UI/Result/WinningStreakText.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Text.h"
#include "engine/render/TextLayout.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ParticleBurst.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"
#include "game/Tools/Palette.h"

namespace Brindle::UI::Result {

std::int32_t WinningStreakText::SnapshotCount() {
    auto* strategy = SystemManager::Strategy();
    return strategy ? strategy->WinningStreak().UIWinningStreakCount() : 0;
}

void WinningStreakText::OnInitialize() {
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    currentCount = SnapshotCount();
    UpdateText(0, currentCount, currentCount);
}

std::string WinningStreakText::NumberMarkup(std::int32_t value) const {
    // Alpha is forced to 1, so a translucent numberColor still gives opaque digits here; the "+N"
    // label takes numberColor as it is.
    const Engine::Color opaque{numberColor.r, numberColor.g, numberColor.b, 1};
    return Tools::Palette::Colored("<size=" + std::to_string(numberSize) + ">" + std::to_string(value) + "</size>",
                                   opaque);
}

void WinningStreakText::SetIsWin(bool hasWin, const std::string& key) {
    hasWinningStreak = hasWin;
    if (!hasWin) {
        parts.text->SetKey(key);
        parts.text->SetInsertValues({});
        // With no digits on the line the old centres go; a label raised now would start from {0,
        // 0} plus the lift.
        digitPositions.clear();
    }
    UpdateText(0, currentCount, currentCount);
}

void WinningStreakText::UpdateText(float time, std::int32_t from, std::int32_t to) {
    if (!hasWinningStreak) return;
    // A running count or a pending measurement from an earlier call would otherwise write or
    // measure over this one.
    KillTween(countTween);
    countTween = {};
    measure.Stop();
    if (time <= 0) {
        Write(to);
        measure = StartRoutine(MeasureDigits());
        return;
    }
    Write(from);
    // The tween's getter and setter outlive this call, so they share the value on the heap instead
    // of a local.
    auto value = std::make_shared<float>(static_cast<float>(from));
    countTween = Engine::Tween::To([value] { return *value; },
                                   [this, value](float v) {
                                       *value = v;
                                       // Rounds to the nearest whole count: from 4 to 5, 4.4 still
                                       // writes 4 and 4.5 writes 5. Write drops the repeats
                                       // between.
                                       Write(static_cast<std::int32_t>(std::lround(v)));
                                   },
                                   static_cast<float>(to), time)
                     .SetLink(this)
                     .OnComplete([this, to] {
                         Write(to);
                         measure = StartRoutine(MeasureDigits());
                     });
}

void WinningStreakText::Write(std::int32_t value) {
    // The empty check lets a first 0 through, since shownCount also starts at 0, and refills the
    // line after SetIsWin has cleared its values.
    if (value == shownCount && !parts.text->InsertValues().empty()) return;
    shownCount = value;
    parts.text->SetInsertValues({NumberMarkup(value)});
}

Engine::Routine WinningStreakText::MeasureDigits() {
    // The text was set just before; a frame's wait lets the layout catch up before its quads are
    // read.
    co_await Engine::NextFrame();
    digitPositions.clear();
    auto* widget = parts.text->Text();
    if (!widget || !hasWinningStreak) co_return;
    // Glyph quads are indexed by visible character, so tags and spaces are dropped before the
    // search: "Winning streak: <size=60>12</size>" becomes "Winningstreak:12", and the number's
    // quads are 14 and 15. Decoding to UTF-32 makes the index count characters, not bytes.
    static const std::regex tagsAndSpace("<[^>]*>|\\s");
    const std::u32string shown = Engine::DecodeUtf8(std::regex_replace(widget->text(), tagsAndSpace, ""));
    const std::u32string number = Engine::DecodeUtf8(std::to_string(shownCount));
    const auto at = shown.find(number);
    if (at == std::u32string::npos) co_return;
    const auto& quads = widget->GlyphQuads();
    for (std::size_t i = at; i < at + number.size() && i < quads.size(); ++i) digitPositions.push_back(quads[i].Center());
}

float WinningStreakText::UpdateUI(bool isWin) {
    const std::int32_t target = SnapshotCount();
    // An unchanged count still returns the full duration, so the caller's wait is the same either
    // way.
    if (currentCount == target) return kDuration;
    // Needs the old currentCount: from 4 to 5 it passes 1, but after the assignment below it would
    // pass 0.
    if (isWin) ShowAddLabel(target - currentCount);
    UpdateText(kDuration, currentCount, target);
    currentCount = target;
    return kDuration;
}

void WinningStreakText::ShowAddLabel(std::int32_t difference) {
    auto* widget = parts.text->gameObject();
    Engine::Vec2 at{};
    for (auto p : digitPositions) at = at + p;
    // Averages the digit centres: {10, 0} and {30, 0} sum to {40, 0} and give {20, 0}, which the
    // lift turns into {20, 35}.
    if (!digitPositions.empty()) at = at * (1.0f / static_cast<float>(digitPositions.size()));
    at.y += kLabelLift;

    if (textAddTemplate) {
        if (auto* label = textAddTemplate(widget)) {
            label->SetName("AddLabel");
            if (auto* t = label->GetComponentInChildren<Engine::Text>(true)) {
                // A negative difference brings its own minus sign: 1 shows "+1", -2 shows "-2".
                t->SetText((difference >= 1 ? "+" : "") + std::to_string(difference));
                t->SetColor(numberColor);
                t->SetFontSize(numberSize);
            }
            auto& rect = label->transform();
            rect.SetLocalPosition(at);
            auto* group = label->GetComponent<Engine::CanvasGroup>();
            if (!group) group = label->AddComponent<Engine::CanvasGroup>();
            Engine::Ref<Engine::GameObject> ref(label);
            auto s = Engine::Sequence::Create();
            // The tweens below hold the label's transform and a raw group pointer, so the sequence
            // is tied to the label's life, not to this component's.
            s.SetLink(std::weak_ptr<const void>(label->LivenessToken()));
            // Rise and fade are both inserted at 0 and so run together for kLabelDuration.
            s.Insert(0, Engine::TweenAnchorPos(rect, rect.anchoredPosition() + Engine::Vec2{0, kLabelRise}, kLabelDuration)
                            .SetEase(Engine::Ease::OutQuad));
            s.Insert(0, Engine::TweenOpacity([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                                             kLabelDuration)
                            .SetEase(Engine::Ease::InOutSine));
            s.OnComplete([ref] {
                if (auto* o = ref.get()) Engine::GameObject::Destroy(o);
            });
            // Finished labels and sequences are pruned before each new one is added, so the lists
            // don't grow with every win.
            std::erase_if(labels, [](const Engine::Ref<Engine::GameObject>& o) { return !o || o->IsDestroying(); });
            std::erase_if(labelSequences, [](const Engine::Sequence& q) { return !q.IsActive(); });
            labels.emplace_back(label);
            labelSequences.push_back(s);
        }
    }
    if (particleTemplate) {
        for (auto p : digitPositions) {
            auto* object = particleTemplate(widget);
            if (!object) continue;
            object->transform().SetLocalPosition(p);
            if (auto* burst = object->GetComponent<Engine::ParticleBurst>()) {
                Engine::Ref<Engine::GameObject> ref(object);
                burst->OnFinished.Add([ref] {
                    if (auto* o = ref.get()) Engine::GameObject::Destroy(o);
                });
                burst->Play();
            }
        }
    }
}

std::vector<std::string> WinningStreakText::RisingLabels() const {
    std::vector<std::string> out;
    for (const auto& ref : labels) {
        auto* label = ref.get();
        if (!label || label->IsDestroying()) continue;
        if (auto* t = label->GetComponentInChildren<Engine::Text>(true)) out.push_back(t->text());
    }
    return out;
}

void WinningStreakText::OnDestroy() {
    // The count tween's callbacks capture this, so it must not run on past destruction.
    KillTween(countTween);
    for (auto& s : labelSequences) KillTween(s);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace Brindle::UI::Result
