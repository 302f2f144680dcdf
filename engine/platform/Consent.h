#pragma once
// Advertising consent, desktop stand-in. A consent-information update answers on the main
// thread in a later frame; by default ads may be requested and no form is required. The
// settings "consentRequired" (bool), "consentRefused" (bool: the form is answered with a
// refusal, so ads are not personalised) and "consentError" (text) let a run try the other
// paths. The answer reaches the ad provider by itself, as the SDKs share it.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    // Debug geography; "EEA" behaves like a user in the European Economic Area.
    std::string debugGeography;
    std::vector<std::string> testDeviceIds;
};

class Consent {
public:
    // `done` receives the error text (empty on success).
    static void RequestInfoUpdate(const ConsentRequest& request, std::function<void(const std::string& error)> done);
    static bool CanRequestAds();
    static bool IsFormRequired();
    // False once the player refused consent in the form.
    static bool PersonalizedAdsAllowed();
    // Shows the form when one is required (the stand-in only grants consent) and answers
    // like RequestInfoUpdate.
    static void LoadAndShowFormIfRequired(std::function<void(const std::string& error)> done);
    // Back to the state before any request (tests).
    static void Reset();
};

}  // namespace Engine
