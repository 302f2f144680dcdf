#include "engine/tween/BezierPath.h"

#include <algorithm>

namespace Engine {

PolylinePath::PolylinePath(std::vector<Vec2> points) : points_(std::move(points)) {
    cumulative_.reserve(points_.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += Vec2::Distance(points_[i - 1], points_[i]);
        cumulative_.push_back(total);
    }
}

Vec2 PolylinePath::PointAt(float fraction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_.front();
    // The ends exactly, not through a rounding of the lengths.
    if (fraction == 0.0f) return points_.front();
    if (fraction == 1.0f) return points_.back();
    const float total = Length();
    if (total <= 0.0f) return fraction < 1.0f ? points_.front() : points_.back();
    const float d = fraction * total;
    // The piece that holds distance d; before the start or past the end, the first or last.
    std::size_t i = 1;
    if (d >= total) {
        i = points_.size() - 1;
        // Zero-length pieces at the end have no direction: step back to one that has.
        while (i > 1 && cumulative_[i] - cumulative_[i - 1] <= 0.0f) --i;
    } else if (d > 0.0f) {
        i = static_cast<std::size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), d) - cumulative_.begin());
        i = std::clamp<std::size_t>(i, 1, points_.size() - 1);
    } else {
        while (i + 1 < points_.size() && cumulative_[i] - cumulative_[i - 1] <= 0.0f) ++i;
    }
    const float piece = cumulative_[i] - cumulative_[i - 1];
    if (piece <= 0.0f) return points_[i];
    const float t = (d - cumulative_[i - 1]) / piece;
    return Vec2::Lerp(points_[i - 1], points_[i], t);
}

BezierPath::BezierPath(std::vector<BezierSegment> segments, int subdivisions)
    : segments_(std::move(segments)), subdivisions_(std::max(subdivisions, 1)) {}

BezierPath BezierPath::Cubic(Vec2 control1, Vec2 control2, Vec2 end, int subdivisions) {
    return BezierPath({BezierSegment{control1, control2, end}}, subdivisions);
}

BezierPath& BezierPath::SetStart(Vec2 start) {
    start_ = start;
    return *this;
}

Vec2 BezierPath::Evaluate(Vec2 p0, const BezierSegment& s, float u) {
    const float v = 1.0f - u;
    return p0 * (v * v * v) + s.control1 * (3.0f * v * v * u) + s.control2 * (3.0f * v * u * u) +
           s.end * (u * u * u);
}

PolylinePath BezierPath::Sample(Vec2 start) const {
    Vec2 p0 = start_.value_or(start);
    std::vector<Vec2> points;
    points.reserve(segments_.size() * static_cast<std::size_t>(subdivisions_) + 1);
    points.push_back(p0);
    for (const auto& s : segments_) {
        for (int i = 1; i <= subdivisions_; ++i) {
            // The last sample is the segment's end exactly, not a rounded curve point.
            points.push_back(i == subdivisions_ ? s.end
                                                : Evaluate(p0, s, static_cast<float>(i) / subdivisions_));
        }
        p0 = s.end;
    }
    return PolylinePath(std::move(points));
}

}  // namespace Engine
