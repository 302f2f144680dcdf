#pragma once
// A fresh directory per test, removed afterwards, with helpers to write files into it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/TempFolder.h"

namespace ServicesTest {

class TempDir {
public:
    // Each one of a run apart from the others.
    TempDir() : folder_("brindle-services-" + std::to_string(++made_)) {}

    std::string Path() const { return folder_.path().string(); }
    std::string File(const std::string& rel) const { return (folder_ / rel).string(); }

    void Write(const std::string& rel, const std::string& content) const {
        auto p = folder_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void Write(const std::string& rel, const std::vector<std::uint8_t>& content) const {
        Write(rel, std::string(content.begin(), content.end()));
    }

private:
    static inline int made_ = 0;
    Engine::TempFolder folder_;
};

}  // namespace ServicesTest
