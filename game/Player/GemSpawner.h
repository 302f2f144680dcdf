#pragma once
// The gem flight: a reward of n gems of value v flies n gem pictures along curved paths to
// the floating gem counter. The whole reward goes into the player's persisted gem cache at
// once and each landing moves its value from the cache to the balance, so a quit or a crash
// mid-flight loses nothing (the cache is credited at the next start).
#include <cstdint>
#include <functional>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Brindle::Player {

class GemSpawner : public GameFramework::SingletonBehaviour<GemSpawner> {
public:
    using GemTemplate = std::function<Engine::GameObject*(Engine::GameObject* parent)>;

    // Seconds of the first gem's flight; each later gem takes this much longer.
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kFlightStagger = 0.05f;
    static constexpr float kFadeInTime = 0.1f;

    // Pays gemValue × spawnCount from `position` (canvas coordinates). Without a spawner in
    // the scene, or without a gem counter to fly to, the reward is credited at once.
    static void Spawn(Engine::Vec2 position, std::int32_t gemValue, std::int32_t spawnCount);

    // The spawner of the scene while it exists (the singleton instance outlives its scene).
    static GemSpawner* Live() { return live.get(); }

    void SetGemTemplate(GemTemplate t) { gemTemplate = std::move(t); }
    // Rewards whose last gem has not landed yet.
    std::int32_t SpawnActionCount() const { return spawnActionCount; }
    // Gems in the air.
    std::size_t FlyingCount() const;

    // The control point of a gem's path: half way, bent sideways by `bend` (signed,
    // 0.25..0.5 in size) times a quarter of the distance.
    static Engine::Vec2 ControlPoint(Engine::Vec2 start, Engine::Vec2 target, float bend);

protected:
    void Awake() override;

private:
    void SpawnGems(Engine::Vec2 position, std::int32_t gemValue, std::int32_t spawnCount);
    void SpawnOneGem(Engine::Vec2 position, std::int32_t gemValue, bool isLast, int index);
    void Landed(std::int32_t gemValue, bool isLast);

    static inline Engine::Ref<GemSpawner> live;
    GemTemplate gemTemplate;
    std::int32_t spawnActionCount = 0;
};

}  // namespace Brindle::Player
