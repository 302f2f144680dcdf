#pragma once
// The state behind a Sequence handle: a timeline of tweens and callbacks.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenState.h"

namespace Engine::detail {

class SequenceState final : public TweenState {
public:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenState> tween;  // or
        std::function<void()> callback;
        std::size_t order = 0;
    };

    // The timeline takes no more parts once it has started, is killed or is itself a part.
    bool Locked() const { return killed || nested || entered || position > 0.0; }

    bool Append(const std::shared_ptr<TweenState>& t);
    bool Join(const std::shared_ptr<TweenState>& t);
    bool Insert(double at, const std::shared_ptr<TweenState>& t);
    bool Prepend(const std::shared_ptr<TweenState>& t);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> fn);
    bool InsertCallback(double at, std::function<void()> fn);

    const std::vector<Item>& Items() const { return items_; }

    void BumpVersion() override;
    void KillChildren() override;

protected:
    void RenderLocal(double local, bool forward, bool fire) override;
    void BeginPass(bool fresh) override { fresh_ = fresh; }

private:
    bool Accept(const std::shared_ptr<TweenState>& t, const char* what);
    bool CheckOpen(const char* what) const;
    void Add(Item item);
    void Shift(double by);

    std::vector<Item> items_;  // by start time, then by the order added
    double playhead_ = 0.0;    // on the timeline, 0 .. duration
    bool fresh_ = true;        // at the start of a pass: callbacks at the playhead still due
    double lastTweenStart_ = 0.0;
    std::size_t nextOrder_ = 0;
};

}  // namespace Engine::detail
