#pragma once
// The app-open ad rule.
namespace Brindle::Strategy::Ads {

class AdsManager {
public:
    AdsManager() = default;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // From the second launch on (launch count above 1).
    bool IsEnableShowOpenAd() const;
};

}  // namespace Brindle::Strategy::Ads
