#pragma once
#include <cstddef>
#include <vector>

namespace FrameworkTools {

class ListExtension {
public:
    // The list exists and 0 <= index < its count.
    template <typename T>
    static bool CheckIndex(const std::vector<T>* list, long long index) {
        return list != nullptr && index >= 0 && static_cast<std::size_t>(index) < list->size();
    }
    template <typename T>
    static bool CheckIndex(const std::vector<T>& list, long long index) {
        return CheckIndex(&list, index);
    }

    // The element and true; otherwise the element type's default and false.
    template <typename T>
    static bool TryGetValue(const std::vector<T>* list, long long index, T& value) {
        if (CheckIndex(list, index)) {
            value = (*list)[static_cast<std::size_t>(index)];
            return true;
        }
        value = T{};
        return false;
    }
    template <typename T>
    static bool TryGetValue(const std::vector<T>& list, long long index, T& value) {
        return TryGetValue(&list, index, value);
    }
};

}  // namespace FrameworkTools
