#pragma once
// The frame every popup is built in: a dimmed backdrop that takes the touches meant for the
// screen below, a white rounded card over its shadow, the title at the top of the card, a
// body area for the popup's own content and the close button in the card's corner. The
// popup's controller binds the close button (PopupViewController::OnClickClose).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Button.h"
#include "engine/render/Text.h"

namespace Brindle::Tools {

struct PopupFrame {
    struct Options {
        Engine::Vec2 cardSize{920, 1080};
        // Where the card's centre sits, from the middle of the screen.
        Engine::Vec2 cardPosition{};
        std::string title;
        // Localizes the title by this key instead.
        std::string titleKey;
        bool closeButton = true;
    };

    static constexpr float kTitleHeight = 200;
    static constexpr float kPadding = 60;

    Engine::GameObject* root = nullptr;      // fills the parent
    Engine::GameObject* backdrop = nullptr;  // "Backdrop"
    Engine::GameObject* card = nullptr;      // "Card"
    Engine::Text* title = nullptr;           // "Card/Title"
    Engine::GameObject* body = nullptr;      // "Card/Body", the card less title and padding
    Engine::Button* close = nullptr;         // "Card/Close"; null without a close button

    static PopupFrame Build(const std::string& name, Engine::GameObject* parent, const Options& options);
};

}  // namespace Brindle::Tools
