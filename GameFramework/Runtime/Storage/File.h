#pragma once
// Plain text files under a directory (the game's data directory).
#include <string>

#include "GameFramework/Runtime/Storage/Path.h"

namespace GameFramework::Storage {

class File {
public:
    // Creates the parent directory if needed and replaces the file as a whole (written
    // beside it, then renamed, so a crash leaves the old or the new file). Parts that would
    // leave the directory ("..", absolute) are refused and logged.
    static bool SaveFile(const std::string& contents, const std::string& directory, const PathParts& parts);
    // contents becomes empty; true if the file exists and was read.
    static bool TryLoadFile(std::string& contents, const std::string& directory, const PathParts& parts);
};

}  // namespace GameFramework::Storage
