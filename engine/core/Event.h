#pragma once
// A multicast event: listeners run in the order they were added; adding or removing
// listeners while the event is being raised is safe (removed ones are skipped,
// added ones wait for the next raise).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using ListenerId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `owner` lets a component drop all its listeners at once with RemoveOwner(this).
    ListenerId Add(Fn fn, const void* owner = nullptr) {
        auto l = std::make_shared<Listener>();
        l->id = ++nextId_;
        l->owner = owner;
        l->fn = std::move(fn);
        listeners_.push_back(std::move(l));
        return listeners_.back()->id;
    }

    void Remove(ListenerId id) {
        Erase([id](const Listener& l) { return l.id == id; });
    }

    void RemoveOwner(const void* owner) {
        if (owner == nullptr) return;
        Erase([owner](const Listener& l) { return l.owner == owner; });
    }

    void Clear() {
        for (auto& l : listeners_) l->removed = true;
        listeners_.clear();
    }

    std::size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        // Snapshot so listeners may add or remove during the raise.
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (!l->removed && l->fn) l->fn(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Listener {
        ListenerId id = 0;
        const void* owner = nullptr;
        Fn fn;
        bool removed = false;
    };

    template <typename Pred>
    void Erase(Pred pred) {
        auto it = std::remove_if(listeners_.begin(), listeners_.end(), [&](const std::shared_ptr<Listener>& l) {
            if (pred(*l)) {
                l->removed = true;
                return true;
            }
            return false;
        });
        listeners_.erase(it, listeners_.end());
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace Engine
