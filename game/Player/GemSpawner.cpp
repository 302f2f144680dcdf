/*
 * Pays out gem rewards while showing them fly to the counter. Spawn either credits the balance
 * directly, when there is nothing to fly from or to, or hands over to SpawnGems, which books the
 * whole reward in the cache and starts one tween per gem. As a gem arrives, Landed moves its value
 * from cache to balance. Overlapping rewards share spawnActionCount: the first one lifts the
 * counter button onto the flight layer, and the end of the last one puts it back.
 */
#include "game/Player/GemSpawner.h"

#include <cmath>

#include "GameFramework/Runtime/Animation/AnimationLayerController.h"
#include "engine/core/Random.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Audio/AudioController.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"
#include "game/IUIService.h"

namespace Brindle::Player {

namespace {
Engine::GameObject* DefaultGem(Engine::GameObject* parent) {
    auto* gem = Engine::GameObject::Create("Gem", parent);
    gem->transform().SetSizeDelta({72, 72});
    auto* image = gem->AddComponent<Engine::Image>();
    image->SetAtlasSprite("Brindle/Atlases/UI", "gem");
    // The picture and its canvas group both ignore raycasts, so a gem in flight does not take
    // touches meant for the views below.
    image->SetRaycastTarget(false);
    gem->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
    return gem;
}

// A landed payment is on disk by the end of this frame; gems landing in the same frame
// share one save.
void SaveSoon() {
    if (auto* storage = SystemManager::Storage()) storage->RequestSave();
}

// Above the views while gems fly.
Engine::GameObject* FlightLayer() {
    // May return null when neither source has a layer; SpawnGems then leaves the counter button
    // where it is.
    if (auto* layer = GameFramework::Animation::AnimationLayerController::Layer1()) return layer;
    auto* ui = SystemManager::UIService();
    return ui ? ui->AnimationLayer() : nullptr;
}
}  // namespace

void GemSpawner::Awake() {
    live = this;
    // A template set before Awake is kept.
    if (!gemTemplate) gemTemplate = DefaultGem;
}

std::size_t GemSpawner::FlyingCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        // A landed gem can still be a child while its destruction is pending, so it is not
        // counted.
        if (!gameObject()->child(i)->IsDestroying()) ++n;
    }
    return n;
}

void GemSpawner::Spawn(Engine::Vec2 position, std::int32_t gemValue, std::int32_t spawnCount) {
    auto* player = SystemManager::Player();
    if (!player || spawnCount <= 0) return;
    auto* spawner = Live();
    auto* ui = SystemManager::UIService();
    if (!spawner || spawner->IsDestroying() || !ui || !ui->GemTarget()) {
        // Widened before multiplying: 100000 gems of value 50000 make 5000000000, which does not
        // fit in 32 bits.
        player->AddGemBalance(std::int64_t{gemValue} * spawnCount);
        SaveSoon();
        return;
    }
    spawner->SpawnGems(position, gemValue, spawnCount);
}

void GemSpawner::SpawnGems(Engine::Vec2 position, std::int32_t gemValue, std::int32_t spawnCount) {
    // Spawn has already checked the player, the UI service and the gem target, so they are used
    // here without another test.
    auto* player = SystemManager::Player();
    player->AddGemCache(std::int64_t{gemValue} * spawnCount);
    SaveSoon();  // the granted reward survives a crash before its first gem lands
    // Only the first of overlapping rewards moves the button; for a later one it is already on the
    // flight layer.
    if (spawnActionCount == 0) {
        if (auto* button = SystemManager::UIService()->GemCounterButton(); button && FlightLayer()) {
            // Keep its size and place on screen: fixed anchors, then the new parent.
            auto& rect = button->transform();
            // Both are read before the anchors change, because new anchors alter what the size
            // delta and position mean.
            const Engine::Vec2 size = rect.size();
            const Engine::Vec2 at = rect.position();
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetSizeDelta(size);
            button->SetParent(FlightLayer(), true);
            rect.SetPosition(at);
        }
    }
    ++spawnActionCount;
    // The highest index has the longest flight, so the gem marked last also lands last: of five
    // gems the first takes 0.5 s and the fifth 0.7 s.
    for (int i = 0; i < spawnCount; ++i) SpawnOneGem(position, gemValue, i == spawnCount - 1, i);
}

Engine::Vec2 GemSpawner::ControlPoint(Engine::Vec2 start, Engine::Vec2 target, float bend) {
    const float dx = target.x - start.x;
    const float dy = target.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    Engine::Vec2 side{0, 0};
    // Start and target on the same spot give no direction, so side stays zero and the division by
    // zero is avoided. From (0, 0) to (100, 0) with bend 0.5, side is (0, -1) and the control
    // point is (50, -12.5).
    if (length > 0.00001f) side = {dy / length, -dx / length};
    const float distance = length;  // the screen is flat: the full distance is the plane's
    return start + (target - start) * 0.5f + side * (distance * 0.25f * bend);
}

void GemSpawner::SpawnOneGem(Engine::Vec2 position, std::int32_t gemValue, bool isLast, int index) {
    Engine::GameObject* gem = gemTemplate(gameObject());
    gem->transform().SetPosition(position);
    auto* group = gem->GetComponent<Engine::CanvasGroup>();
    if (!group) group = gem->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0);

    const Engine::Vec2 target = SystemManager::UIService()->GemTarget()->transform().position();
    float bend = Engine::Random::Value01Inclusive() * 0.25f + 0.25f;
    // The size of the bend is drawn first, 0.25 to 0.5, then its sign, so gems spread to both
    // sides of the straight line.
    if (Engine::Random::Value01Inclusive() >= 0.5f) bend = -bend;
    const Engine::Vec2 control = ControlPoint(position, target, bend);

    auto path = Engine::BezierPath::Cubic(control, control, target, 10);
    path.SetStart(position);
    const float duration = kFlightTime + kFlightStagger * static_cast<float>(index);
    auto sequence = Engine::Sequence::Create();
    // The weak pointer ties the sequence to the gem's life without keeping the gem alive.
    sequence.SetLink(std::weak_ptr<const void>(gem->LivenessToken()));
    sequence.Append(Engine::TweenPath(gem->transform(), path, duration).SetEase(Engine::Ease::InOutSine));
    sequence.Join(Engine::TweenOpacity([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                                       kFadeInTime)
                      .SetEase(Engine::Ease::InOutSine));
    // The reference is checked again on completion, so the payment does not depend on the picture
    // still being there.
    Engine::Ref<Engine::GameObject> ref(gem);
    sequence.OnComplete([this, ref, gemValue, isLast] {
        Landed(gemValue, isLast);
        if (auto* object = ref.get()) Engine::GameObject::Destroy(object);
    });
}

void GemSpawner::Landed(std::int32_t gemValue, bool isLast) {
    if (auto* player = SystemManager::Player()) {
        // The same amount goes in and out: five gems of value 10 put 50 in the cache, and each
        // landing moves 10 until the cache share is used up.
        player->AddGemBalance(gemValue);
        player->AddGemCache(-std::int64_t{gemValue});
        SaveSoon();
    }
    if (auto* audio = SystemManager::Audio()) audio->PlaySound(Audio::SoundType::AddGem);
    if (!isLast) return;
    // Another reward is still in flight, so the button stays on the flight layer.
    if (--spawnActionCount > 0) return;
    spawnActionCount = 0;
    auto* ui = SystemManager::UIService();
    if (!ui) return;
    auto* button = ui->GemCounterButton();
    auto* home = ui->GemCounter();
    if (button && home) {
        // Undoes the move made in SpawnGems: back under its own parent, stretched again in place
        // of the fixed anchors.
        button->SetParent(home, true);
        button->transform().Stretch();
    }
}

}  // namespace Brindle::Player
