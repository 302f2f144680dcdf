#include "app/Autoplay.h"

#include <cstdio>

#include "app/AutoplayBot.h"
#include "engine/testing/TestDriver.h"
#include "game/GameScene.h"
#include "game/Player/PlayerManager.h"
#include "game/SystemManager.h"

namespace App {

int RunAutoplay(const AutoplayOptions& options) {
    Engine::TestDriver driver([] {
        Brindle::RegisterScreenTemplates();
        Brindle::BuildGameScene();
    });
    AutoplayBot bot(driver, options.accuracy, options.seed);

    int played = 0, won = 0, lost = 0, status = 0;
    for (int n = 0; n < options.levels; ++n) {
        auto result = bot.PlayLevel();
        if (!result) {
            if (n == 0) {
                std::fprintf(stderr, "autoplay: neither the home screen nor a level came\n");
                status = 1;
            }
            break;
        }
        ++played;
        switch (result->outcome) {
            case AutoplayBot::Outcome::Won:
                ++won;
                std::printf("level %d: won\n", result->level);
                break;
            case AutoplayBot::Outcome::Lost:
                ++lost;
                std::printf("level %d: lost at question %d\n", result->level, result->question);
                break;
            case AutoplayBot::Outcome::Stuck:
                std::printf("level %d: stopped at question %d (no option could be tapped)\n", result->level,
                            result->question);
                status = 1;
                break;
        }
        std::fflush(stdout);
        if (result->outcome == AutoplayBot::Outcome::Stuck) break;
        // Without a result screen there is no road back to the home screen yet.
        if (n + 1 < options.levels && !bot.WaitForHome(3)) break;
    }

    if (!options.screenshot.empty() && !driver.Screenshot(options.screenshot)) {
        std::fprintf(stderr, "autoplay: screenshot '%s' could not be written\n", options.screenshot.c_str());
        status = 1;
    }
    // Quit the way a player does: the quit event saves every record.
    driver.Quit();
    driver.Frames(1);
    std::printf("autoplay: %d levels, %d won, %d lost, gems %d\n", played, won, lost,
                Brindle::SystemManager::Player()->GemBalance());
    std::fflush(stdout);
    return status;
}

}  // namespace App
