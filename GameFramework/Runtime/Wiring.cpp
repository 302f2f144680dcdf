/*
 * Reports references and button handlers that screens lack. Each check walks its whole list
 * instead of stopping at the first miss, and every miss ends in Report(), which counts it and logs
 * an error. The count is shared by the whole process, so a test that measures one screen has to
 * reset it first.
 */
#include "GameFramework/Runtime/Wiring.h"

#include <atomic>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Button.h"

namespace GameFramework {

namespace {

std::atomic<std::size_t> misses{0};

// "GameViewController" out of "N7Brindle2UI4Game18GameViewControllerE".
std::string ShortTypeName(const Engine::Component& component) {
    std::string name = typeid(component).name();
    // Itanium names: the last length-prefixed part is the class itself.
    std::string last;
    // For the name above, N is skipped, 7 takes "Brindle", 2 "UI", 4 "Game" and 18
    // "GameViewController". Jumping by the length keeps digits inside a name from being read as a
    // prefix.
    for (std::size_t i = 0; i < name.size();) {
        if (name[i] < '0' || name[i] > '9') {
            ++i;
            continue;
        }
        std::size_t length = 0;
        while (i < name.size() && name[i] >= '0' && name[i] <= '9') length = length * 10 + static_cast<std::size_t>(name[i++] - '0');
        // A length running past the end stops the scan; the last complete part, or else the raw
        // name, is used.
        if (i + length > name.size()) break;
        last = name.substr(i, length);
        i += length;
    }
    return last.empty() ? name : last;
}

std::string Where(const Engine::GameObject* object) {
    if (!object) return "(no object)";
    std::string path = object->Path();
    return path.empty() ? object->name() : path;
}

}  // namespace

bool Wiring::Require(const Engine::Component& owner, std::initializer_list<Reference> references) {
    bool complete = true;
    for (const auto& reference : references) {
        if (reference.present) continue;
        complete = false;
        ReportMissing(owner, reference.name);
    }
    return complete;
}

void Wiring::ReportMissing(const Engine::Component& owner, const char* name) {
    Report("Wiring: " + ShortTypeName(owner) + " on '" + Where(owner.gameObject()) + "' is missing its '" + name +
           "' reference; its template did not set it.");
}

bool Wiring::RequireButtonHandlers(const Engine::GameObject& root) {
    bool complete = true;
    for (auto* button : root.GetComponentsInChildren<Engine::Button>()) {
        // One listener on any of the three events is enough.
        if (!button->onClick.Empty() || !button->onPointerDown.Empty() || !button->onPointerUp.Empty()) continue;
        complete = false;
        Report("Wiring: the button '" + Where(button->gameObject()) + "' has no handler; a tap on it does nothing.");
    }
    return complete;
}

std::size_t Wiring::MissCount() { return misses.load(); }
void Wiring::ResetMissCount() { misses = 0; }

void Wiring::Report(const std::string& message) {
    ++misses;
    Engine::Log::Error(message);
}

}  // namespace GameFramework
