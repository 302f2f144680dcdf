#pragma once
// The window's size and place between runs: a small file in the data directory, written
// when the window is resized or moved and when it closes, read when it opens. A file that
// is missing, damaged or describes a window no display shows is ignored (the default
// window opens instead); one larger than its display is made to fit it.
#include <string>
#include <vector>

namespace Engine {

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool operator==(const WindowPlace&) const = default;
};

struct DisplayBounds {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class WindowPlaces {
public:
    static constexpr const char* kFileName = "window.json";
    static constexpr int kMinSize = 135;
    static constexpr int kMaxSize = 16384;
    // How much of the window's title strip must lie on some display to count as visible.
    static constexpr int kMinVisible = 48;

    // <data-dir>/window.json
    static std::string DefaultPath();
    // False when the file is missing or damaged (not JSON, members missing or of the wrong
    // kind, numbers or sizes out of range); a damaged one is logged.
    static bool TryRead(const std::string& path, WindowPlace& place);
    // The file's text; when false, `problem` says what is wrong and `place` is untouched.
    static bool TryParse(const std::string& text, WindowPlace& place, std::string& problem);
    // The file's text for a place.
    static std::string ToText(const WindowPlace& place);
    // Written whole to a side file, then renamed over the old one; false when it could not be.
    static bool Write(const std::string& path, const WindowPlace& place);
    // Whether a window at this place could be seen and grabbed: enough of its top strip lies
    // on one of the displays.
    static bool IsVisible(const WindowPlace& place, const std::vector<DisplayBounds>& displays);
    // The place made to fit the display that shows it: no larger than that display and
    // wholly on it (a window taller than the screen could never be resized by its corner).
    static WindowPlace FitToDisplay(const WindowPlace& place, const std::vector<DisplayBounds>& displays);
};

}  // namespace Engine
