#pragma once
// The one way a tool, test or benchmark gets a folder of its own: <temp>/<name>-<pid>, empty
// when handed out. The process id keeps runs side by side apart; the name keeps apart the
// folders of one run.
#include <filesystem>
#include <string>

namespace Engine {

class TempFolder {
public:
    // Makes the folder (emptied when it was there) and removes it again with this object.
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A file or folder inside.
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

    // The folder alone, empty, for a caller that removes it itself. Slashes in `name` (a
    // parameterised test's) become dashes: one folder, not a tree.
    static std::filesystem::path Make(const std::string& name);

private:
    std::filesystem::path path_;
};

}  // namespace Engine
