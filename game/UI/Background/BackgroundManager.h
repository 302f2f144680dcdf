#pragma once
// The background behind the views. Its backgrounds come with the screens.
namespace Brindle::UI::Background {

class BackgroundManager {
public:
    BackgroundManager() = default;
    BackgroundManager(const BackgroundManager&) = delete;
    BackgroundManager& operator=(const BackgroundManager&) = delete;
};

}  // namespace Brindle::UI::Background
