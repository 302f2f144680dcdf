#pragma once
// Analytics: named events with string parameters, behind the interface a phone port fills
// with its analytics SDK. Every call is made on the main thread and returns at once.
//
// The desktop provider writes every event as one JSON line
//   {"time":"2026-12-23T08:00:00.000Z","event":"NetworkConnect","params":{"state":"on"}}
// to "<data dir>/analytics.jsonl", on a thread of its own. When the setting
// "analyticsEndpoint" names an http(s) address, the events are also posted there in batches
// (body {"events":[<line>,...]}, Content-Type application/json). Events the collector has not
// taken yet wait in "<data dir>/analytics-unsent.jsonl", so they survive a restart; an event
// leaves that queue only once the collector answered a batch holding it with a 2xx status.
// The queue is bounded (the oldest go first, logged); a failed post is tried again after a
// pause that doubles up to a limit (on the game's real-time clock). Nothing is posted while
// the advertising consent does not allow it; the local file is written all the same.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// What a phone port swaps for its SDK.
class AnalyticsProvider {
public:
    using CheckDone = std::function<void(int status, const std::string& statusName)>;

    virtual ~AnalyticsProvider() = default;
    // Ends on the main thread in a later frame: status 0 (available) or an error status.
    virtual void CheckDependencies(CheckDone done) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    // Blocks until everything logged so far is stored (tests, exit). Providers without a
    // store of their own need not wait.
    virtual void Flush() {}
};

struct DesktopAnalyticsOptions {
    std::string dataDir;
    // Not an http(s) address (empty): events are only written locally.
    std::string endpoint;
    // Past this many unsent events the oldest are dropped (a tenth more, to make room).
    std::size_t maxUnsent = 10000;
    std::size_t batchSize = 50;
    double postTimeoutSeconds = 10;
    double firstRetrySeconds = 2;
    double maxRetrySeconds = 300;
    // Whether posting is allowed now (checked on the main thread); empty: the advertising
    // consent (Consent::CanRequestAds).
    std::function<bool()> mayPost;
};

class DesktopAnalytics : public AnalyticsProvider {
public:
    static constexpr int kStatusLogUnwritable = 1;

    explicit DesktopAnalytics(DesktopAnalyticsOptions options);
    ~DesktopAnalytics() override;
    DesktopAnalytics(const DesktopAnalytics&) = delete;
    DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

    void CheckDependencies(CheckDone done) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void Flush() override;

    const DesktopAnalyticsOptions& Options() const;
    bool HasCollector() const;
    // The collector's side, for tests and diagnostics.
    std::size_t UnsentCount() const;
    bool IsPosting() const;
    // Failed posts in a row.
    int Failures() const;

    // One JSON line (without its line break); `timeMs` since 1970 UTC.
    static std::string FormatLine(long long timeMs, const std::string& name, const AnalyticsParameters& parameters);

    // A line of the unsent file as it is posted again: an event as FormatLine writes it (an
    // object with a non-empty "event" text, a "time" text, "params" an object of texts), in
    // the same form; nothing for anything else (cut short, not JSON, JSON that is no such
    // object, longer than kMaxUnsentLine).
    static constexpr std::size_t kMaxUnsentLine = 16u << 10;
    static std::optional<std::string> ReadUnsentLine(std::string_view line);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

class Analytics {
public:
    static constexpr int kStatusAvailable = 0;
    static constexpr const char* kEndpointSetting = "analyticsEndpoint";

    // The provider's readiness check. The desktop provider is (re)made here when the data
    // directory or the endpoint setting changed since it was made.
    static void CheckDependencies(AnalyticsProvider::CheckDone done);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const AnalyticsParameters& parameters);
    static void Flush();

    // The provider in use; the desktop one for the current data directory and settings
    // unless another was set.
    static AnalyticsProvider& Provider();
    // Another provider (a phone port, tests); null goes back to the desktop one.
    static void SetProvider(std::unique_ptr<AnalyticsProvider> provider);
    // Stores what is pending and drops the provider (exit, tests).
    static void Reset();

    static std::string StatusName(int status);
    static std::string FilePath(const std::string& dataDir);
    static std::string UnsentPath(const std::string& dataDir);
};

}  // namespace Engine
