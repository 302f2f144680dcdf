#pragma once
// Curved paths for tweens: cubic Bézier segments, sampled into a polyline that a tween
// follows at constant speed.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// One cubic segment: from the end of the previous one (or the path's start) through the
// two control points to `end`.
struct BezierSegment {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// A polyline measured by length: PointAt(0) is its first point, PointAt(1) its last, and
// equal steps of the fraction are equal distances along it.
class PolylinePath {
public:
    PolylinePath() = default;
    explicit PolylinePath(std::vector<Vec2> points);

    const std::vector<Vec2>& Points() const { return points_; }
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // Fractions outside [0, 1] continue along the first or last piece (an overshooting
    // ease runs on past the end and comes back).
    Vec2 PointAt(float fraction) const;

private:
    std::vector<Vec2> points_;
    std::vector<float> cumulative_;  // length up to each point
};

class BezierPath {
public:
    BezierPath() = default;
    // Starts where the target is when the tween starts. `subdivisions` pieces per segment
    // (at least 1).
    explicit BezierPath(std::vector<BezierSegment> segments, int subdivisions = 10);
    // A single segment.
    static BezierPath Cubic(Vec2 control1, Vec2 control2, Vec2 end, int subdivisions = 10);

    // A fixed start instead of the target's position.
    BezierPath& SetStart(Vec2 start);
    const std::optional<Vec2>& Start() const { return start_; }
    const std::vector<BezierSegment>& Segments() const { return segments_; }
    int Subdivisions() const { return subdivisions_; }

    // The exact curve point of segment `index` at parameter u in [0, 1].
    static Vec2 Evaluate(Vec2 p0, const BezierSegment& segment, float u);
    // The sampled polyline from `start` (or the fixed start when set).
    PolylinePath Sample(Vec2 start) const;

private:
    std::vector<BezierSegment> segments_;
    std::optional<Vec2> start_;
    int subdivisions_ = 10;
};

}  // namespace Engine
