#include "engine/core/Input.h"

#include <array>

namespace Engine {
namespace {
constexpr int kKeys = static_cast<int>(Key::Count);
struct KeyState {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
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

void Input::SetKey(Key key, bool down) {
    auto& k = K();
    int i = Index(key);
    if (down && !k.held[i]) k.down[i] = true;
    if (!down && k.held[i]) k.up[i] = true;
    k.held[i] = down;
}

void Input::BeginFrame() {
    K().down.fill(false);
    K().up.fill(false);
}

void Input::Reset() { K() = KeyState{}; }

}  // namespace Engine
