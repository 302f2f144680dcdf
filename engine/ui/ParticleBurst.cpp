/*
 * Emits image particles as child objects and moves them with a simple per-step integration. Play
 * fires a burst and can arm a stream, which Simulate pays out over its duration while it ages,
 * moves and retires the particles. Objects are recycled: TakeObject draws from pool_ before
 * creating one, and Release switches an object off and returns it. Particles and pool hold Refs,
 * so an object destroyed elsewhere is noticed and skipped.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"

namespace Engine {

float ParticleBurst::Draw(Range r) {
    // An empty or reversed range gives its minimum without using up a random number; the
    // distribution requires min <= max.
    if (r.max <= r.min) return r.min;
    std::uniform_real_distribution<float> d(r.min, r.max);
    return d(random_);
}

GameObject* ParticleBurst::TakeObject() {
    // Entries whose object is gone are discarded until a living one turns up.
    while (!pool_.empty()) {
        Ref<GameObject> r = pool_.back();
        pool_.pop_back();
        if (GameObject* o = r.get()) {
            o->SetActive(true);
            return o;
        }
    }
    GameObject* o = GameObject::Create("Particle", gameObject());
    o->transform().Place({0.5f, 0.5f}, {0, 0});
    o->AddComponent<Image>()->SetRaycastTarget(false);
    return o;
}

void ParticleBurst::Play() {
    // Reset before Emit, which does the counting. Particles still alive from an earlier run are
    // kept.
    emitted_ = 0;
    Emit(burstCount_);
    if (streamRate_ > 0 && streamDuration_ > 0) {
        streamLeft_ = streamDuration_;
        streamEmitted_ = 0;
    }
}

void ParticleBurst::Emit(int count) {
    if (!gameObject()) return;
    constexpr float kDegrees = 3.14159265358979f / 180.0f;
    for (int i = 0; i < count; ++i) {
        Particle p;
        if (emissionRadius_ > 0) {
            // Uniform over the disc.
            float angle = Draw({0, 360}) * kDegrees;
            // The square root evens out the density, since area grows with the radius squared: a
            // draw of 0.25 gives half the radius, which encloses a quarter of the disc.
            float r = emissionRadius_ * std::sqrt(Draw({0, 1}));
            p.position = {std::cos(angle) * r, std::sin(angle) * r};
        }
        // The spread is centred on the direction: 90 with a spread of 40 gives headings from 70 to
        // 110 degrees.
        float heading = (direction_ + Draw({-spread_ * 0.5f, spread_ * 0.5f})) * kDegrees;
        float speed = Draw(speed_);
        p.velocity = {std::cos(heading) * speed, std::sin(heading) * speed};
        p.lifetime = Draw(lifetime_);
        p.startSize = Draw(startSize_);
        p.endSize = Draw(endSize_);
        p.startColor = startColor_;
        p.endColor = endColor_;
        p.angularVelocity = Draw(spin_);
        p.object = TakeObject();
        if (Image* image = p.object->GetComponent<Image>()) image->SetSprite(sprite_);
        particles_.push_back(p);
        // Applied at once, so a reused object does not appear with its previous particle's place,
        // size and colour.
        Show(particles_.back());
        ++emitted_;
    }
}

void ParticleBurst::Show(Particle& p) {
    GameObject* o = p.object.get();
    if (!o) return;
    RectTransform& t = o->transform();
    float s = std::max(0.0f, p.Size());
    t.SetAnchoredPosition(p.position);
    t.SetSizeDelta({s, s});
    t.SetRotation(p.rotation);
    if (Image* image = o->GetComponent<Image>()) image->SetColor(p.CurrentColor());
}

void ParticleBurst::Release(Particle& p) {
    if (GameObject* o = p.object.get()) {
        o->SetActive(false);
        pool_.emplace_back(o);
    }
    p.object.reset();
}

void ParticleBurst::Stop() {
    // Ends the stream as well, or the next Simulate would emit again. OnFinished is not raised
    // here.
    streamLeft_ = 0;
    for (auto& p : particles_) Release(p);
    particles_.clear();
}

void ParticleBurst::Simulate(float dt) {
    if (dt <= 0 || !isPlaying()) return;
    // Damping 2 over a step of 0.1 keeps 0.8 of the velocity. The floor at 0 stops a long step
    // from reversing the motion.
    float keep = damping_ > 0 ? std::max(0.0f, 1 - damping_ * dt) : 1.0f;
    std::size_t alive = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            Release(p);
            continue;
        }
        // Velocity changes before position, so this step's gravity and damping already affect the
        // distance moved.
        p.velocity += gravity_ * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        Show(p);
        // Survivors slide down over released slots in order: if slot 1 of 4 dies, 2 and 3 move to
        // 1 and 2, and the resize drops the last. The check avoids moving a particle onto itself.
        if (alive != i) particles_[alive] = std::move(p);
        ++alive;
    }
    particles_.resize(alive);
    if (streamLeft_ > 0) {
        streamLeft_ -= dt;
        // Counted from the stream's start so rounding never loses a particle.
        double elapsed = std::min<double>(streamDuration_, streamDuration_ - std::max(0.0f, streamLeft_));
        // At rate 30 for 1 second in steps of 0.05, due is 1 and then 3, so 1 and then 2 particles
        // are born. The small addend keeps a product just under a whole number from truncating
        // down, and the last step settles on the rounded total.
        int due = streamLeft_ <= 0 ? static_cast<int>(std::lround(streamRate_ * streamDuration_))
                                   : static_cast<int>(streamRate_ * elapsed + 1e-4);
        int n = due - streamEmitted_;
        streamEmitted_ = std::max(streamEmitted_, due);
        // Born at the end of this step: they start moving in the next.
        if (n > 0) Emit(n);
    }
    // Raised in the step that ends playback; later idle steps return at the top. Being last, it
    // lets a handler call Play without disturbing the loop above.
    if (!isPlaying()) OnFinished.Invoke();
}

void ParticleBurst::OnEnable() {
    // Objects pooled by OnDisable may still be active, so they are switched off here once, whether
    // or not playback starts.
    if (hidePool_) {
        hidePool_ = false;
        for (auto& r : pool_) {
            if (GameObject* o = r.get()) o->SetActive(false);
        }
    }
    if (playOnEnable_) Play();
}

void ParticleBurst::OnDisable() {
    // Switching children off while the hierarchy above is being switched off would skip
    // their own disable callbacks; they are pooled as they are and hidden on the next enable.
    streamLeft_ = 0;
    for (auto& p : particles_) {
        if (GameObject* o = p.object.get()) pool_.emplace_back(o);
    }
    particles_.clear();
    hidePool_ = true;
}

// A delta of 0 freezes the particles, because Simulate returns before ageing them.
void ParticleBurst::Update() { Simulate(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace Engine
