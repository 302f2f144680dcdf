/*
 * Records analytics events as JSON lines in a local file and, when an http(s) endpoint is set,
 * also sends them in batches to a collector. LogEvent stamps an event and queues it; the
 * provider's thread, or the main thread where there are no threads, formats it, appends it to the
 * log and adds it to the unsent queue and its file. Step, run every frame, posts from the front of
 * that queue, and Posted removes events only after a 2xx answer. One mutex guards what the two
 * threads share, and two version counters tell whether the unsent file lags behind memory.
 */
#include "engine/platform/Analytics.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"
#include "engine/net/Http.h"
#include "engine/platform/Consent.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string IsoUtcMillis(long long timeMs) {
    // Rounds down instead of toward zero, so the milliseconds stay within 0 to 999 before 1970
    // too: -1 gives second -1 and 999 ms, printed as 1969-12-31T23:59:59.999Z.
    long long seconds = timeMs >= 0 ? timeMs / 1000 : (timeMs - 999) / 1000;
    int millis = static_cast<int>(timeMs - seconds * 1000);
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", millis);
    return buf;
}

// Stream formatting drops trailing zeros: 30.0 reads "30" and 2.5 reads "2.5", where
// std::to_string would print six decimals.
std::string Seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// Writes the whole file under a temporary name and renames it into place.
bool WriteWhole(const std::string& path, const std::string& text) {
    // Until the rename only the temporary file is touched, so a crash midway leaves the old file
    // whole. It sits beside the target because a rename cannot cross file systems, and the inner
    // scope closes the stream first.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// How long an event may wait in memory before the provider's thread writes it.
constexpr std::chrono::milliseconds kWritePause{100};

struct Record {
    long long timeMs = 0;
    std::string name;
    AnalyticsParameters parameters;
};

// The sequence number rises with each queued event. It lets Posted find the end of an accepted
// batch even if the queue was trimmed while the request was under way.
struct Unsent {
    std::uint64_t seq;
    std::string line;
};

}  // namespace

// Held by shared_ptr so that the frame hook and the HTTP completion can keep weak pointers and do
// nothing once the provider is gone. The thread uses a plain pointer, which stays valid because
// Stop joins it.
struct DesktopAnalytics::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(DesktopAnalyticsOptions o) : options(std::move(o)) {
        collector = Http::IsAllowedUrl(options.endpoint);
        logPath = Analytics::FilePath(options.dataDir);
        unsentPath = Analytics::UnsentPath(options.dataDir);
        // At least 1 each: with a batch size of 0 Post would send an empty event list, and with a
        // limit of 0 every new event would be dropped as it was queued.
        options.batchSize = std::max<std::size_t>(options.batchSize, 1);
        options.maxUnsent = std::max<std::size_t>(options.maxUnsent, 1);
    }

    // Must be called after make_shared has returned, not from Impl's constructor: until then
    // weak_from_this is empty and the hook would never reach Step.
    void Start() {
        std::weak_ptr<Impl> weak = weak_from_this();
        hook = Application::AddFrameHook(FramePhase::Queue, [weak] {
            if (auto self = weak.lock()) self->Step();
        });
        // Without threads (the browser) the main thread writes, at every frame and flush.
        threaded = Workers::HasThreads();
        if (threaded) {
            thread = std::thread([this] { Run(); });
        } else {
            Open();
        }
    }

    // Posting ends first, then the thread is told to stop and joined; it writes whatever is still
    // queued before it leaves. Events the collector has not taken stay in the unsent file for the
    // next run.
    void Stop() {
        Application::RemoveFrameHook(hook);
        if (inFlight) inFlight->Cancel();
        inFlight.reset();
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        if (!threaded && !stopped) {
            WriteQueued();
            if (log) std::fclose(log);
            log = nullptr;
            stopped = true;
        }
    }

    // --- main thread ---

    void Log(Record record) {
        // The provider's thread is not woken: that system call would cost the main thread more
        // than all the rest. It looks for events every kWritePause, like an SDK's send timer.
        std::lock_guard lock(mutex);
        incoming.push_back(std::move(record));
        // Counts events accepted; Write adds to `written` as they are dealt with, and Flush waits
        // for the two to meet.
        ++handed;
    }

    // Blocks until the events logged so far have gone through Write and the unsent file has caught
    // up with the queue. It does not wait for the collector, since posts start only from Step.
    void Flush() {
        if (!threaded) {
            WriteQueued();
            return;
        }
        wake.notify_one();
        std::unique_lock lock(mutex);
        // `loaded` is part of the condition because before Open all the counters are still 0 and
        // would look settled. `stopped` lets the call return once the thread has ended and nothing
        // more will be written.
        done.wait(lock, [this] {
            return stopped || (loaded && written == handed && persistedVersion == unsentVersion);
        });
    }

    // Every frame: readiness answers, then the collector.
    void Step() {
        if (!threaded) WriteQueued();
        int status;
        {
            std::lock_guard lock(mutex);
            // Before Open has finished there is no status to report, and events from an earlier
            // run have not yet taken their place at the front of the queue.
            if (!loaded) return;
            status = loadStatus;
        }
        if (!checks.empty()) {
            std::vector<AnalyticsProvider::CheckDone> due;
            const auto frame = Time::frameCount();
            std::erase_if(checks, [&](auto& c) {
                // A check asked in frame 10 is answered in frame 11 at the earliest, so callers
                // never get the answer inside their own call.
                if (c.first >= frame) return false;
                due.push_back(std::move(c.second));
                return true;
            });
            // The answers run from a separate list and outside the mutex, because one of them may
            // call CheckDependencies again and so append to `checks`.
            for (auto& d : due) {
                if (d) d(status, Analytics::StatusName(status));
            }
        }
        if (collector) Post();
    }

    void Post() {
        // One request at a time: a batch stays at the front of the queue until it is accepted, so
        // a second request would send the same events again.
        if (inFlight || Time::realtimeSinceStartup() < nextAttemptAt) return;
        // When mayPost is set it replaces the consent question. While the answer is no, events
        // keep collecting in the queue and its file, up to maxUnsent.
        if (options.mayPost ? !options.mayPost() : !Consent::CanRequestAds()) return;
        // Each stored line is already a complete JSON object, so joining them with commas is
        // enough: two events give {"events":[{...},{...}]}.
        std::string body = "{\"events\":[";
        std::uint64_t last = 0;
        std::size_t count = 0;
        {
            std::lock_guard lock(mutex);
            if (unsent.empty()) return;
            for (const auto& u : unsent) {
                if (count == options.batchSize) break;
                if (count > 0) body += ',';
                body += u.line;
                // With events 4 to 8 queued and a batch size of 3, `last` ends at 6 and `count` at
                // 3; on success Posted removes 4, 5 and 6 and leaves 7 and 8.
                last = u.seq;
                ++count;
            }
        }
        body += "]}";
        HttpOptions http;
        http.timeoutSeconds = options.postTimeoutSeconds;
        http.maxBytes = 64u << 10;
        http.headers = {"Content-Type: application/json"};
        inFlight = Http::Post(options.endpoint, std::move(body), http);
        std::weak_ptr<Impl> weak = weak_from_this();
        inFlight->OnCompleted([weak, last, count](HttpRequest& r) {
            if (auto self = weak.lock()) self->Posted(r, last, count);
        });
    }

    void Posted(const HttpRequest& r, std::uint64_t last, std::size_t count) {
        inFlight.reset();
        const long status = r.StatusCode();
        if (r.Error().empty() && status >= 200 && status < 300) {
            {
                std::lock_guard lock(mutex);
                while (!unsent.empty() && unsent.front().seq <= last) unsent.pop_front();
                // Only the provider's thread touches the file, so this just asks for a rewrite. If
                // the process dies before it happens, the next run sends these events again; a
                // collector can therefore see an event twice.
                rewrite = true;
                ++unsentVersion;
            }
            wake.notify_one();
            if (failures > 0) Log::Info("Analytics: the collector takes events again");
            failures = 0;
            retry = 0;
            nextAttemptAt = 0;
            return;
        }
        ++failures;
        // The wait doubles up to the limit: with a first retry of 5 s and a maximum of 60 s it
        // goes 5, 10, 20, 40, 60, 60. Any answer outside 200 to 299 counts as a failure.
        retry = retry == 0 ? options.firstRetrySeconds : std::min(retry * 2, options.maxRetrySeconds);
        nextAttemptAt = Time::realtimeSinceStartup() + retry;
        std::string why = r.Error().empty() ? "HTTP " + std::to_string(status) : r.Error();
        Log::Warning("Analytics: the collector took none of " + std::to_string(count) + " events (" + why +
                     "); they stay queued, next try in " + Seconds(retry) + " s");
    }

    // --- the provider's thread ---

    void Run() {
        Open();
        for (;;) {
            std::vector<Record> batch;
            bool stopping;
            bool work;
            {
                std::unique_lock lock(mutex);
                // The condition is tested before waiting, so a change made during the last Write
                // is picked up at once. The time limit is what finds events that Log added without
                // a wake.
                wake.wait_for(lock, kWritePause,
                              [this] { return stop || !incoming.empty() || persistedVersion != unsentVersion; });
                batch.swap(incoming);
                stopping = stop;
                work = !batch.empty() || persistedVersion != unsentVersion;
            }
            if (work) Write(batch);
            if (stopping) {
                // Looked at again under the lock: anything queued or removed while Write was
                // running gets another round instead of being lost at exit.
                std::lock_guard lock(mutex);
                if (incoming.empty() && persistedVersion == unsentVersion) break;
            }
        }
        if (log) std::fclose(log);
        log = nullptr;
        std::lock_guard lock(mutex);
        stopped = true;
        done.notify_all();
    }

    // What the thread's loop does once, without waiting (no threads).
    void WriteQueued() {
        std::vector<Record> batch;
        bool work;
        {
            std::lock_guard lock(mutex);
            batch.swap(incoming);
            work = !batch.empty() || persistedVersion != unsentVersion;
        }
        if (work) Write(batch);
    }

    void Open() {
        log = std::fopen(logPath.c_str(), "ab");
        int status = Analytics::kStatusAvailable;
        if (!log) {
            // One sink failing does not stop the other: with a collector the events still go there.
            if (collector) {
                Log::Error("Analytics: cannot write " + logPath + "; events go to " + options.endpoint + " only");
            } else {
                Log::Error("Analytics: cannot write " + logPath);
                status = kStatusLogUnwritable;
            }
        }
        std::deque<Unsent> loadedUnsent;
        bool mustRewrite = false;
        std::size_t dropped = 0;
        // Without a collector the unsent file is neither read nor changed, so events saved there
        // wait for a run that has one.
        if (collector) {
            std::ifstream in(unsentPath, std::ios::binary);
            std::string line;
            std::size_t unreadable = 0;
            while (std::getline(in, line)) {
                if (line.empty()) continue;
                // A line cut short by a crash, or anything else that is not an event, is left out.
                auto event = DesktopAnalytics::ReadUnsentLine(line);
                if (!event) {
                    ++unreadable;
                    continue;
                }
                // The 0 is a placeholder; real numbers are given below, once trimming has settled
                // which events stay.
                loadedUnsent.push_back({0, std::move(*event)});
            }
            if (unreadable > 0) {
                Log::Warning("Analytics: " + std::to_string(unreadable) + " unreadable lines of " + unsentPath +
                             " left out");
                // The rewrite has to come before any append: if the file ends in a cut line, the
                // next event would run on from that fragment and become unreadable with it.
                mustRewrite = true;
            }
            while (loadedUnsent.size() > options.maxUnsent) {
                loadedUnsent.pop_front();
                ++dropped;
            }
            if (!loadedUnsent.empty()) {
                Log::Info("Analytics: " + std::to_string(loadedUnsent.size()) + " events from an earlier run wait for " +
                          options.endpoint);
            }
        }
        if (dropped > 0) LogDropped(dropped);
        std::lock_guard lock(mutex);
        // Open runs before the first Write, so these older events get lower numbers than any
        // logged in the meantime, which are still in `incoming`. That keeps the queue oldest
        // first.
        for (auto& u : loadedUnsent) {
            u.seq = ++nextSeq;
            unsent.push_back(std::move(u));
        }
        if (mustRewrite || dropped > 0) {
            rewrite = true;
            // The changed version is what gives the writing loop work to do although no event has
            // arrived.
            ++unsentVersion;
        }
        loadStatus = status;
        loaded = true;
        done.notify_all();
    }

    void LogDropped(std::size_t n) {
        Log::Warning("Analytics: the unsent queue holds at most " + std::to_string(options.maxUnsent) +
                     " events; the oldest " + std::to_string(n) + " were dropped");
    }

    // Formatting and file work stay outside the mutex, so that on a threaded build Log and Post do
    // not wait for a slow disk. The locked middle part only updates the queue and copies what the
    // file needs.
    void Write(const std::vector<Record>& batch) {
        std::vector<std::string> lines;
        lines.reserve(batch.size());
        std::string text;
        for (const auto& r : batch) {
            lines.push_back(FormatLine(r.timeMs, r.name, r.parameters));
            text += lines.back();
            text += '\n';
        }
        if (log && !text.empty()) {
            // A failure here does not keep the batch from the unsent queue below. It is logged
            // once per provider, since writeFailed is never cleared; unsentWriteFailed is cleared
            // by the next success.
            if (std::fwrite(text.data(), 1, text.size(), log) != text.size() || std::fflush(log) != 0) {
                if (!writeFailed) Log::Error("Analytics: cannot write " + logPath);
                writeFailed = true;
            }
        }

        std::size_t dropped = 0;
        bool whole = false;
        std::string snapshot;
        std::uint64_t version;
        {
            std::lock_guard lock(mutex);
            if (collector && !lines.empty()) {
                for (const auto& l : lines) unsent.push_back({++nextSeq, l});
                if (unsent.size() > options.maxUnsent) {
                    // A tenth more than needed, so a full queue is not rewritten for every event.
                    const std::size_t keep = options.maxUnsent - options.maxUnsent / 10;
                    // With maxUnsent at 1000, the 1001st event cuts the queue to 900 and drops
                    // 101; the next 100 events can then simply be appended.
                    while (unsent.size() > keep) {
                        unsent.pop_front();
                        ++dropped;
                    }
                }
                // The dropped lines are at the start of the file, where appending cannot remove
                // them.
                if (dropped > 0) rewrite = true;
                ++unsentVersion;
            }
            whole = rewrite;
            rewrite = false;
            // This batch is already in `unsent`, so the snapshot includes it; that is why the code
            // below either rewrites or appends, but never both.
            if (whole) {
                for (const auto& u : unsent) {
                    snapshot += u.line;
                    snapshot += '\n';
                }
            }
            // Taken under the same lock as the snapshot. If Posted removes events while the file
            // is being written, unsentVersion moves past this value and the loop sees work again.
            version = unsentVersion;
        }
        if (dropped > 0) LogDropped(dropped);
        if (collector && (whole || !lines.empty())) {
            bool ok;
            if (whole) {
                ok = WriteWhole(unsentPath, snapshot);
            } else {
                std::ofstream out(unsentPath, std::ios::binary | std::ios::app);
                for (const auto& l : lines) out << l << '\n';
                ok = static_cast<bool>(out.flush());
            }
            if (!ok && !unsentWriteFailed) Log::Error("Analytics: cannot write " + unsentPath);
            unsentWriteFailed = !ok;
        }
        std::lock_guard lock(mutex);
        // The counters advance even when a write failed; otherwise Flush would wait forever on a
        // disk that takes nothing.
        written += batch.size();
        persistedVersion = version;
        done.notify_all();
    }

    DesktopAnalyticsOptions options;
    bool collector = false;
    std::string logPath;
    std::string unsentPath;

    // Shared, under `mutex`.
    mutable std::mutex mutex;
    std::condition_variable wake;  // the provider's thread waits for work
    std::condition_variable done;  // Flush waits for the thread
    std::vector<Record> incoming;
    std::deque<Unsent> unsent;  // what the collector has not taken, oldest first
    std::uint64_t nextSeq = 0;
    std::uint64_t handed = 0;
    std::uint64_t written = 0;
    std::uint64_t unsentVersion = 0;  // counts changes of `unsent`
    std::uint64_t persistedVersion = 0;
    bool rewrite = false;  // the unsent file must be written whole (not appended to)
    bool loaded = false;
    int loadStatus = Analytics::kStatusAvailable;
    bool stop = false;
    bool stopped = false;

    // The provider's thread only.
    std::FILE* log = nullptr;
    bool writeFailed = false;
    bool unsentWriteFailed = false;
    std::thread thread;
    // Set in Start from Workers::HasThreads. When false, Step, Flush and Stop do the writing
    // themselves on the main thread.
    bool threaded = true;

    // Main thread only.
    ListenerId hook = 0;
    std::vector<std::pair<std::int64_t, AnalyticsProvider::CheckDone>> checks;  // (frame asked, answer)
    std::shared_ptr<HttpRequest> inFlight;
    double nextAttemptAt = 0;
    // The last wait in seconds; 0 after a success, so the next failure begins again at
    // firstRetrySeconds.
    double retry = 0;
    int failures = 0;
};

DesktopAnalytics::DesktopAnalytics(DesktopAnalyticsOptions options)
    : impl_(std::make_shared<Impl>(std::move(options))) {
    if (impl_->collector) {
        Log::Info("Analytics: events go to " + impl_->logPath + " and " + impl_->options.endpoint);
    } else {
        // An empty endpoint simply means there is no collector; only a filled-in one that cannot
        // be used earns a warning.
        if (!impl_->options.endpoint.empty()) {
            Log::Warning("Analytics: " + std::string(Analytics::kEndpointSetting) + " is not an http(s) address: " +
                         impl_->options.endpoint);
        }
        Log::Info("Analytics: events go to " + impl_->logPath);
    }
    // Events may be logged right away: until the files are open they wait in `incoming`.
    impl_->Start();
}

DesktopAnalytics::~DesktopAnalytics() { impl_->Stop(); }

void DesktopAnalytics::CheckDependencies(CheckDone done) {
    impl_->checks.emplace_back(Time::frameCount(), std::move(done));
}

void DesktopAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void DesktopAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // The time is taken at the call, not when the event is written, so a delay in the queue does
    // not shift it.
    const auto now = WallClock::Now().time_since_epoch();
    Record r;
    r.timeMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    r.name = name;
    r.parameters = parameters;
    impl_->Log(std::move(r));
}

void DesktopAnalytics::Flush() { impl_->Flush(); }

const DesktopAnalyticsOptions& DesktopAnalytics::Options() const { return impl_->options; }
bool DesktopAnalytics::HasCollector() const { return impl_->collector; }

// Counts only events that Write has already moved to the unsent queue; ones just logged may still
// be missing until Flush.
std::size_t DesktopAnalytics::UnsentCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->unsent.size();
}

bool DesktopAnalytics::IsPosting() const { return impl_->inFlight != nullptr; }
int DesktopAnalytics::Failures() const { return impl_->failures; }

// Gives one event as one line: JSON escapes line breaks inside strings, and the ordered type keeps
// time, event and params in this order. For 1500 ms, the name "start" and no parameters the result
// is {"time":"1970-01-01T00:00:01.500Z","event":"start","params":{}}.
std::string DesktopAnalytics::FormatLine(long long timeMs, const std::string& name,
                                         const AnalyticsParameters& parameters) {
    Json params = Json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    Json line{{"time", IsoUtcMillis(timeMs)}, {"event", name}, {"params", std::move(params)}};
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> DesktopAnalytics::ReadUnsentLine(std::string_view line) {
    // The length is checked before parsing, so an overlong line costs no parsing work or memory.
    if (line.size() > kMaxUnsentLine) return std::nullopt;
    // The last argument turns exceptions off: bad text yields a discarded value. A throw here
    // would leave the provider's thread and end the process.
    const Json parsed = Json::parse(line.begin(), line.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    const auto time = parsed.find("time");
    const auto event = parsed.find("event");
    const auto params = parsed.find("params");
    if (time == parsed.end() || !time->is_string()) return std::nullopt;
    if (event == parsed.end() || !event->is_string() || event->get_ref<const std::string&>().empty()) return std::nullopt;
    if (params == parsed.end() || !params->is_object()) return std::nullopt;
    for (const auto& value : *params) {
        if (!value.is_string()) return std::nullopt;
    }
    // Written again in the one form, so only these members reach the collector.
    Json out{{"time", *time}, {"event", *event}, {"params", *params}};
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// --- the facade ---

namespace {
struct Facade {
    std::unique_ptr<AnalyticsProvider> provider;
    bool custom = false;
};
Facade& F() {
    static Facade* f = new Facade();  // never destroyed: Reset ends the provider in order
    return *f;
}

DesktopAnalyticsOptions CurrentOptions() {
    DesktopAnalyticsOptions o;
    o.dataDir = Paths::DataDir();
    o.endpoint = Settings::GetString(Analytics::kEndpointSetting, "");
    return o;
}
}  // namespace

AnalyticsProvider& Analytics::Provider() {
    auto& f = F();
    if (!f.provider) {
        f.provider = std::make_unique<DesktopAnalytics>(CurrentOptions());
        f.custom = false;
    }
    return *f.provider;
}

// The old provider is ended before the new one is installed; for DesktopAnalytics that means
// joining its thread and writing its queue. After null, the next use makes a desktop provider
// again.
void Analytics::SetProvider(std::unique_ptr<AnalyticsProvider> provider) {
    auto& f = F();
    f.provider.reset();
    f.provider = std::move(provider);
    f.custom = f.provider != nullptr;
}

void Analytics::CheckDependencies(AnalyticsProvider::CheckDone done) {
    auto& f = F();
    if (f.provider && !f.custom) {
        // The cast is valid only because `custom` is false, which means Provider() made this
        // object itself.
        auto* desktop = static_cast<DesktopAnalytics*>(f.provider.get());
        auto now = CurrentOptions();
        // Options are compared only here, so a changed data directory or endpoint takes effect at
        // the next check; until then LogEvent goes on with the old ones.
        if (desktop->Options().dataDir != now.dataDir || desktop->Options().endpoint != now.endpoint) {
            f.provider.reset();
        }
    }
    Provider().CheckDependencies(std::move(done));
}

void Analytics::LogEvent(const std::string& name) { Provider().LogEvent(name); }

void Analytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Provider().LogEvent(name, parameters);
}

void Analytics::Flush() {
    // Does not go through Provider(), which would start a provider just to flush nothing.
    if (F().provider) F().provider->Flush();
}

void Analytics::Reset() {
    auto& f = F();
    // Flushed explicitly because a provider set from outside need not write its events when
    // destroyed.
    if (f.provider) f.provider->Flush();
    f.provider.reset();
    f.custom = false;
}

std::string Analytics::StatusName(int status) {
    switch (status) {
        case kStatusAvailable: return "Available";
        case DesktopAnalytics::kStatusLogUnwritable: return "LogUnwritable";
        default: return "Status" + std::to_string(status);
    }
}

std::string Analytics::FilePath(const std::string& dataDir) { return (fs::path(dataDir) / "analytics.jsonl").string(); }

std::string Analytics::UnsentPath(const std::string& dataDir) {
    return (fs::path(dataDir) / "analytics-unsent.jsonl").string();
}

}  // namespace Engine
