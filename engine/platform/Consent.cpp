/*
 * Answers consent questions from one process-wide state. Both requests do their work in tasks
 * posted to the main thread, so right after either call returns the getters still give the old
 * answer. An update decides whether a form is needed; the form step then clears that need, lets
 * ads be requested and passes the personalisation choice on to Ads.
 */
#include "engine/platform/Consent.h"

#include "engine/platform/Ads.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Settings.h"

namespace Engine {
namespace {
struct State {
    bool updated = false;
    bool canRequestAds = false;
    bool formRequired = false;
    bool personalizedAds = true;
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
    // The error and the required flag were read before posting, so a setting changed while the
    // task waits does not alter this answer.
    MainThread::Post([error, required, done = std::move(done)] {
        if (error.empty()) {
            S().updated = true;
            // A form is asked for only while ads are not yet allowed: with required true and
            // canRequestAds already true, formRequired becomes false and ads stay allowed.
            S().formRequired = required && !S().canRequestAds;
            S().canRequestAds = !S().formRequired;
        }
        if (done) done(error);
    });
}

bool Consent::CanRequestAds() { return S().canRequestAds; }
bool Consent::IsFormRequired() { return S().formRequired; }
bool Consent::PersonalizedAdsAllowed() { return S().personalizedAds; }

void Consent::LoadAndShowFormIfRequired(std::function<void(const std::string&)> done) {
    MainThread::Post([done = std::move(done)] {
        if (S().formRequired) {
            // Refused or granted, ads may be requested; only a refusal keeps them impersonal.
            const bool refused = Settings::GetBool("consentRefused", false);
            Log::Info(refused ? "Consent: form shown and refused" : "Consent: form shown and granted");
            S().formRequired = false;
            S().canRequestAds = true;
            S().personalizedAds = !refused;
            Ads::SetPersonalizedAds(!refused);
        }
        if (done) done(std::string());
    });
}

void Consent::Reset() { S() = State{}; }

}  // namespace Engine
