#pragma once
// Screen templates: C++ builder functions registered under the resource path a packaged
// template would have ("Brindle/Prefabs/View/Home"). A path with no builder is a missing
// resource.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Templates {
public:
    // Builds the template's objects under `parent` and returns their root.
    using Builder = std::function<GameObject*(GameObject* parent)>;

    // Replaces an earlier builder of the same path.
    static void Register(const std::string& path, Builder builder);
    static void Unregister(const std::string& path);
    static bool TryGet(const std::string& path, Builder& builder);
    static bool Exists(const std::string& path);
    static std::vector<std::string> Paths();
    static void Clear();
};

}  // namespace Engine
