#pragma once
#include <functional>

namespace FrameworkTools {

class Tools {
public:
    // If the condition is set and holds and the getter is set: value = get(), true.
    // Otherwise value = default, false.
    template <typename T>
    static bool TryOutValue(const std::function<bool()>& condition, const std::function<T()>& get, T& value) {
        if (condition && condition() && get) {
            value = get();
            return true;
        }
        value = T{};
        return false;
    }
};

}  // namespace FrameworkTools
