#pragma once
// Installs the engine UI's hooks in the layout phase once: layout rebuild (order 0),
// scroll views (order 100), position constraints (order 200).
namespace Engine {

class UiFrame {
public:
    static constexpr int kLayoutOrder = 0;
    static constexpr int kScrollOrder = 100;
    static constexpr int kConstraintOrder = 200;
    static void EnsureInstalled();
};

}  // namespace Engine
