#pragma once
// Shows the current language's picture for a key on the image of its own object, at the
// picture's native size, and refreshes on every change of language while it is enabled. An
// empty key is taken from the picture the image already shows. A key the language lacks is
// logged ("Localization image missing.") and the image keeps what it showed.
#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace GameFramework::Localization {

class LocalizationSystem;

class LocalizationImage : public GameFrameworkBehaviour {
public:
    const std::string& Key() const { return key; }
    // Refreshes only when the key differs from the stored one.
    void SetKey(const std::string& value);

    Engine::Image* Image();

    void UpdateSprite();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::string key;
    Engine::Ref<Engine::Image> image;
    LocalizationSystem* subscribed = nullptr;
};

}  // namespace GameFramework::Localization
