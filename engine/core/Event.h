#pragma once
// A multicast event: listeners run in the order they were added; adding or removing
// listeners while the event is being raised is safe (removed ones are skipped,
// added ones wait for the next raise).
//
// A listener added with an owner that can be destroyed (a component or a scene object)
// ends with that owner: once the owner is gone the listener is never called again and is
// dropped, so an owner needs no unsubscribe list of its own. Any other owner (a plain
// manager) only tags its listeners for RemoveOwner.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

using ListenerId = std::uint64_t;

// Anything that hands out a token that expires when it is destroyed.
template <typename T>
concept HasLivenessToken = requires(const T& owner) {
    { owner.LivenessToken() } -> std::convertible_to<std::weak_ptr<void>>;
};

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId Add(Fn fn, const void* owner = nullptr) { return Insert(std::move(fn), owner, {}, false); }

    // The listener lives as long as `owner` does.
    template <HasLivenessToken Owner>
    ListenerId Add(Fn fn, const Owner* owner) {
        if (owner == nullptr) return Insert(std::move(fn), nullptr, {}, false);
        return Insert(std::move(fn), owner, owner->LivenessToken(), true);
    }

    // A member function of `owner`, called while the owner lives, in the spirit of a bound
    // method: `onClick.Add(view, &PauseViewController::OnClickResume)`. Values after the
    // method are passed before the event's own arguments (`onClick.Add(view, &V::OnStar, i)`).
    template <HasLivenessToken Owner, typename Method, typename... Bound>
        requires std::is_member_function_pointer_v<Method> &&
                 std::invocable<Method, Owner*, const std::decay_t<Bound>&..., Args...>
    ListenerId Add(Owner* owner, Method method, Bound&&... bound) {
        if (owner == nullptr) return 0;
        return Add(
            [owner, method, ... bound = std::forward<Bound>(bound)](Args... args) {
                std::invoke(method, owner, bound..., std::forward<Args>(args)...);
            },
            owner);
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

    // Listeners that can still be called.
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->Live(); }));
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        // Snapshot so listeners may add or remove during the raise.
        auto snapshot = listeners_;
        bool expired = false;
        for (auto& l : snapshot) {
            if (!l->Live()) {
                expired = expired || !l->removed;
                continue;
            }
            if (l->fn) l->fn(args...);
        }
        if (expired) const_cast<Event*>(this)->DropExpired();
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Listener {
        ListenerId id = 0;
        const void* owner = nullptr;
        std::weak_ptr<void> ownerToken;
        bool tracksOwner = false;
        Fn fn;
        bool removed = false;
        bool Live() const { return !removed && !(tracksOwner && ownerToken.expired()); }
    };

    ListenerId Insert(Fn fn, const void* owner, std::weak_ptr<void> token, bool tracksOwner) {
        DropExpired();
        auto l = std::make_shared<Listener>();
        l->id = ++nextId_;
        l->owner = owner;
        l->ownerToken = std::move(token);
        l->tracksOwner = tracksOwner;
        l->fn = std::move(fn);
        listeners_.push_back(std::move(l));
        return listeners_.back()->id;
    }

    void DropExpired() {
        Erase([](const Listener& l) { return l.tracksOwner && l.ownerToken.expired(); });
    }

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
