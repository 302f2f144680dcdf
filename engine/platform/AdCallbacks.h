#pragma once
// What the ad providers share with the facade: how they hand a callback to the SDK thread.
#include "engine/platform/Ads.h"

namespace Engine::detail {

// Posts a copy of the handler (if any) to the SDK thread.
template <typename Handler, typename... Args>
void Raise(const Handler& handler, Args... args) {
    if (!handler) return;
    Ads::PostToSdkThread([handler, args...] { handler(args...); });
}

}  // namespace Engine::detail
