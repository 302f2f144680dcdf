#pragma once
// The names of an enumeration's values, in a table indexed by value. An empty name marks a value
// that has no enumerator, so enumerations with gaps in their values fit too.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace FrameworkTools {

template <typename E, std::size_t N>
class EnumNames {
    static_assert(std::is_enum_v<E>);

public:
    constexpr explicit EnumNames(const std::array<std::string_view, N>& names) : names_(names) {}

    // The enumerator's name; empty for a value that has none (negative and past the table included).
    constexpr std::string_view ToString(E value) const {
        auto i = static_cast<std::size_t>(value);
        return i < N ? names_[i] : std::string_view();
    }

    // By enumerator name, exactly; the empty text names nothing.
    constexpr bool TryParse(std::string_view text, E& value) const {
        if (text.empty()) return false;
        for (std::size_t i = 0; i < N; ++i) {
            if (names_[i] == text) {
                value = static_cast<E>(i);
                return true;
            }
        }
        return false;
    }

    // True for a value that has an enumerator.
    constexpr bool IsDefined(E value) const { return !ToString(value).empty(); }

    // How many values have an enumerator.
    constexpr std::size_t Count() const {
        std::size_t count = 0;
        for (auto name : names_) count += name.empty() ? 0 : 1;
        return count;
    }

private:
    std::array<std::string_view, N> names_;
};

// The table from its names, value 0 first: MakeEnumNames<Colour>({"Red", "", "Blue"}).
template <typename E, std::size_t N>
constexpr EnumNames<E, N> MakeEnumNames(const std::string_view (&names)[N]) {
    std::array<std::string_view, N> table{};
    for (std::size_t i = 0; i < N; ++i) table[i] = names[i];
    return EnumNames<E, N>(table);
}

}  // namespace FrameworkTools
