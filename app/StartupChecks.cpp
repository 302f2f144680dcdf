/*
 * Tries in order whether the content directory is there, whether the game configuration loads and
 * whether it has its localization section, and stops at the first that fails with a message for
 * the user.
 */
#include "app/StartupChecks.h"

#include <exception>
#include <filesystem>

#include "game/Configure/GameConfigure.h"
#include "game/Storage/StorageSystem.h"

namespace App {

bool CheckContent(const std::string& resourcesDir, std::string& error) {
    std::error_code ec;
    // Given the error code, this answers false on a filesystem error instead of throwing.
    if (!std::filesystem::is_directory(resourcesDir, ec)) {
        error = "the resources directory '" + resourcesDir + "' does not exist (see --resources)";
        return false;
    }
    try {
        // The load is given no path: the parameter serves only the test above and the messages, so
        // it must name the directory the content is really read from.
        auto config = Brindle::Storage::StorageSystem::LoadGameConfigure();
        if (!config) {
            error = "the game configuration Brindle/Configs/Config is missing or unreadable under '" + resourcesDir +
                    "' (is --resources the content directory?)";
            return false;
        }
        if (!config->Localization()) {
            error = "the game configuration under '" + resourcesDir + "' has no \"localization\" section";
            return false;
        }
    } catch (const std::exception& e) {
        error = "the game configuration under '" + resourcesDir + "' cannot be read (" + e.what() +
                "); is the contentPassPhrase setting the one the content was packed with?";
        return false;
    }
    return true;
}

}  // namespace App
