#pragma once
// The one-time rate prompt's bookkeeping; the prompt comes with its own screen.
namespace Brindle::Strategy::Rate {

class RateManager {
public:
    RateManager() = default;
    RateManager(const RateManager&) = delete;
    RateManager& operator=(const RateManager&) = delete;

    // The prompt has been shown (rate record).
    bool IsRateShown() const;
};

}  // namespace Brindle::Strategy::Rate
