/*
 * Plays particle bursts and streams, steps the frame clock, and compares the particles with values
 * worked out in the test. The fixture removes all randomness by giving each range equal ends and
 * zero spread, so eight particles fly straight up on one known path; tests that need ranges or a
 * stream widen the settings before Play. Beside the particle data, the tests watch the host's
 * child objects, which are switched off and kept for the next burst.
 */
#include <cmath>

#include "engine/render/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "tests/ui/UiTestSupport.h"

namespace UiTest {
namespace {

class ParticleBurstTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        host = Make("Effect", nullptr, {100, 100});
        burst = host->AddComponent<ParticleBurst>();
        burst->SetBurstCount(8);
        burst->SetSpeed(500, 500);
        burst->SetDirection(90, 0);
        burst->SetGravity({0, -1000});
        burst->SetLifetime(1, 1);
        burst->SetStartSize(40, 40);
        burst->SetEndSize(0, 0);
        burst->SetStartColor({1, 0, 0, 1});
        burst->SetEndColor({0, 0, 1, 0});
    }
    GameObject* host = nullptr;
    ParticleBurst* burst = nullptr;
};

TEST_F(ParticleBurstTest, ParticlesFlyUnderGravityOnTheFrameClock) {
    burst->Play();
    ASSERT_EQ(burst->aliveCount(), 8);
    EXPECT_EQ(host->childCount(), 8u);
    Frames(30);
    // Repeats the expected integration step by step: gravity changes the speed first, then the new
    // speed moves the particle. The order matters at a 0.01 tolerance: this sum gives about 120.83
    // after 30 frames, moving first would give about 129.17, and the exact parabola 125.
    float y = 0, v = 500;
    for (int k = 0; k < 30; ++k) {
        v -= 1000.0f / 60;
        y += v / 60;
    }
    for (auto& p : burst->particles()) {
        EXPECT_NEAR(p.position.x, 0, 1e-3f);
        EXPECT_NEAR(p.position.y, y, 0.01f);
        // The picture is where the particle is, half grown down and half faded.
        GameObject* o = p.object.get();
        ASSERT_NE(o, nullptr);
        EXPECT_NEAR(o->transform().anchoredPosition().y, y, 0.01f);
        // Half of the one-second life has passed, so 40 shrinking to 0 stands at 20, and each
        // changing colour channel is at 0.5.
        EXPECT_NEAR(o->transform().sizeDelta().x, 20, 0.01f);
        Color c = o->GetComponent<Image>()->color();
        EXPECT_NEAR(c.r, 0.5f, 0.01f);
        EXPECT_NEAR(c.b, 0.5f, 0.01f);
        EXPECT_NEAR(c.a, 0.5f, 0.01f);
    }
}

TEST_F(ParticleBurstTest, ParticlesDieAfterTheirLifetimeAndObjectsAreReused) {
    int finished = 0;
    burst->OnFinished.Add([&] { ++finished; });
    burst->Play();
    // 59 frames is just short of the one-second life and 61 is just past it, so the checks don't
    // depend on how frame 60 rounds.
    Frames(59);
    EXPECT_EQ(burst->aliveCount(), 8);
    Frames(2);
    EXPECT_EQ(burst->aliveCount(), 0);
    EXPECT_EQ(finished, 1);
    for (std::size_t i = 0; i < host->childCount(); ++i) EXPECT_FALSE(host->child(i)->activeSelf());
    // OnFinished must fire once per play, not on each idle frame afterwards.
    Frames(5);
    EXPECT_EQ(finished, 1);

    burst->Play();
    EXPECT_EQ(host->childCount(), 8u);  // the same objects again
    EXPECT_EQ(burst->pooledObjectCount(), 8);
    burst->Stop();
    EXPECT_FALSE(burst->isPlaying());
}

TEST_F(ParticleBurstTest, EmissionRadiusAndSpreadStayInRangeAndRepeatWithTheSeed) {
    burst->SetEmissionRadius(200);
    burst->SetDirection(0, 90);
    burst->SetSpeed(100, 300);
    burst->SetBurstCount(200);
    burst->SetSeed(7);
    burst->Play();
    std::vector<Vec2> first;
    // No frame has run since Play, so these are the values at emission, before gravity bends the
    // headings.
    for (auto& p : burst->particles()) {
        EXPECT_LE(p.position.Length(), 200.001f);
        float speed = p.velocity.Length();
        EXPECT_GE(speed, 99.99f);
        EXPECT_LE(speed, 300.01f);
        float heading = std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f;
        // A spread of 90 degrees around direction 0 allows 45 to either side; the extra 0.01 is
        // for float rounding.
        EXPECT_LE(std::fabs(heading), 45.01f);
        first.push_back(p.position);
    }
    burst->Stop();
    // Seeding again restarts the random sequence, so the second burst must match the first
    // exactly, in the same order.
    burst->SetSeed(7);
    burst->Play();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(burst->particles()[i].position, first[i]);
}

TEST_F(ParticleBurstTest, StreamEmitsAtItsRateForItsDuration) {
    int finished = 0;
    burst->OnFinished.Add([&] { ++finished; });
    burst->SetBurstCount(0);
    burst->SetStream(30, 0.5f);  // 15 particles over half a second
    burst->SetLifetime(0.2f, 0.2f);
    burst->Play();
    EXPECT_TRUE(burst->isPlaying());
    int maxAlive = 0;
    // One second of frames outlasts the 0.5 s of emission plus the 0.2 s life of the last
    // particle.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        maxAlive = std::max(maxAlive, burst->aliveCount());
    }
    EXPECT_EQ(burst->emittedCount(), 15);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_LE(maxAlive, 7);                    // 0.2 s of a 30-per-second stream, give or take one
    EXPECT_LE(burst->pooledObjectCount(), 7);  // the pool recycles what died
    burst->Play();
    // 0.05 s is well inside the 0.5 s stream, so it is StopEmitting that ends the emission.
    Frames(3);
    burst->StopEmitting();
    EXPECT_FALSE(burst->isEmitting());
}

TEST_F(ParticleBurstTest, HidingTheEffectEndsItsParticles) {
    burst->Play();
    Frames(5);
    host->SetActive(false);
    EXPECT_FALSE(burst->isPlaying());
    host->SetActive(true);
    // Showing the host again must not bring back the old particles, so each child has to be
    // inactive in its own right.
    for (std::size_t i = 0; i < host->childCount(); ++i) EXPECT_FALSE(host->child(i)->activeSelf());
    burst->Play();
    EXPECT_EQ(burst->pooledObjectCount(), 8);
    for (std::size_t i = 0; i < host->childCount(); ++i) EXPECT_TRUE(host->child(i)->activeInHierarchy());
}

TEST_F(ParticleBurstTest, FrozenWhileGameTimeStandsStillUnlessUnscaled) {
    burst->Play();
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(burst->particles()[0].position.y, 0);
    // Switched during play, so the setting has to reach particles already in flight.
    burst->SetUseUnscaledTime(true);
    Frames(1);
    EXPECT_GT(burst->particles()[0].position.y, 0);
    // The time scale is static state, so it is put back for the tests that follow; a failed EXPECT
    // doesn't leave the test early, so this line still runs.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace UiTest
