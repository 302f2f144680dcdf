#pragma once
// The pixel ratio (device pixels per point) to draw with where a frame's cost grows with its
// pixels, as in a browser, whose canvas is read back and composited every drawn frame: steps
// the ratio down while drawn frames run over their time, never below a floor that keeps text
// sharp enough, and back up once frames have had headroom for a while. A step up that does
// not hold makes the next try wait twice as long, so the ratio does not swing back and forth.
namespace Engine {

class ResolutionGovernor {
public:
    // Each step down multiplies the ratio by this (about half the pixels over two steps).
    static constexpr double kStep = 0.75;
    // Frames slower than this (a missed 60 Hz frame) count as over their time.
    static constexpr double kOverSeconds = 1.5 / 60;
    // Over their time in this many of the last kWindow drawn frames: a step down.
    static constexpr int kWindow = 20;
    static constexpr int kOverLimit = 3;
    // Drawn frames within their time before the first step up is tried, and at most.
    static constexpr int kFirstHold = 180;
    static constexpr int kLongestHold = 3600;
    // A gap longer than this is a page that stood still (hidden, busy loading), not a frame.
    static constexpr double kStallSeconds = 1.0;

    // `full`: the ratio the device asks for; `floor`: the lowest worth drawing with.
    ResolutionGovernor(double full, double floor);

    // The time from a frame that drew to the next frame. True when Ratio() changed.
    bool NoteDrawnFrame(double seconds);
    // The device's ratio changed (a rotation, another screen): start again from it.
    void SetFull(double full);

    double Ratio() const { return ratio_; }
    double Full() const { return full_; }
    // Drawn frames to wait in time before the next step up.
    int Hold() const { return hold_; }

private:
    bool Step(double ratio);
    double full_;
    double floor_;
    double ratio_;
    unsigned window_ = 0;  // the last kWindow frames, one bit each: over their time
    int calm_ = 0;         // drawn frames in time, in a row, since the last change
    int hold_ = kFirstHold;
    bool probation_ = false;  // the last change was a step up, not yet proven
};

}  // namespace Engine
