#pragma once
// The content steps of the loading flow: the localization tables of every known language,
// then the level collections of every known language (parsed on workers).
#include <functional>

namespace Brindle::Tools {

class ContentLoading {
public:
    // Loads the tables at once and starts the collections; `onLevelsLoaded` runs on the main
    // thread when every language is done.
    static void Start(std::function<void()> onLevelsLoaded);
};

}  // namespace Brindle::Tools
