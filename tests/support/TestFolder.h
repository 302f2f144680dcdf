#pragma once
// A fresh, empty folder named after the running test: <temp>/<prefix>-<suite>-<test>-<pid>.
// Names stay apart between tests and between test processes run side by side.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/TempFolder.h"

namespace TestSupport {

inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return Engine::TempFolder::Make(prefix + "-" + info->test_suite_name() + "-" + info->name());
}

}  // namespace TestSupport
