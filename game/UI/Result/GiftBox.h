#pragma once
// The gift box that opens on a result screen: body, glow and lid pictures chosen by its
// index, a layer the gift sits in, and effects that burst when it opens. The gift rises out
// of the box, goes back to where it came from and grows while the lid swings open.
#include <array>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ParticleBurst.h"

namespace Brindle::UI::Result {

class GiftBox : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr int kSpriteCount = 3;
    using Sprites = std::array<Engine::SpritePtr, kSpriteCount>;

    static constexpr float kGiftRaise = 200;
    static constexpr float kGiftDepth = -70;

    // Layout references.
    void SetImages(Engine::Image* bodyImage, Engine::Image* secondImage, Engine::Image* lidImage) {
        body = bodyImage;
        second = secondImage;
        lid = lidImage;
    }
    void SetSprites(Sprites bodySprites, Sprites secondSprites, Sprites lidSprites) {
        bodyList = std::move(bodySprites);
        secondList = std::move(secondSprites);
        lidList = std::move(lidSprites);
    }
    void SetLight(Engine::CanvasGroup* group) { light = group; }
    void SetGiftLayer(Engine::GameObject* layer) { giftLayer = layer; }
    void SetContent(Engine::CanvasGroup* group) { content = group; }
    void AddParticles(Engine::ParticleBurst* burst) { particles.emplace_back(burst); }

    int Index() const { return index; }
    // Takes the pictures of that index.
    void SetIndex(int value);
    void UpdateSprite();

    // Puts the gift into the box; it remembers where it came from.
    void SetGift(Engine::GameObject* gift);
    Engine::GameObject* Gift() const { return gift.get(); }
    // Opens the box; the returned tween is the lid's, the one callers wait for.
    Engine::Tween OpenBox();
    // Fades the box out.
    Engine::Tween HideBox();
    // Ends every animation of the box at once, where it would have ended (a skipped win).
    void FinishAnimations();

    Engine::GameObject* Lid() const { return lid ? lid->gameObject() : nullptr; }

protected:
    void OnDestroy() override;

private:
    int index = 0;
    Engine::Ref<Engine::Image> body;
    Engine::Ref<Engine::Image> second;
    Engine::Ref<Engine::Image> lid;
    Sprites bodyList;
    Sprites secondList;
    Sprites lidList;
    Engine::Ref<Engine::CanvasGroup> light;
    Engine::Ref<Engine::GameObject> giftLayer;
    Engine::Ref<Engine::CanvasGroup> content;
    std::vector<Engine::Ref<Engine::ParticleBurst>> particles;
    Engine::Ref<Engine::GameObject> gift;
    Engine::Ref<Engine::GameObject> giftParent;
    Engine::Sequence openSequence;
    Engine::Tween lidTween;
    Engine::Tween hideTween;
};

}  // namespace Brindle::UI::Result
