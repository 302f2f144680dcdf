#pragma once
#include <cstdint>

namespace Brindle::UI::View {

// The screen layer a view is placed in.
enum class ViewLayer : std::int32_t { GameViewLayer = 0, PopupLayer = 1, GuideLayer = 2 };

}  // namespace Brindle::UI::View
