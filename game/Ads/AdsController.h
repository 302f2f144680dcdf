#pragma once
// The ad controller of the scene. Start-up initialises it after the other services; the ad
// policy fills it in.
#include "GameFramework/Runtime/SingletonBehaviour.h"

namespace Brindle::Ads {

class AdsController : public GameFramework::SingletonBehaviour<AdsController> {};

}  // namespace Brindle::Ads
