#pragma once
#include <cstdint>

namespace GameFramework::UI::View {

// A cover view hides every view beneath it; a float view is shown over them.
enum class ViewElementType : std::int32_t { Cover = 0, Float = 1 };

}  // namespace GameFramework::UI::View
