/*
 * Turns a font's resource path into a file name through Resources, whose shared warning set
 * silences repeated misses.
 */
#include "engine/resources/Fonts.h"

#include "engine/resources/Resources.h"

namespace Engine {

bool Fonts::TryGetFile(const std::string& path, std::string& file) {
    if (Resources::TryResolve(path, ResourceKind::Font, file)) return true;
    Resources::WarnOnce("font:" + path, "Font not found: " + path);
    return false;
}

}  // namespace Engine
