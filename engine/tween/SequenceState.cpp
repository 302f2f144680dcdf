/*
 * Builds a timeline of tweens and callbacks, then plays it by moving a playhead. The building
 * calls go through CheckOpen or Accept and end in Add or Shift, which keep the parts sorted by
 * start time and the total duration up to date. Once the timeline has started, building is
 * refused, since playback indexes into the same list. RenderLocal then turns the sequence's local
 * time into a playhead position and passes each affected tween its own position through MoveTo, so
 * parts never advance on their own clock.
 */
#include "engine/tween/SequenceState.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Engine::detail {

bool SequenceState::CheckOpen(const char* what) const {
    if (!Locked()) return true;
    Log::Warning(std::string("Tween sequence: ") + what + " ignored, the sequence has already started or is owned");
    return false;
}

// Takes the tween over as a side effect of succeeding, so callers must add it to the timeline
// right after a true result. The sequence itself is refused because it would own itself, and a
// nested tween because it follows exactly one playhead.
bool SequenceState::Accept(const std::shared_ptr<TweenState>& t, const char* what) {
    if (!CheckOpen(what)) return false;
    if (!t || t.get() == this || t->killed || t->nested) {
        Log::Warning(std::string("Tween sequence: ") + what +
                     " ignored, the tween is empty, killed or already in a sequence");
        return false;
    }
    if (t->loops < 0 && t->duration > 0.0f) {
        Log::Warning("Tween sequence: an endless tween runs one loop inside a sequence");
    }
    // Owned from now on: it runs on the sequence's playhead, from the values that the
    // target has when the playhead reaches it.
    t->nested = true;
    // Weak, because items_ already holds the tween strongly and a strong link back would keep both
    // alive forever.
    t->parent = weak_from_this();
    t->playing = false;
    t->playAnnounced = false;
    t->position = 0.0;
    t->complete = false;
    t->entered = false;
    return true;
}

// The order number given here replaces the 0 that callers pass, so parts with equal start times
// run in the order they were added.
void SequenceState::Add(Item item) {
    item.order = nextOrder_++;
    items_.push_back(std::move(item));
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.order < b.order;
    });
}

bool SequenceState::Insert(double at, const std::shared_ptr<TweenState>& t) {
    if (!Accept(t, "Insert")) return false;
    at = std::max(at, 0.0);
    // Measured after Accept has set nested: an endless tween then counts as one loop, where before
    // it would have had an infinite span. With a duration of 2, a span of 3 inserted at 1 extends
    // the sequence to 4, while a span of 0.5 leaves it at 2.
    const double end = at + t->TotalSpan();
    Add(Item{at, t, {}, 0});
    lastTweenStart_ = at;
    duration = static_cast<float>(std::max(static_cast<double>(duration), end));
    return true;
}

bool SequenceState::Append(const std::shared_ptr<TweenState>& t) { return Insert(duration, t); }

// Starts together with the tween added last, or at 0 when there is none. Callbacks and appended
// intervals do not change that start.
bool SequenceState::Join(const std::shared_ptr<TweenState>& t) { return Insert(lastTweenStart_, t); }

bool SequenceState::Prepend(const std::shared_ptr<TweenState>& t) {
    if (!Accept(t, "Prepend")) return false;
    const double span = t->TotalSpan();
    Shift(span);
    Add(Item{0.0, t, {}, 0});
    lastTweenStart_ = 0.0;
    return true;
}

bool SequenceState::AppendInterval(double seconds) {
    if (!CheckOpen("AppendInterval")) return false;
    // A gap is stored only as extra duration, with no item; the next Append starts after it
    // because it inserts at duration.
    duration += static_cast<float>(std::max(seconds, 0.0));
    return true;
}

bool SequenceState::PrependInterval(double seconds) {
    if (!CheckOpen("PrependInterval")) return false;
    Shift(std::max(seconds, 0.0));
    return true;
}

bool SequenceState::AppendCallback(std::function<void()> fn) { return InsertCallback(duration, std::move(fn)); }

bool SequenceState::InsertCallback(double at, std::function<void()> fn) {
    if (!CheckOpen("InsertCallback") || !fn) return false;
    at = std::max(at, 0.0);
    Add(Item{at, nullptr, std::move(fn), 0});
    duration = static_cast<float>(std::max(static_cast<double>(duration), at));
    return true;
}

// Moves everything by the same amount, so the sorted order holds without a new sort. Parts at 0
// and 2 in a sequence of 3, shifted by 1.5, land at 1.5 and 3.5 with a duration of 4.5. The last
// tween start moves too, so a later Join still lines up.
void SequenceState::Shift(double by) {
    if (by <= 0.0) return;
    for (auto& item : items_) item.at += by;
    lastTweenStart_ += by;
    duration += static_cast<float>(by);
}

// Passes the change down to the parts, so a step that is running inside a child or a deeper
// sequence also notices it and stops.
void SequenceState::BumpVersion() {
    ++version;
    for (auto& item : items_) {
        if (item.tween) item.tween->BumpVersion();
    }
}

// Sets the flags directly because Kill() ignores nested tweens. Each part is marked killed before
// its callback runs, so it already reads as dead there.
void SequenceState::KillChildren() {
    for (auto& item : items_) {
        if (!item.tween || item.tween->killed) continue;
        TweenState& t = *item.tween;
        t.killed = true;
        t.playing = false;
        t.KillChildren();
        t.onKill.Invoke();
    }
}

void SequenceState::RenderLocal(double local, bool forward, bool fire) {
    const double a = playhead_;
    double b = local;
    // The sequence's own ease bends its whole timeline.
    if (ease != Ease::Linear && duration > 0.0f) {
        const double d = duration;
        // Clamped because an ease may overshoot its range. With a duration of 2, a local time of 1
        // and an ease value of 0.75, the playhead goes to 1.5.
        b = std::clamp(static_cast<double>(EaseValue(ease, static_cast<float>(local / d))) * d, 0.0, d);
    }
    // The real movement of the playhead decides the direction, since an ease can run back while
    // time runs on. The argument counts only when the playhead stays put.
    if (b > a) forward = true;
    if (b < a) forward = false;
    playhead_ = b;
    const bool fresh = fresh_;
    fresh_ = false;
    const std::uint64_t v = version;
    auto stale = [&] { return version != v || killed; };
    // The parts list is fixed once the timeline runs, so indexing stays valid even when
    // callbacks start or kill other tweens.
    if (forward) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.at > b) break;
            if (item.callback) {
                // Forward steps cover the times after a up to and including b, so a callback at 2
                // runs in the step from 1 to 2 and not again in the next. A fresh pass also
                // includes a itself; otherwise a callback at 0 would never run.
                if (fire && (item.at > a || (fresh && item.at >= a))) {
                    auto keep = item.callback;  // the callback may be the last owner of its captures
                    keep();
                    if (stale()) return;
                }
                continue;
            }
            TweenState& t = *item.tween;
            if (t.hasLink && t.link.expired()) continue;
            const double span = t.TotalSpan();
            const double p = std::min(b - item.at, span);
            // The last two conditions catch tweens whose position does not change: one reached
            // exactly at its start must still read its start value, and one without length must
            // still complete.
            if (p > t.position || !t.entered || (p >= span && !t.complete)) {
                t.MoveTo(p, fire, true);
                if (stale()) return;
            }
        }
    } else {
        // Runs backwards so that when several tweens drive the same value, the earliest one writes
        // last and leaves its own start value.
        for (std::size_t i = items_.size(); i-- > 0;) {
            Item& item = items_[i];
            if (item.callback) {
                if (fire && item.at < a && item.at >= b) {
                    auto keep = item.callback;
                    keep();
                    if (stale()) return;
                }
                continue;
            }
            TweenState& t = *item.tween;
            if (t.hasLink && t.link.expired()) continue;
            const double span = t.TotalSpan();
            // Tweens starting after the playhead clamp to 0, which returns them to their start.
            // Those never reached are already there and are skipped below.
            const double p = std::clamp(b - item.at, 0.0, span);
            if (p < t.position || t.complete) {
                t.MoveTo(p, fire, false);
                if (stale()) return;
            }
        }
    }
}

}  // namespace Engine::detail
