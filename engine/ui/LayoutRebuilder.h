#pragma once
// Runs the layout over a whole subtree (nested groups included): widths first (sizes asked, children before parents; then rectangles
// set, parents before children), then heights the same way.
//
// Layout components mark their layout root dirty when a property changes, when they are
// enabled or disabled, and (checked in the layout phase of every frame) when a group's
// children, their activity, the sizes they ask for or the group's own size changed. Dirty
// roots are rebuilt in the layout phase; ForceRebuild does it at once, for code that
// reads sizes right after changing them.
#include <cstddef>
#include <cstdint>

namespace Engine {

class GameObject;
class RectTransform;

// A layout component whose inputs the rebuilder compares frame to frame.
class LayoutWatched {
public:
    virtual ~LayoutWatched() = default;
    virtual GameObject* WatchedObject() const = 0;
    // A hash of everything that should trigger a rebuild when it changes.
    virtual std::uint64_t ComputeLayoutSignature() const = 0;
};

class LayoutRebuilder {
public:
    // Lays out `rect` and everything below it now.
    static void ForceRebuild(RectTransform& rect);
    // Rebuilds the topmost group chain above `rect` in this frame's layout phase.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The layout phase: detects changes and rebuilds dirty roots (called by the frame hook).
    // Frames in which the scene's change stamp did not move and nothing was marked are
    // skipped, so a layout element whose sizes change must mark its layout dirty or bump
    // Scene::MarkChanged (text and images do).
    static void Update();
    static bool HasPendingRebuilds();

    // Registration of watched components (on enable / disable).
    static void Watch(LayoutWatched* watched);
    static void Unwatch(LayoutWatched* watched);

private:
    static void UpdatePasses();
};

// Small FNV-1a helper for signatures.
struct SignatureHash {
    std::uint64_t value = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    template <typename T>
    void Add(const T& v) { Add(&v, sizeof(T)); }
};

}  // namespace Engine
