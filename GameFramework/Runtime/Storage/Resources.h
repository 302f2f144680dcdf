/*
 * Loads packaged text or bytes, at once or through an engine request; the type argument picks the
 * engine call at compile time, and the parts are joined into the path on the way.
 */
#pragma once
// Packaged resources by path parts; the resource path is Path::GetResourcePath(parts).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "GameFramework/Runtime/Storage/Path.h"
#include "engine/resources/Resources.h"

namespace GameFramework::Storage {

class Resources {
public:
    static inline const std::string ResourceSeparator = "/";

    // T is std::string (a text resource) or std::vector<std::uint8_t> (bytes).
    template <typename T>
    static bool TryLoadResource(T& resource, const PathParts& parts) {
        if constexpr (std::is_same_v<T, std::string>) {
            return Engine::Resources::TryLoadText(Path::GetResourcePath(parts), resource);
        } else {
            // The condition depends on T, so it is checked only when this branch is instantiated:
            // a type other than the two stops the build here.
            static_assert(std::is_same_v<T, std::vector<std::uint8_t>>, "text or bytes");
            return Engine::Resources::TryLoadBytes(Path::GetResourcePath(parts), resource);
        }
    }

    // T appears in no parameter and cannot be deduced, so callers name it, as in
    // LoadResourceAsync<std::string>(parts).
    template <typename T>
    static std::shared_ptr<Engine::ResourceRequest> LoadResourceAsync(const PathParts& parts) {
        if constexpr (std::is_same_v<T, std::string>) {
            return Engine::Resources::LoadTextAsync(Path::GetResourcePath(parts));
        } else {
            static_assert(std::is_same_v<T, std::vector<std::uint8_t>>, "text or bytes");
            return Engine::Resources::LoadBytesAsync(Path::GetResourcePath(parts));
        }
    }
};

}  // namespace GameFramework::Storage
