/*
 * Guards one-time component initialisation and stops running tweens before their slots are reused.
 */
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"

#include "engine/tween/Sequence.h"

namespace GameFramework {

void GameFrameworkBehaviour::Initialize() {
    if (isInitialize) return;
    OnInitialize();
    // Set last, so an OnInitialize() that throws leaves a later Initialize() free to retry.
    isInitialize = true;
}

Engine::Sequence& GameFrameworkBehaviour::ResetSequence(Engine::Sequence& sequence) {
    // Must precede the assignment, which overwrites this slot's handle to the old sequence.
    KillTween(sequence);
    sequence = Engine::Sequence::Create();
    return sequence;
}

void GameFrameworkBehaviour::KillTween(const Engine::Tween& tween) {
    if (tween.IsActive()) tween.Kill();
}

}  // namespace GameFramework
