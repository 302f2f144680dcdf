/*
 * Owns one directory under the system's temporary folder for as long as the object lives, and
 * turns relative names into full paths inside it.
 */
#pragma once
// A fresh directory per test, removed afterwards, with helpers to write files into it.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace ServicesTest {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("brindle-services-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path() const { return path_.string(); }
    std::string File(const std::string& rel) const { return (path_ / rel).string(); }

    void Write(const std::string& rel, const std::string& content) const {
        auto p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps line ends and other bytes unchanged.
        std::ofstream(p, std::ios::binary) << content;
    }
    void Write(const std::string& rel, const std::vector<std::uint8_t>& content) const {
        Write(rel, std::string(content.begin(), content.end()));
    }

private:
    std::filesystem::path path_;
};

}  // namespace ServicesTest
