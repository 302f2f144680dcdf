#include "tools/content/Art.h"

#include <filesystem>

#include "tools/content/Build.h"

namespace ContentTool {

std::string BuildArt(const std::string&, const std::string&) { return "no art yet"; }

void CopyFonts(const std::string& outDir) {
    WriteBytes(outDir + "/Brindle/Fonts/Main.ttf", ReadBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    WriteBytes(outDir + "/Brindle/Fonts/Fallback.ttf", ReadBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
}

}  // namespace ContentTool
