#pragma once
// Where the game reads its resources and writes its data.
#include <string>

namespace Engine {

class Paths {
public:
    // Data directory: preferences, logs, caches. Created on first set.
    static const std::string& DataDir();
    static void SetDataDir(const std::string& dir);
    // Packaged resources (the game sets them beside the executable); until set, this
    // folder of the working directory.
    static constexpr const char* kDefaultResourcesDir = "resources";
    static const std::string& ResourcesDir();
    static void SetResourcesDir(const std::string& dir);
    // $XDG_DATA_HOME/brindle, else ~/.local/share/brindle.
    static std::string DefaultDataDir();
};

}  // namespace Engine
