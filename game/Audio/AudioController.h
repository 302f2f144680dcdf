#pragma once
// Music and sound effects of the scene. Start-up initialises it; the audio fills it in.
#include "GameFramework/Runtime/SingletonBehaviour.h"

namespace Brindle::Audio {

class AudioController : public GameFramework::SingletonBehaviour<AudioController> {};

}  // namespace Brindle::Audio
