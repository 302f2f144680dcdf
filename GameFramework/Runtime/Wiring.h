#pragma once
// Screens are wired by their templates: a template that forgot a reference (a timer, a
// text, a button's handler) would leave a screen that silently does nothing. Components
// name the references they need and every miss is logged as an error naming the
// component, its object and the member, so a test or a debug run sees it at once.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>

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

    // A screen's parts are one struct that names its references the way records name their
    // fields, so the template hands them over in one call and this check walks the same list:
    //     struct Parts {
    //         Engine::Ref<Timer> timer;
    //         std::array<Engine::Ref<OptionButton>, 4> options;
    //         template <typename V> void Fields(V& v) { v("timer", timer); v("options", options); }
    //     };
    // Every part named there is required (an array or list: every element, and not empty; a
    // group with a Fields of its own: each of its parts).
    // A part that may really be absent stays out of Fields. False after logging each miss.
    template <typename Parts>
    static bool Require(const Engine::Component& owner, const Parts& parts) {
        bool complete = true;
        auto visit = [&](const char* name, const auto& part) {
            if (Present(part)) return;
            complete = false;
            ReportMissing(owner, name);
        };
        // Fields is written once for reading and writing, as the records' is.
        const_cast<Parts&>(parts).Fields(visit);
        return complete;
    }
    // Every active button under `root` that nothing listens to is logged; false if any.
    static bool RequireButtonHandlers(const Engine::GameObject& root);

    // Misses reported since start-up (or the last reset), for tests and tools.
    static std::size_t MissCount();
    static void ResetMissCount();

private:
    // Whether every part a nested group (a row of parts with its own Fields) names is there.
    struct AllPresent {
        bool all = true;
        template <typename P>
        void operator()(const char*, const P& part) {
            all = all && Present(part);
        }
    };
    template <typename T>
    static bool Present(const T& part) {
        if constexpr (requires { part.begin(); part.end(); part.empty(); }) {
            return !part.empty() && std::all_of(part.begin(), part.end(), [](const auto& p) { return Present(p); });
        } else if constexpr (requires(T& group, AllPresent& visit) { group.Fields(visit); }) {
            AllPresent visit;
            const_cast<T&>(part).Fields(visit);
            return visit.all;
        } else {
            return static_cast<bool>(part);
        }
    }
    static void ReportMissing(const Engine::Component& owner, const char* name);
    static void Report(const std::string& message);
};

}  // namespace GameFramework
