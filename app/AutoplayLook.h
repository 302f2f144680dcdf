#pragma once
// What the bot sees between two frames. The bot asks about the same screens and buttons many
// times before the next frame runs, so the scene is walked once for every kind of controller
// it looks for, and each tap check (a ray cast through the whole scene) is made once per
// object; both are forgotten as soon as a frame runs or the scene changes.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace Engine {
class Component;
}

namespace App::Look {

namespace Detail {
using Probe = Engine::Component* (*)(Engine::Component*);
// A slot for one kind of component; its answers come from the next walk.
int Register(Probe probe);
struct Found {
    Engine::Component* first = nullptr;  // the first in the scene, as GetComponentInChildren finds it
    Engine::Component* firstLive = nullptr;  // the first neither it nor its object being destroyed
};
const Found& Lookup(int slot);
template <typename T>
Engine::Component* As(Engine::Component* c) {
    return Engine::Detail::ComponentAs<T>(c);
}
}  // namespace Detail

// The first component of type T in the active scene that is not being destroyed.
template <typename T>
T* FindLive() {
    static const int slot = Detail::Register(&Detail::As<T>);
    return static_cast<T*>(Detail::Lookup(slot).firstLive);
}

// The first component of type T in the active scene, or null when that one is being destroyed.
template <typename T>
T* FindFirstIfLive() {
    static const int slot = Detail::Register(&Detail::As<T>);
    auto* c = Detail::Lookup(slot).first;
    return c == Detail::Lookup(slot).firstLive ? static_cast<T*>(c) : nullptr;
}

// Changes whenever a frame has run or the scene has changed since the last call: what was
// seen at one moment holds until the next.
std::uint64_t Moment();

// TestDriver::CanTap, asked once per object between two frames.
bool CanTap(Engine::GameObject* object);

}  // namespace App::Look
