#include "engine/render/ResolutionGovernor.h"

#include <algorithm>
#include <bit>

namespace Engine {

ResolutionGovernor::ResolutionGovernor(double full, double floor) : full_(full), floor_(floor), ratio_(full) {}

void ResolutionGovernor::SetFull(double full) {
    if (full == full_) return;
    full_ = full;
    ratio_ = std::min(ratio_, full);
    window_ = 0;
    calm_ = 0;
}

bool ResolutionGovernor::Step(double ratio) {
    window_ = 0;
    calm_ = 0;
    if (ratio == ratio_) return false;
    ratio_ = ratio;
    return true;
}

bool ResolutionGovernor::NoteDrawnFrame(double seconds) {
    if (seconds > kStallSeconds || seconds < 0) return false;
    constexpr unsigned kMask = (1u << kWindow) - 1;
    const bool slow = seconds > kOverSeconds;
    window_ = ((window_ << 1) | (slow ? 1u : 0u)) & kMask;
    const int over = std::popcount(window_);
    if (over >= kOverLimit) {
        // A step up that did not hold: the next one waits longer.
        if (probation_) hold_ = std::min(hold_ * 2, kLongestHold);
        probation_ = false;
        const double lower = std::max(floor_, ratio_ * kStep);
        if (lower >= ratio_) {
            window_ = 0;
            return false;
        }
        return Step(lower);
    }
    calm_ = slow ? 0 : calm_ + 1;
    // A step up that held for two windows: the next one may come as soon as the first.
    if (probation_ && calm_ >= 2 * kWindow) {
        probation_ = false;
        hold_ = kFirstHold;
    }
    if (ratio_ < full_ && calm_ >= hold_) {
        double higher = ratio_ / kStep;
        // Within a few per cent of the device's own: that, rather than a blur hardly smaller.
        if (higher > full_ * 0.95) higher = full_;
        probation_ = true;
        return Step(higher);
    }
    return false;
}

}  // namespace Engine
