#include "engine/core/Input.h"

#include <array>
#include <utility>
#include <vector>

namespace Engine {
namespace {
constexpr int kKeys = static_cast<int>(Key::Count);
struct KeyState {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    std::vector<std::pair<int, bool>> pending;
};
KeyState& K() {
    static KeyState k;
    return k;
}
int Index(Key key) { return static_cast<int>(key); }
}  // namespace

bool Input::GetKey(Key key) { return K().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return K().down[Index(key)]; }
bool Input::GetKeyUp(Key key) { return K().up[Index(key)]; }

// Changes take effect at the start of the next frame, so a press injected between
// frames is seen for exactly one frame.
void Input::SetKey(Key key, bool down) { K().pending.emplace_back(Index(key), down); }

void Input::BeginFrame() {
    auto& k = K();
    k.down.fill(false);
    k.up.fill(false);
    ApplyPending();
}

void Input::ApplyPending() {
    auto& k = K();
    for (auto [i, down] : k.pending) {
        if (down && !k.held[i]) k.down[i] = true;
        if (!down && k.held[i]) k.up[i] = true;
        k.held[i] = down;
    }
    k.pending.clear();
}

void Input::Reset() { K() = KeyState{}; }

}  // namespace Engine
