/*
 * Saves a window's position, size and fullscreen state as a small JSON file, reads it back with
 * checks, and tells whether such a place can still be reached on the given displays. Failures come
 * back as false, so a caller can fall back to a place of its own.
 */
#include "engine/render/WindowPlace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Paths.h"

namespace Engine {

std::string WindowPlaces::DefaultPath() { return Paths::DataDir() + "/" + kFileName; }

bool WindowPlaces::TryRead(const std::string& path, WindowPlace& place) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    // Filled separately and copied at the very end, so `place` is untouched when a read fails. The
    // four numbers are required; fullscreen may be absent.
    WindowPlace read;
    for (auto [name, field] : {std::pair{"x", &read.x}, std::pair{"y", &read.y}, std::pair{"width", &read.width},
                               std::pair{"height", &read.height}}) {
        auto it = json.find(name);
        if (it == json.end() || !it->is_number_integer()) return false;
        const auto value = it->get<long long>();
        // Checked as long long, before narrowing to int could change the value.
        if (value < -kMaxSize * 4 || value > kMaxSize * 4) return false;
        *field = static_cast<int>(value);
    }
    if (auto it = json.find("fullscreen"); it != json.end()) {
        if (!it->is_boolean()) return false;
        read.fullscreen = it->get<bool>();
    }
    if (read.width < kMinSize || read.height < kMinSize || read.width > kMaxSize || read.height > kMaxSize) return false;
    place = read;
    return true;
}

bool WindowPlaces::Write(const std::string& path, const WindowPlace& place) {
    const nlohmann::ordered_json json = {{"x", place.x},
                                         {"y", place.y},
                                         {"width", place.width},
                                         {"height", place.height},
                                         {"fullscreen", place.fullscreen}};
    // Written beside the target and renamed over it, so a failed write leaves the previous file
    // intact. The inner scope closes the stream before the rename.
    const std::string side = path + ".new";
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << json.dump(1) << '\n';
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(side, path, ec);
    return !ec;
}

bool WindowPlaces::IsVisible(const WindowPlace& place, const std::vector<DisplayBounds>& displays) {
    // The strip along the top edge, where the title bar is grabbed.
    for (const auto& d : displays) {
        // A window at x -700, 800 wide, overlaps a display starting at 0 by 100. One display must
        // show enough by itself; overlaps are not added up.
        const int left = std::max(place.x, d.x);
        const int right = std::min(place.x + place.width, d.x + d.width);
        const int top = place.y;
        if (right - left >= kMinVisible && top >= d.y && top + kMinVisible <= d.y + d.height) return true;
    }
    return false;
}

}  // namespace Engine
