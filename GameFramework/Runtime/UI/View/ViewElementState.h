#pragma once
#include <cstdint>

namespace GameFramework::UI::View {

// Whether the view is the top of the stack.
enum class ViewElementState : std::int32_t { Active = 0, Background = 1 };

}  // namespace GameFramework::UI::View
