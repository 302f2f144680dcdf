/*
 * Moves a tween along its time and runs its callbacks. MoveTo takes a position that includes the
 * delay, reads the start value on first entry and hands the rest to MoveContent, which splits it
 * into loop passes and draws each through RenderPass and RenderLocal. Callbacks may rewind,
 * restart or kill the tween in the middle of a step; those operations raise version, and the
 * running step compares it after each call and gives up when it differs. Operations on a nested
 * tween return at once, since its sequence controls it.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::detail {

namespace {
// A pass count this large in one step means a tiny duration; the passes in between
// show nothing that the last one does not, so they are skipped.
constexpr long long kMaxPassesPerStep = 1000;
}  // namespace

void CallbackList::Add(std::function<void()> fn) {
    if (!fn) return;
    // Adding to the running list could move its storage while one of its functions is still
    // executing.
    if (depth_ > 0) {
        pending_.push_back(std::move(fn));
    } else {
        fns_.push_back(std::move(fn));
    }
}

void CallbackList::Invoke() {
    if (fns_.empty()) return;
    ++depth_;
    // The list does not change while it runs: additions wait in pending_.
    for (std::size_t i = 0; i < fns_.size(); ++i) fns_[i]();
    --depth_;
    // Only the outermost run merges the waiting functions, because a list may be invoked again
    // from one of its own callbacks.
    if (depth_ == 0 && !pending_.empty()) {
        for (auto& fn : pending_) fns_.push_back(std::move(fn));
        pending_.clear();
    }
}

int TweenState::EffectiveLoops() const {
    if (duration <= 0.0f) return 1;  // nothing to repeat
    if (loops < 0) return nested ? 1 : -1;  // a sequence cannot wait for an endless part
    return std::max(loops, 1);
}

double TweenState::ContentSpan() const {
    const int l = EffectiveLoops();
    if (l < 0) return std::numeric_limits<double>::infinity();
    // A duration of 0.5 with 4 loops gives 2. The delay is left out here and is counted once in
    // TotalSpan, not once per loop.
    return static_cast<double>(std::max(duration, 0.0f)) * l;
}

double TweenState::TotalSpan() const { return std::max(delay, 0.0f) + ContentSpan(); }

int TweenState::CompletedLoops() const {
    const double c = position - std::max(delay, 0.0f);
    if (c <= 0.0) return complete ? 1 : 0;
    if (duration <= 0.0f) return complete ? 1 : 0;
    const int l = EffectiveLoops();
    const auto passes = static_cast<long long>(std::floor(c / duration));
    // Also covers the exact end. With a duration of 0.5, 1.2 seconds of content give 2 completed
    // loops.
    if (l >= 0 && passes >= l) return l;
    return static_cast<int>(std::min<long long>(passes, std::numeric_limits<int>::max()));
}

// A part lives only as long as every sequence above it; one whose sequence no longer exists counts
// as dead.
bool TweenState::Alive() const {
    if (killed) return false;
    if (!nested) return true;
    auto p = parent.lock();
    return p && p->Alive();
}

bool TweenState::PlayingNow() const {
    if (killed) return false;
    if (!nested) return playing;
    auto p = parent.lock();
    return p && p->PlayingNow();
}

void TweenState::MoveTo(double target, bool fire, bool forward) {
    const double d = std::max(delay, 0.0f);
    target = std::clamp(target, 0.0, TotalSpan());
    const double old = position;
    // The caller's direction matters only when the position does not change, as for a tween
    // without length.
    if (target > old) forward = true;
    if (target < old) forward = false;
    // Stored before anything is drawn, so callbacks that query the tween see the new position.
    position = target;
    const std::uint64_t v = version;

    if (target < d) {
        // Inside the start delay: the values wait at the start.
        const bool wasInContent = old >= d || complete;
        complete = false;
        // Draws the start once, silently, on the way back into the delay. With a delay of 1, going
        // from 1.5 to 0.4 moves the content from 0.5 to 0. Steps that stay within the delay draw
        // nothing.
        if (entered && wasInContent) MoveContent(std::max(0.0, old - d), 0.0, false, false);
        return;
    }
    double from = old - d;
    if (!entered || from < 0.0) {
        if (!entered) {
            // Set before Startup, which runs the user's getter. Rewind does not clear it, so a
            // replay uses the start value taken the first time.
            entered = true;
            Startup();
            if (version != v || killed) return;
        }
        // Also reached when the tween comes out of its delay again, so that a sequence's callbacks
        // at the very start are due once more.
        BeginPass(true);
        from = 0.0;
    }
    MoveContent(from, target - d, fire, forward);
}

void TweenState::MoveContent(double from, double to, bool fire, bool forward) {
    const std::uint64_t v = version;
    auto stale = [&] { return version != v || killed; };
    const double span = ContentSpan();
    const double dur = duration;

    if (dur <= 0.0) {
        // No length: the start and the end are the same moment.
        RenderLocal(0.0, forward, fire);
        if (stale()) return;
        if (!forward) {
            complete = false;
            BeginPass(true);
        }
        if (fire) {
            onUpdate.Invoke();
            if (stale()) return;
        }
        if (forward && !complete) {
            complete = true;
            if (fire) {
                onStepComplete.Invoke();
                if (stale()) return;
                onComplete.Invoke();
            }
        }
        return;
    }

    const int l = EffectiveLoops();
    // Finds the pass and the time within it. With a length of 2 and 3 loops, 5 gives pass 2 at 1.
    // The exact end, 6, stays in pass 2 at 2; otherwise it would open a fourth pass at its start.
    auto split = [&](double c, long long& pass, double& local) {
        pass = static_cast<long long>(std::floor(c / dur));
        if (l >= 0 && pass >= l) {
            pass = l - 1;
            local = dur;
        } else {
            local = std::clamp(c - static_cast<double>(pass) * dur, 0.0, dur);
        }
    };
    long long k0 = 0, k1 = 0;
    double l0 = 0.0, l1 = 0.0;
    split(from, k0, l0);
    split(to, k1, l1);
    const bool restart = loopType == LoopType::Restart;

    if (forward) {
        if (k1 - k0 > kMaxPassesPerStep) k0 = k1 - kMaxPassesPerStep;
        // Finishes every pass crossed in this step before drawing the last one. With a length of
        // 1, a step from 0.5 to 2.25 ends passes 0 and 1, reports two loop ends, then draws pass 2
        // at 0.25.
        for (long long k = k0; k < k1; ++k) {
            RenderPass(k, dur, true, fire);
            if (stale()) return;
            if (fire) {
                onStepComplete.Invoke();
                if (stale()) return;
            }
            if (restart) {
                // Returns silently to the start between passes. A sequence remembers its playhead,
                // so without this the next pass would find it still at the end and move nothing.
                RenderLocal(0.0, false, false);
                if (stale()) return;
            }
            // When the direction turns instead of restarting, the playhead stays where it is, and
            // a callback at the turning point must not run a second time.
            BeginPass(restart);
        }
        RenderPass(k1, l1, true, fire);
        if (stale()) return;
        if (fire) {
            // Runs once per step, however many passes were crossed.
            onUpdate.Invoke();
            if (stale()) return;
        }
        // The last loop end is reported here, because split keeps the exact end inside the final
        // pass and the loop above never counts it.
        if (l >= 0 && to >= span && !complete) {
            complete = true;
            if (fire) {
                onStepComplete.Invoke();
                if (stale()) return;
                onComplete.Invoke();
            }
        }
    } else {
        complete = false;
        if (k0 - k1 > kMaxPassesPerStep) k0 = k1 + kMaxPassesPerStep;
        for (long long k = k0; k > k1; --k) {
            RenderPass(k, 0.0, false, fire);
            if (stale()) return;
            if (restart) {
                // The mirror of the forward case: the earlier pass is entered from its end, so the
                // content jumps there without callbacks. Loop ends are not reported on the way
                // back.
                RenderLocal(dur, true, false);
                if (stale()) return;
            }
            BeginPass(false);
        }
        RenderPass(k1, l1, false, fire);
        if (stale()) return;
        // Back at the very start, callbacks at time 0 become due again for the next run.
        if (to <= 0.0) BeginPass(true);
        if (fire) onUpdate.Invoke();
    }
}

void TweenState::RenderPass(long long pass, double local, bool forward, bool fire) {
    // Odd passes run from end to start. With a duration of 2, a local time of 0.5 draws 1.5, and
    // the direction flips with it.
    const bool mirrored = loopType == LoopType::Yoyo && (pass % 2) != 0;
    if (mirrored) {
        RenderLocal(duration - local, !forward, fire);
    } else {
        RenderLocal(local, forward, fire);
    }
}

void TweenState::Play() {
    if (killed || nested) return;
    // A tween can be set to play without having announced it, as SetAutoPlay does; that first
    // start still has to run onPlay.
    if (playing && playAnnounced) return;
    // A callback may drop the last handle, so this reference keeps the object alive until the
    // method returns.
    auto keep = shared_from_this();
    playing = true;
    playAnnounced = true;
    onPlay.Invoke();
}

void TweenState::Pause() {
    if (killed || nested || !playing) return;
    auto keep = shared_from_this();
    playing = false;
    playAnnounced = false;
    onPause.Invoke();
}

void TweenState::Rewind(bool announce) {
    if (killed || nested) return;
    auto keep = shared_from_this();
    // Raised before moving, so a step that called this from a callback stops instead of drawing
    // over the rewound values.
    BumpVersion();
    playing = false;
    playAnnounced = false;
    if (position > 0.0 || complete) MoveTo(0.0, false, false);
    position = 0.0;
    complete = false;
    if (announce) onRewind.Invoke();
}

void TweenState::Restart() {
    if (killed || nested) return;
    auto keep = shared_from_this();
    // Read before Rewind clears both flags, so a tween that was already playing does not announce
    // it again.
    const bool wasPlaying = playing && playAnnounced;
    Rewind(false);
    if (killed) return;
    playing = true;
    playAnnounced = true;
    if (!wasPlaying) onPlay.Invoke();
}

void TweenState::Complete() {
    if (killed || nested) return;
    auto keep = shared_from_this();
    BumpVersion();
    // Taken after the method's own change, so that only later operations from callbacks count as
    // interruptions.
    const std::uint64_t v = version;
    if (Endless()) {
        // An endless tween ends with the pass it is in.
        const double c = std::max(0.0, position - std::max(delay, 0.0f));
        // Exactly on a boundary the pass just begun is the one finished. With a duration of 1,
        // both 2.0 and 2.5 seconds give 3 loops.
        const double passes = std::floor(c / duration) + 1.0;
        loops = static_cast<int>(std::min(passes, static_cast<double>(std::numeric_limits<int>::max())));
    }
    const double target = TotalSpan();
    MoveTo(target, true, true);
    if (version != v || killed) return;
    // Adding the delay and subtracting it again can round to just below the span, in which case
    // MoveContent has not reported completion.
    if (!complete) {
        complete = true;
        onComplete.Invoke();
        if (version != v || killed) return;
    }
    Kill();
}

void TweenState::Kill() {
    if (killed || nested) return;
    auto keep = shared_from_this();
    // Set first, so a callback that kills the tween again returns at once. The parts of a sequence
    // run their onKill before the sequence runs its own.
    killed = true;
    playing = false;
    BumpVersion();
    KillChildren();
    onKill.Invoke();
}

}  // namespace Engine::detail
