/*
 * Turns a list of parts into a file path, a preference key or a resource path; the last two differ
 * only in the separator handed to Join.
 */
#include "GameFramework/Runtime/Storage/Path.h"

#include <filesystem>

#include "GameFramework/Runtime/Storage/PlayerPrefs.h"
#include "GameFramework/Runtime/Storage/Resources.h"

namespace GameFramework::Storage {

std::string Path::Join(const PathParts& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // No separator precedes the first part: {"a", "b"} with "_" gives "a_b", and an empty list
        // gives an empty string.
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Path::GetFilePath(const std::string& directory, const PathParts& parts) {
    std::filesystem::path p(directory);
    for (const auto& part : parts) p /= part;
    return p.string();
}

std::string Path::GetPrefKey(const PathParts& parts) { return Join(parts, PlayerPrefs::PrefSeparator); }

std::string Path::GetResourcePath(const PathParts& parts) { return Join(parts, Resources::ResourceSeparator); }

}  // namespace GameFramework::Storage
