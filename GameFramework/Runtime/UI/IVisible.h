#pragma once
// What a show/hide controller supplies: a new show and a new hide animation per request.
#include <memory>

#include "GameFramework/Runtime/UI/IAnimation.h"

namespace GameFramework::UI {

class IVisible {
public:
    virtual ~IVisible() = default;
    virtual std::shared_ptr<Animation::IAnimation> ShowAnimation() = 0;
    virtual std::shared_ptr<Animation::IAnimation> HideAnimation() = 0;
};

}  // namespace GameFramework::UI
