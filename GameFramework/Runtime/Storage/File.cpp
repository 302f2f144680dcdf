/*
 * Saves and loads whole files below a base directory, checking the path parts before the disk is
 * touched. Saving writes a neighbouring ".tmp" file and renames it over the target; loading reads
 * everything into memory. Both use binary mode, so line ends come back as they were written.
 */
#include "GameFramework/Runtime/Storage/File.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace GameFramework::Storage {
namespace {

bool SafeParts(const PathParts& parts) {
    if (parts.empty()) return false;
    for (const auto& part : parts) {
        // A part may itself hold separators, so its elements are checked one by one: "a/../b" is
        // refused. An absolute part would replace the directory when joined as a path.
        std::filesystem::path p(part);
        if (part.empty() || p.is_absolute() || p.has_root_name()) return false;
        for (const auto& element : p) {
            if (element == "..") return false;
        }
    }
    return true;
}

}  // namespace

bool File::SaveFile(const std::string& contents, const std::string& directory, const PathParts& parts) {
    if (!SafeParts(parts)) {
        Engine::Log::Error("File path leaves the data directory: " + Path::Join(parts, "/"));
        return false;
    }
    std::filesystem::path file(Path::GetFilePath(directory, parts));
    std::error_code ec;
    // An error here is not tested at once; it shows when the temporary file cannot be opened.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << contents;
        // Buffered data may fail only when flushed, so the stream is tested afterwards. The
        // enclosing scope closes it before the rename.
        out.flush();
        if (!out) {
            Engine::Log::Error("File cannot be written: " + file.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Engine::Log::Error("File cannot be replaced: " + file.string() + ": " + ec.message());
        // This call overwrites ec, so the message has to be logged first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool File::TryLoadFile(std::string& contents, const std::string& directory, const PathParts& parts) {
    contents.clear();
    if (!SafeParts(parts)) return false;
    std::string file = Path::GetFilePath(directory, parts);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    contents = ss.str();
    return true;
}

}  // namespace GameFramework::Storage
