#pragma once
// A fresh, empty folder named after the running test: <temp>/<prefix>-<pid>-<suite>-<test>.
// Names stay apart between tests and between test processes run side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace TestSupport {

inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    // Parameterised names hold slashes ("Languages/Test/DE"): one folder, not a tree.
    for (auto& c : name) {
        if (c == '/') c = '-';
    }
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace TestSupport
