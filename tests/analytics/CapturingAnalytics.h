#pragma once
// An analytics provider that keeps what it is given, for tests of what the game reports.
// Its readiness check answers only when the test says so (or, with `autoReady`, in the next
// drain of the main-thread queue).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/platform/Analytics.h"

namespace AnalyticsTesting {

struct SentEvent {
    std::string name;
    Engine::AnalyticsParameters parameters;
    bool operator==(const SentEvent&) const = default;
};

struct Captured {
    std::vector<SentEvent> sent;
    std::vector<Engine::AnalyticsProvider::CheckDone> checks;
    // Answers every check asked so far.
    void Answer(int status) {
        auto due = std::move(checks);
        checks.clear();
        for (auto& c : due) c(status, Engine::Analytics::StatusName(status));
    }
};

class CapturingAnalytics : public Engine::AnalyticsProvider {
public:
    explicit CapturingAnalytics(std::shared_ptr<Captured> captured, bool autoReady = false)
        : captured_(std::move(captured)), autoReady_(autoReady) {}

    void CheckDependencies(CheckDone done) override {
        if (autoReady_) {
            Engine::MainThread::Post([done = std::move(done)] { done(0, "Available"); });
        } else {
            captured_->checks.push_back(std::move(done));
        }
    }
    void LogEvent(const std::string& name) override { captured_->sent.push_back({name, {}}); }
    void LogEvent(const std::string& name, const Engine::AnalyticsParameters& parameters) override {
        captured_->sent.push_back({name, parameters});
    }

    // Installs a capturing provider and hands back what it captures.
    static std::shared_ptr<Captured> Install(bool autoReady = false) {
        auto captured = std::make_shared<Captured>();
        Engine::Analytics::SetProvider(std::make_unique<CapturingAnalytics>(captured, autoReady));
        return captured;
    }

private:
    std::shared_ptr<Captured> captured_;
    bool autoReady_;
};

}  // namespace AnalyticsTesting
