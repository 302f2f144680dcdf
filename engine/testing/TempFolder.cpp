/*
 * Creates a scratch folder under the system's temporary directory and deletes it, contents
 * included, when its owner is destroyed.
 */
#include "engine/testing/TempFolder.h"

#include <unistd.h>

#include <system_error>

namespace Engine {

std::filesystem::path TempFolder::Make(const std::string& name) {
    std::string leaf = name + "-" + std::to_string(::getpid());
    for (auto& c : leaf) {
        if (c == '/') c = '-';
    }
    auto folder = std::filesystem::temp_directory_path() / leaf;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // Throws when the folder cannot be made, whereas errors from the removal above are ignored.
    std::filesystem::create_directories(folder);
    return folder;
}

TempFolder::TempFolder(const std::string& name) : path_(Make(name)) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace Engine
