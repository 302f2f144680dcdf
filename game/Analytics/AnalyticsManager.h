#pragma once
// Analytics events. The registry initialises it first among its services; the analytics
// fill in the events. Until then the events are accepted and not sent anywhere.
#include <cstdint>

namespace Brindle::Analytics {

class AnalyticsManager {
public:
    AnalyticsManager() = default;
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void Initialize() { isInitialized = true; }
    bool IsInitialized() const { return isInitialized; }

    // A question of the frontier level passed for the first time (level and question from 0).
    void LogLevelPass(std::int32_t /*level*/, std::int32_t /*question*/) {}
    void LogLevelPassWithVersion(std::int32_t /*level*/, std::int32_t /*question*/) {}
    // The frontier level completed.
    void LogLevelPassedLevel(std::int32_t /*level*/) {}
    // A new level skipped at the question reached.
    void LogSkipLevel(std::int32_t /*level*/, std::int32_t /*question*/) {}

private:
    bool isInitialized = false;
};

}  // namespace Brindle::Analytics
