#pragma once
// The whole game on the small content fixture of the game tests, with every view an empty
// object and the fake ad provider in place of the SDKs.
#include <memory>
#include <vector>

#include "FakeAds.h"
#include "engine/platform/Ads.h"
#include "game/Ads/AdsController.h"
#include "game/Storage/LevelData.h"
#include "game/Storage/RateData.h"
#include "tests/game/GameFixture.h"

namespace AdsTesting {

using Brindle::Ads::InterRequestSource;
using Brindle::Ads::RewardRequestSource;

class AdsGameTest : public GameTesting::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteContent({});
        RegisterViewTemplates();
    }
    void TearDown() override {
        GameTest::TearDown();
        Engine::Ads::Reset();
    }

    // A launch with the fake SDK; its initialisation has completed.
    void Launch() {
        BootAndLoad([this](Brindle::MainController*) { Install(); });
        Frames(2);
    }
    // The next launch on the same data, with a fresh fake SDK.
    void NextLaunch() {
        Relaunch([this](Brindle::MainController*) { Install(); });
        RunUntilLoaded();
        Frames(2);
    }
    void Install() {
        sdk = std::make_shared<FakeSdk>();
        provider = std::make_shared<FakeProvider>(sdk);
        Engine::Ads::SetProvider(provider);
    }

    static Brindle::Ads::AdsController& Ads() { return *Brindle::SystemManager::Ads(); }

    // The highest unlocked level index and whether the rate prompt was seen.
    static void SetProgress(int maxUnlockLevel, bool rateShown) {
        Player().GetLevelData(Brindle::Strategy::Category::TagType::Normal, Brindle::GameMode::Normal).SetUnlockLevel(maxUnlockLevel);
        User().Rate().SetIsRateShown(rateShown);
    }

    // A rewarded video watched or closed early, as the SDK reports it (from another thread).
    void PlayVideo(RewardRequestSource source, bool finish) {
        sdk->videoLoaded = true;
        Ads().ShowRewardVideo(source);
        FakeSdk::Fire(sdk->video.onShow);
        if (finish) FakeSdk::Fire(sdk->video.onFinishWithReward);
        FakeSdk::Fire(sdk->video.onDismiss);
        Frames(2);
    }

    // Everything OnRewardComplete reports from now on.
    struct Completions {
        std::vector<std::pair<RewardRequestSource, bool>> seen;
    };
    std::shared_ptr<Completions> WatchCompletions() {
        auto out = std::make_shared<Completions>();
        Ads().OnRewardComplete().Add([out](RewardRequestSource s, bool finished) { out->seen.emplace_back(s, finished); });
        return out;
    }

    std::shared_ptr<FakeSdk> sdk;
    std::shared_ptr<FakeProvider> provider;
};

}  // namespace AdsTesting
