// The random source of the built game: new at every start, replayed exactly with --seed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SeedTest : public ::testing::Test {
protected:
    void SetUp() override { dir = TestSupport::FreshTestFolder("brindle-seed"); }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        std::string seed;        // as the log names it
        std::string screenshot;  // the PNG's bytes
    };
    // A first launch on a fresh data directory, two seconds into the first level.
    Run Start(int n, const std::vector<std::string>& extra) {
        const fs::path data = dir / ("data" + std::to_string(n));
        const fs::path shot = dir / ("shot" + std::to_string(n) + ".png");
        const fs::path out = dir / ("out" + std::to_string(n) + ".txt");
        std::vector<std::string> args{BRINDLE_BINARY, "--headless", "--data-dir", data.string(), "--resources",
                                      BRINDLE_TEST_RESOURCES, "--now", "2026-12-23T09:00:00", "--run-for", "2",
                                      "--screenshot", shot.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // Made before the fork: the child of a process with threads may only make calls that
        // take no lock (no allocation) until it runs the game.
        const std::string outPath = out.string();
        const std::string errPath = (dir / ("err" + std::to_string(n) + ".txt")).string();
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            const int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(126);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int raw = 0;
        ::waitpid(child, &raw, 0);
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
        Run run;
        std::smatch m;
        // The log line goes to the console (either stream) and to the log file.
        const std::string text = ReadAll(out) + ReadAll(dir / ("err" + std::to_string(n) + ".txt"));
        static const std::regex line("Random seed ([0-9]+)");
        if (std::regex_search(text, m, line)) run.seed = m[1];
        run.screenshot = ReadAll(shot);
        return run;
    }

    fs::path dir;
};

TEST_F(SeedTest, EveryStartHasItsOwnSeedAndSeedReplaysARun) {
    const Run a = Start(1, {});
    const Run b = Start(2, {});
    ASSERT_FALSE(a.seed.empty());
    ASSERT_FALSE(b.seed.empty());
    EXPECT_NE(a.seed, b.seed);

    const Run c = Start(3, {"--seed", "9"});
    const Run d = Start(4, {"--seed", "9"});
    EXPECT_EQ(c.seed, "9");
    EXPECT_EQ(d.seed, "9");
    ASSERT_FALSE(c.screenshot.empty());
    // The same options in the same order, the same everything: the very same picture.
    EXPECT_EQ(c.screenshot, d.screenshot);
}

TEST(SystemSeed, DiffersFromCallToCallAndStartsAnotherSequence) {
    const std::uint64_t first = Engine::Random::SystemSeed();
    const std::uint64_t second = Engine::Random::SystemSeed();
    EXPECT_NE(first, second);
    Engine::Random::Seed(first);
    const auto keyA = Engine::Random::Key128();
    Engine::Random::Seed(second);
    const auto keyB = Engine::Random::Key128();
    EXPECT_NE(keyA, keyB);
    Engine::Random::Seed(first);
    EXPECT_EQ(Engine::Random::Key128(), keyA);
    Engine::Random::Seed(Engine::Random::kInitialSeed);
}

}  // namespace
