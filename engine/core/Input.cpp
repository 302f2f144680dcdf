/*
 * Keeps one process-wide keyboard state and turns queued key changes into held, down and up flags.
 * SetKey and AddText only queue; BeginFrame clears the last edges and text, then ApplyPending
 * moves the queue into what the getters read. Nothing here locks, so callers must keep to one
 * thread.
 */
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
    std::string text;
    std::string pendingText;
    bool textWanted = false;
};
KeyState& K() {
    static KeyState k;
    return k;
}
int Index(Key key) { return static_cast<int>(key); }
// Escape also covers Back, which has the same value.
bool TypesCharacter(int i) {
    const Key key = static_cast<Key>(i);
    return key != Key::Escape && key != Key::Enter && key != Key::Backspace && key != Key::F1 && key != Key::F11;
}
}  // namespace

bool Input::GetKey(Key key) { return K().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return K().down[Index(key)]; }
bool Input::GetKeyUp(Key key) { return K().up[Index(key)]; }

// Changes take effect at the start of the next frame, so a press injected between
// frames is seen for exactly one frame.
void Input::SetKey(Key key, bool down) { K().pending.emplace_back(Index(key), down); }

const std::string& Input::TypedText() { return K().text; }

void Input::AddText(std::string_view text) {
    if (K().textWanted) K().pendingText += text;
}

bool Input::TextInputWanted() { return K().textWanted; }

void Input::SetTextInputWanted(bool on) {
    auto& k = K();
    k.textWanted = on;
    if (!on) k.pendingText.clear();
}

void Input::BeginFrame() {
    auto& k = K();
    k.down.fill(false);
    k.up.fill(false);
    k.text.clear();
    ApplyPending();
}

void Input::ApplyPending() {
    auto& k = K();
    k.text += k.pendingText;
    k.pendingText.clear();
    for (auto [i, down] : k.pending) {
        // Only presses are skipped; a release still gets through, so a key held before the field
        // took the keyboard does not stay held.
        if (down && k.textWanted && TypesCharacter(i)) continue;
        // A repeated press while held sets no new edge; a press and release in one batch set both
        // edges and leave held false.
        if (down && !k.held[i]) k.down[i] = true;
        if (!down && k.held[i]) k.up[i] = true;
        k.held[i] = down;
    }
    k.pending.clear();
}

void Input::Reset() { K() = KeyState{}; }

}  // namespace Engine
