#pragma once
// The cross-promotion panel as the ad controller sees it. The panel's manager registers
// itself with AdsController::SetPushManager when it exists; until then the panel counts as
// not loaded and never shown.
namespace Brindle::Ads {

class IPushManager {
public:
    virtual ~IPushManager() = default;
    virtual bool IsPushLoaded() const = 0;
    // Shows the panel; 0 or more when it is shown.
    virtual int Push() = 0;
    virtual void Pull() = 0;
};

}  // namespace Brindle::Ads
