/*
 * Turns the window's position, size and fullscreen flag into a small JSON text and back, and
 * decides whether a remembered place still makes sense on the displays at hand. On the way in,
 * TryRead loads the file, TryParse checks every member, and the caller gets a place only if all of
 * them pass. IsVisible and FitToDisplay are pure geometry on that place, and fitting relies on the
 * visibility test to pick its display. On the way out, Write stores what ToText produces. Nothing
 * is held between calls, so each function can be used alone.
 */
#include "engine/render/WindowPlace.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Engine {

std::string WindowPlaces::DefaultPath() { return Paths::DataDir() + "/" + kFileName; }

bool WindowPlaces::TryParse(const std::string& text, WindowPlace& place, std::string& problem) {
    // With exceptions switched off, a syntax error comes back as a discarded value instead of a
    // throw.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problem = json.is_discarded() ? "not JSON" : "not a JSON object";
        return false;
    }
    // Members are collected in a local copy, so a failure halfway leaves the caller's place as it
    // was.
    WindowPlace read;
    // Coordinates may reach 4 * 16384 = 65536 either way, which is far below where x + width could
    // overflow an int.
    constexpr long long kLimit = static_cast<long long>(kMaxSize) * 4;
    for (auto [name, field] : {std::pair{"x", &read.x}, std::pair{"y", &read.y}, std::pair{"width", &read.width},
                               std::pair{"height", &read.height}}) {
        auto it = json.find(name);
        if (it == json.end() || !it->is_number_integer()) {
            problem = std::string("\"") + name + "\" is not an integer";
            return false;
        }
        // Read by its own sign: 2^64 - 1 is a large number, not -1.
        const bool inRange = it->is_number_unsigned() ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(kLimit)
                                                      : it->get<long long>() >= -kLimit && it->get<long long>() <= kLimit;
        if (!inRange) {
            problem = std::string("\"") + name + "\" is out of range";
            return false;
        }
        *field = static_cast<int>(it->get<long long>());
    }
    if (auto it = json.find("fullscreen"); it != json.end()) {
        if (!it->is_boolean()) {
            problem = "\"fullscreen\" is not true or false";
            return false;
        }
        read.fullscreen = it->get<bool>();
    }
    // The loop above only bounds the numbers for safe arithmetic; this is the real size rule. A
    // width of 134 or 16385 passes there and is refused here.
    if (read.width < kMinSize || read.height < kMinSize || read.width > kMaxSize || read.height > kMaxSize) {
        problem = "the size " + std::to_string(read.width) + " x " + std::to_string(read.height) + " is out of range";
        return false;
    }
    place = read;
    return true;
}

bool WindowPlaces::TryRead(const std::string& path, WindowPlace& place) {
    std::error_code ec;
    // The link itself is examined, not its target, so a link pointing nowhere is reported as
    // damaged instead of passing for a first run.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;  // the usual first run
    std::ifstream in(path, std::ios::binary);
    std::string problem;
    // On some platforms a directory opens as a stream without error, so it is tested for
    // separately.
    if (!in || std::filesystem::is_directory(path, ec)) {
        problem = "it cannot be read";
    } else {
        std::stringstream text;
        text << in.rdbuf();
        if (TryParse(text.str(), place, problem)) return true;
    }
    Log::Warning("Window place " + path + " is damaged (" + problem + "); the window opens at its default place");
    return false;
}

WindowPlace WindowPlaces::FitToDisplay(const WindowPlace& place, const std::vector<DisplayBounds>& displays) {
    for (const auto& d : displays) {
        // The first display in list order that shows enough of the title strip wins, even if
        // another shows more of the window.
        if (!IsVisible(place, {d})) continue;
        WindowPlace fitted = place;
        // The lower bound shrinks with a display narrower than kMinSize, because clamp needs its
        // low end not above its high end.
        fitted.width = std::clamp(place.width, std::min(kMinSize, d.width), d.width);
        fitted.height = std::clamp(place.height, std::min(kMinSize, d.height), d.height);
        // The size must be settled first, since it gives the upper bound here. On a 1920 wide
        // display at 0, a window at x 1000 with width 2400 becomes 1920 wide, and x is then
        // clamped between 0 and 0.
        fitted.x = std::clamp(place.x, d.x, d.x + d.width - fitted.width);
        fitted.y = std::clamp(place.y, d.y, d.y + d.height - fitted.height);
        return fitted;
    }
    return place;
}

std::string WindowPlaces::ToText(const WindowPlace& place) {
    // The ordered type keeps the members in the order written here; the plain one would sort them
    // by name.
    const nlohmann::ordered_json json = {{"x", place.x},
                                         {"y", place.y},
                                         {"width", place.width},
                                         {"height", place.height},
                                         {"fullscreen", place.fullscreen}};
    return json.dump(1) + "\n";
}

bool WindowPlaces::Write(const std::string& path, const WindowPlace& place) {
    // The side file sits in the same directory, so the rename stays within one file system.
    const std::string side = path + ".new";
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << ToText(place);
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(side, path, ec);
    return !ec;
}

bool WindowPlaces::IsVisible(const WindowPlace& place, const std::vector<DisplayBounds>& displays) {
    // The strip along the top edge, where the title bar is grabbed.
    for (const auto& d : displays) {
        // The overlap must be reached on a single display; parts on two displays are not added up.
        // A window at x -500 with width 540 shows 40 pixels on a display starting at 0, which is
        // under 48, so it does not count.
        const int left = std::max(place.x, d.x);
        const int right = std::min(place.x + place.width, d.x + d.width);
        const int top = place.y;
        if (right - left >= kMinVisible && top >= d.y && top + kMinVisible <= d.y + d.height) return true;
    }
    return false;
}

}  // namespace Engine
