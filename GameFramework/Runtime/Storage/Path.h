#pragma once
#include <string>
#include <vector>

namespace GameFramework::Storage {

using PathParts = std::vector<std::string>;

class Path {
public:
    // The same parts; every path accessor of the game returns through it.
    static PathParts GetPathArray(PathParts parts) { return parts; }
    // The directory joined with the parts by the platform's separator.
    static std::string GetFilePath(const std::string& directory, const PathParts& parts);
    // Parts joined with "_".
    static std::string GetPrefKey(const PathParts& parts);
    // Parts joined with "/".
    static std::string GetResourcePath(const PathParts& parts);
    static std::string Join(const PathParts& parts, const std::string& separator);
};

}  // namespace GameFramework::Storage
