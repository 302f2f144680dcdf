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
    // Where a run without --resources finds its content: "resources" beside the executable
    // (a build tree), else "../share/brindle" beside it (an installed game, wherever its
    // prefix), else `fallback` (the build's own folder, compiled in).
    static std::string FindResourcesDir(const std::string& executableDir, const std::string& fallback);
    // The folder of the running executable (argv0 only when /proc cannot tell).
    static std::string ExecutableDir(const char* argv0);
    // $XDG_DATA_HOME/brindle, else ~/.local/share/brindle.
    static std::string DefaultDataDir();
    // Makes `dir` and its missing parents. When one cannot be made, `error` names it and the
    // system's reason ("cannot make /srv/games: Permission denied"), or says what is in the
    // way (a file where a folder should be).
    static bool CreateDirectories(const std::string& dir, std::string& error);
};

}  // namespace Engine
