#pragma once
// A burst of small pictures flying out from the object's pivot (optionally followed by a
// steady stream for a while): each particle has a
// velocity (speed and direction drawn from ranges), gravity, a lifetime, and a size and
// colour that go from their start to their end values over that lifetime. Particles are
// child objects with an Image, kept in a pool and reused by later bursts.
//
// Simulated in the object's local space on the game clock (or the unscaled one) in the
// component's per-frame step; Simulate(dt) does one step by hand. Each burst has its own
// random sequence (SetSeed), so effects never disturb the game's random source.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Image;

class ParticleBurst : public Component {
public:
    struct Range {
        float min = 0, max = 0;
    };

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float rotation = 0;
        float angularVelocity = 0;
        float age = 0;
        float lifetime = 1;
        float startSize = 0, endSize = 0;
        Color startColor, endColor;
        Ref<GameObject> object;

        float Progress() const { return lifetime > 0 ? std::min(1.0f, age / lifetime) : 1.0f; }
        float Size() const { return startSize + (endSize - startSize) * Progress(); }
        Color CurrentColor() const { return Color::Lerp(startColor, endColor, Progress()); }
    };

    int burstCount() const { return burstCount_; }
    void SetBurstCount(int n) { burstCount_ = n; }
    void SetLifetime(float min, float max) { lifetime_ = {min, max}; }
    void SetSpeed(float min, float max) { speed_ = {min, max}; }
    // Direction of travel in degrees (0 right, 90 up) and the width of the cone around it
    // (360: every direction).
    void SetDirection(float degrees, float spreadDegrees) {
        direction_ = degrees;
        spread_ = spreadDegrees;
    }
    void SetGravity(Vec2 unitsPerSecondSquared) { gravity_ = unitsPerSecondSquared; }
    // Fraction of the velocity lost per second (0: none).
    void SetDamping(float perSecond) { damping_ = perSecond; }
    void SetStartSize(float min, float max) { startSize_ = {min, max}; }
    void SetEndSize(float min, float max) { endSize_ = {min, max}; }
    void SetStartColor(Color c) { startColor_ = c; }
    void SetEndColor(Color c) { endColor_ = c; }
    void SetSpin(float minDegreesPerSecond, float maxDegreesPerSecond) { spin_ = {minDegreesPerSecond, maxDegreesPerSecond}; }
    // Particles start anywhere within this radius of the pivot.
    float emissionRadius() const { return emissionRadius_; }
    void SetEmissionRadius(float r) { emissionRadius_ = r; }
    // The particles' picture; none draws plain squares of the particle colour.
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    void SetPlayOnEnable(bool on) { playOnEnable_ = on; }
    void SetUseUnscaledTime(bool on) { unscaledTime_ = on; }
    void SetSeed(std::uint64_t seed) { random_.seed(seed); }

    // After the burst, emit this many particles per second for `seconds` (0: no stream).
    void SetStream(float perSecond, float seconds) {
        streamRate_ = perSecond;
        streamDuration_ = seconds;
    }

    // Emits burstCount particles (on top of any still flying) and starts the stream.
    void Play();
    void Emit(int count);
    // Ends the stream; flying particles live out their lifetime.
    void StopEmitting() { streamLeft_ = 0; }
    // Removes every particle at once and ends the stream.
    void Stop();
    bool isEmitting() const { return streamLeft_ > 0; }
    bool isPlaying() const { return !particles_.empty() || isEmitting(); }
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particles emitted since the last Play.
    int emittedCount() const { return emitted_; }
    // Objects made so far (live and pooled).
    int pooledObjectCount() const { return static_cast<int>(pool_.size() + particles_.size()); }

    void Simulate(float dt);

    // Raised when the last particle of a burst has died.
    Event<> OnFinished;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Draw(Range r);
    GameObject* TakeObject();
    void Show(Particle& p);
    void Release(Particle& p);

    int burstCount_ = 20;
    Range lifetime_{0.6f, 1.0f};
    Range speed_{300, 600};
    float direction_ = 90;
    float spread_ = 360;
    Vec2 gravity_{0, -1200};
    float damping_ = 0;
    Range startSize_{24, 40};
    Range endSize_{0, 0};
    Color startColor_ = Color::White();
    Color endColor_{1, 1, 1, 0};
    Range spin_{0, 0};
    float emissionRadius_ = 0;
    float streamRate_ = 0;
    float streamDuration_ = 0;
    float streamLeft_ = 0;
    int streamEmitted_ = 0;
    int emitted_ = 0;
    bool hidePool_ = false;
    SpritePtr sprite_;
    bool playOnEnable_ = false;
    bool unscaledTime_ = false;
    std::mt19937_64 random_{0x5eed};
    std::vector<Particle> particles_;
    std::vector<Ref<GameObject>> pool_;
};

}  // namespace Engine
