#pragma once
// Screens are wired by their templates: a template that forgot a reference (a timer, a
// text, a button's handler) would leave a screen that silently does nothing. Components
// name the references they need and every miss is logged as an error naming the
// component, its object and the member, so a test or a debug run sees it at once.
#include <cstddef>
#include <initializer_list>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace GameFramework {

class Wiring {
public:
    struct Reference {
        const char* name;
        bool present;
        template <typename T>
        Reference(const char* n, const Engine::Ref<T>& ref) : name(n), present(static_cast<bool>(ref)) {}
        template <typename T>
        Reference(const char* n, T* pointer) : name(n), present(pointer != nullptr) {}
        Reference(const char* n, bool isPresent) : name(n), present(isPresent) {}
    };

    // False (after logging each miss) when any reference is missing.
    static bool Require(const Engine::Component& owner, std::initializer_list<Reference> references);
    // Every active button under `root` that nothing listens to is logged; false if any.
    static bool RequireButtonHandlers(const Engine::GameObject& root);

    // Misses reported since start-up (or the last reset), for tests and tools.
    static std::size_t MissCount();
    static void ResetMissCount();

private:
    static void Report(const std::string& message);
};

}  // namespace GameFramework
