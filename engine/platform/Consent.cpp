#include "engine/platform/Consent.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Settings.h"

namespace Engine {
namespace {
struct State {
    bool updated = false;
    bool canRequestAds = false;
    bool formRequired = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Consent::RequestInfoUpdate(const ConsentRequest& request, std::function<void(const std::string&)> done) {
    std::string error = Settings::GetString("consentError", "");
    // The stand-in asks for a form only when the setting says so.
    bool required = Settings::GetBool("consentRequired", false);
    Log::Info("Consent: information update requested" +
              (request.debugGeography.empty() ? std::string() : " (debug geography " + request.debugGeography + ")"));
    MainThread::Post([error, required, done = std::move(done)] {
        if (error.empty()) {
            S().updated = true;
            S().formRequired = required && !S().canRequestAds;
            S().canRequestAds = !S().formRequired;
        }
        if (done) done(error);
    });
}

bool Consent::CanRequestAds() { return S().canRequestAds; }
bool Consent::IsFormRequired() { return S().formRequired; }

void Consent::LoadAndShowFormIfRequired(std::function<void(const std::string&)> done) {
    MainThread::Post([done = std::move(done)] {
        if (S().formRequired) {
            Log::Info("Consent: form shown and answered");
            S().formRequired = false;
            S().canRequestAds = true;
        }
        if (done) done(std::string());
    });
}

void Consent::Reset() { S() = State{}; }

}  // namespace Engine
