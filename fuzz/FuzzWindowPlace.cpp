// window.json as it may be found in the data directory, and the displays it is restored on.
// A place that is read has a size in range and writes out to a text that reads back the same;
// fitted to a display that shows it, it is no larger than that display and lies on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/WindowPlace.h"

using Engine::DisplayBounds;
using Engine::WindowPlace;
using Engine::WindowPlaces;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first eight bytes shape a display (origin and size), the rest is the file.
    if (size < 8) return 0;
    std::int16_t parts[4];
    std::memcpy(parts, data, sizeof parts);
    const DisplayBounds display{parts[0], parts[1], 1 + (parts[2] & 0x3fff), 1 + (parts[3] & 0x3fff)};
    const std::string text(reinterpret_cast<const char*>(data + 8), size - 8);

    WindowPlace place;
    std::string problem;
    if (!WindowPlaces::TryParse(text, place, problem)) {
        if (problem.empty()) std::abort();
        return 0;
    }
    if (place.width < WindowPlaces::kMinSize || place.width > WindowPlaces::kMaxSize ||
        place.height < WindowPlaces::kMinSize || place.height > WindowPlaces::kMaxSize) {
        std::abort();
    }
    WindowPlace again;
    if (!WindowPlaces::TryParse(WindowPlaces::ToText(place), again, problem) || !(again == place)) std::abort();

    if (!WindowPlaces::IsVisible(place, {display})) return 0;
    const WindowPlace fitted = WindowPlaces::FitToDisplay(place, {display});
    if (fitted.width > display.width || fitted.height > display.height) std::abort();
    if (fitted.x < display.x || fitted.y < display.y || fitted.x + fitted.width > display.x + display.width ||
        fitted.y + fitted.height > display.y + display.height) {
        std::abort();
    }
    if (fitted.fullscreen != place.fullscreen) std::abort();
    return 0;
}
