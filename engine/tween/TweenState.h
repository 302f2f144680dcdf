#pragma once
// The shared state behind a tween handle, and the timing that every tween and sequence
// shares: a start delay, then `loops` passes over a timeline of `duration` seconds.
// Game code uses the handles in Tween.h and Sequence.h; this header is their plumbing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"

namespace Engine {

// Restart: every pass runs from the start again. Yoyo: every other pass runs backwards.
enum class LoopType { Restart, Yoyo };

namespace detail {

// Callbacks of one kind; they run in the order added. A callback may add more callbacks
// while the list runs (they run from the next raise on).
class CallbackList {
public:
    void Add(std::function<void()> fn);
    bool Empty() const { return fns_.empty(); }
    void Invoke();

private:
    std::vector<std::function<void()>> fns_;
    std::vector<std::function<void()>> pending_;
    int depth_ = 0;
};

class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;
    virtual ~TweenState() = default;

    // Settings.
    float delay = 0.0f;
    float duration = 0.0f;  // of one pass
    int loops = 1;          // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool hasLink = false;
    std::weak_ptr<const void> link;

    CallbackList onPlay, onPause, onRewind, onComplete, onKill, onUpdate, onStepComplete;

    // Playhead: seconds since the start, the delay included; 0 .. TotalSpan().
    double position = 0.0;
    bool entered = false;   // start values taken (happens when the delay is over)
    bool complete = false;  // the playhead is at the end
    bool playing = true;
    bool playAnnounced = false;  // OnPlay has run for the current play
    bool killed = false;
    std::weak_ptr<TweenState> parent;  // set while owned by a sequence
    bool nested = false;
    // Bumped by every outside jump (rewind, restart, complete, kill): a running update
    // that sees it change stops where it is.
    std::uint64_t version = 0;

    int EffectiveLoops() const;
    double ContentSpan() const;  // all passes, without the delay; infinite when endless
    double TotalSpan() const;    // delay + ContentSpan()
    bool Endless() const { return EffectiveLoops() < 0; }
    int CompletedLoops() const;

    // Moves the playhead to `target` (clamped), shows the values there and, if `fire`,
    // runs update, step-complete and completion callbacks (and those of a sequence's
    // timeline). `forward` decides the direction when the playhead does not move (a tween
    // of no length is at its end when moving forward and at its start otherwise).
    void MoveTo(double target, bool fire, bool forward);

    // Whether this tween or the sequence that owns it is still alive.
    bool Alive() const;
    bool PlayingNow() const;

    // The operations of a handle. Tweens owned by a sequence ignore them.
    void Play();
    void Pause();
    void Rewind(bool announce);
    void Restart();
    void Complete();
    void Kill();

    virtual void BumpVersion() { ++version; }
    virtual void KillChildren() {}

protected:
    // Take the start values from the target.
    virtual void Startup() {}
    // Show the timeline at `local` (0 .. duration). `forward` says in which direction the
    // timeline moves (a sequence moves its parts from where they are to there).
    virtual void RenderLocal(double local, bool forward, bool fire) = 0;
    // A new pass begins (a sequence fires its callbacks at the very start again).
    virtual void BeginPass(bool /*fresh*/) {}

private:
    void MoveContent(double from, double to, bool fire, bool forward);
    void RenderPass(long long pass, double local, bool forward, bool fire);
    void FireComplete(bool fire, std::uint64_t v);
};

}  // namespace detail
}  // namespace Engine
