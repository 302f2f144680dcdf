#pragma once
// Font files by resource path ("<path>.ttf", else "<path>.otf"). The renderer opens them
// with SDL2_ttf, which reads from a file.
#include <string>

namespace Engine {

class Fonts {
public:
    // The font file for `path`; a missing font is logged once and gives false.
    static bool TryGetFile(const std::string& path, std::string& file);
};

}  // namespace Engine
