#pragma once
// Reward kinds of the result screens' gifts.
// Values are what the code compares and records store; names are what the configuration
// and resource paths carry.
#include <cstdint>
#include <string_view>

#include "FrameworkTools/EnumNames.h"

namespace Brindle::Strategy::Category {

enum class GiftType : std::int32_t {
    Item1 = 0,
    Item2 = 1,
    Gem = 2,
};

inline constexpr auto GiftTypeNames = FrameworkTools::MakeEnumNames<GiftType>({
    "Item1",
    "Item2",
    "Gem",
});

inline constexpr std::int32_t GiftTypeCount = static_cast<std::int32_t>(GiftTypeNames.Count());

// The enumerator's name; empty for a value that has none.
inline constexpr std::string_view ToString(GiftType value) { return GiftTypeNames.ToString(value); }

// By enumerator name, exactly.
inline constexpr bool TryParse(std::string_view text, GiftType& value) { return GiftTypeNames.TryParse(text, value); }

// True for a value that has an enumerator.
inline constexpr bool IsDefined(GiftType value) { return GiftTypeNames.IsDefined(value); }

}  // namespace Brindle::Strategy::Category
