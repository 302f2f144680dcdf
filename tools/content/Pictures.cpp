/*
 * Turns a picture spec, a kind plus integer measurements, into the bytes of a lossy WebP image.
 * Each call draws on its own white Cairo canvas: the kind selects a branch, the branch checks the
 * number of values, builds corner points, draws the shape, adds its marks and labels, and the
 * finished surface is encoded at the end. Shapes built in free units are scaled into pixel boxes
 * first, so labels and marks, which are sized in pixels, must be placed after that scaling. A
 * wrong value count, an unknown kind or a failed encode throws instead of returning an image.
 */
#include "tools/content/Pictures.h"

#include <cairo.h>
#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace ContentTool {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Held as doubles so that expressions such as W / 2 keep their fraction.
constexpr double W = kPictureWidth, H = kPictureHeight;

// A point in Cairo's space, where y grows downward; code that means "up" therefore subtracts from
// y.
struct Pt {
    double x, y;
};

// Owns one Cairo surface and its context for the length of a drawing. Source colour, line width
// and dash are shared state that every drawing method changes, so a caller using cr() directly
// inherits whatever the last call left behind.
class Canvas {
public:
    // A new ARGB32 surface is fully transparent, so it is painted white first. The font is also
    // set here because TextWidth must measure with the same face and size that Label later draws
    // with.
    Canvas() {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPictureWidth, kPictureHeight);
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        // The game's own type family; labels as large as the option texts below the picture.
        cairo_select_font_face(cr_, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr_, kPictureLabelSize);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    }
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    // Copying is off because two canvases holding the same raw handles would both release them.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return cr_; }

    // Expects at least one point, as pts[0] is read unconditionally. Points are joined in the
    // order given and closing the path adds the last edge.
    void Polygon(const std::vector<Pt>& pts) {
        cairo_move_to(cr_, pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
        cairo_close_path(cr_);
        FillStroke();
    }
    void FillStroke() {
        cairo_set_source_rgb(cr_, 0.81, 0.89, 1.0);
        // The preserving fill keeps the path alive so the stroke below can outline the same shape.
        // The outline goes on second, otherwise the fill would cover its inner half.
        cairo_fill_preserve(cr_);
        Ink(6);
        cairo_stroke(cr_);
    }
    void Ink(double width) {
        cairo_set_source_rgb(cr_, 0.12, 0.31, 0.60);
        cairo_set_line_width(cr_, width);
    }
    void Line(Pt a, Pt b, double width = 6, bool dashed = false) {
        Ink(width);
        if (dashed) {
            const double d[] = {14, 10};
            cairo_set_dash(cr_, d, 2, 0);
        }
        cairo_move_to(cr_, a.x, a.y);
        cairo_line_to(cr_, b.x, b.y);
        cairo_stroke(cr_);
        // The dash pattern stays in the context, so it is reset to solid here; without this every
        // later outline and mark would be dashed.
        cairo_set_dash(cr_, nullptr, 0, 0);
    }
    // Arc of an angle mark; angles in degrees counter-clockwise from the positive x axis.
    void AngleArc(Pt c, double r, double fromDeg, double toDeg) {
        cairo_set_source_rgb(cr_, 0.89, 0.41, 0.30);
        cairo_set_line_width(cr_, 4);
        cairo_new_sub_path(cr_);
        // Cairo's angles grow clockwise on screen because y points down. Negating them and using
        // the negative-direction arc gives a counter-clockwise sweep: 0 to 50 becomes 0 to -50
        // degrees, opening upward from the right.
        cairo_arc_negative(cr_, c.x, c.y, r, -fromDeg * kPi / 180, -toDeg * kPi / 180);
        cairo_stroke(cr_);
    }
    // Draws two sides of a small square inside the corner. alongA and alongB only give directions,
    // since both are reduced to unit length, so they may lie at any distance but must differ from
    // the corner.
    void RightMark(Pt corner, Pt alongA, Pt alongB, double size = 28) {
        auto unit = [](Pt from, Pt to) {
            const double dx = to.x - from.x, dy = to.y - from.y, l = std::hypot(dx, dy);
            return Pt{dx / l, dy / l};
        };
        const Pt u = unit(corner, alongA), v = unit(corner, alongB);
        cairo_set_source_rgb(cr_, 0.89, 0.41, 0.30);
        cairo_set_line_width(cr_, 4);
        cairo_move_to(cr_, corner.x + u.x * size, corner.y + u.y * size);
        cairo_line_to(cr_, corner.x + (u.x + v.x) * size, corner.y + (u.y + v.y) * size);
        cairo_line_to(cr_, corner.x + v.x * size, corner.y + v.y * size);
        cairo_stroke(cr_);
    }
    double TextWidth(const std::string& text) {
        cairo_text_extents_t e;
        cairo_text_extents(cr_, text.c_str(), &e);
        return e.width;
    }
    // Text centred on a point (align 0), starting at it (1) or ending at it (-1), centred
    // vertically on it; the unknown is drawn in the accent colour.
    void Label(const std::string& text, Pt at, bool unknown = false, int align = 0) {
        cairo_text_extents_t e;
        cairo_text_extents(cr_, text.c_str(), &e);
        const double left = align == 0 ? at.x - e.width / 2 : align > 0 ? at.x : at.x - e.width;
        // Cairo places text by its baseline origin, not its ink box, so the bearings are taken
        // out. With height 30 and y_bearing -30, y becomes at.y + 15, which puts the middle of the
        // ink on at.y.
        const double x = left - e.x_bearing, y = at.y - (e.height / 2 + e.y_bearing);
        // A white halo keeps labels readable where they cross lines.
        cairo_move_to(cr_, x, y);
        cairo_text_path(cr_, text.c_str());
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_set_line_width(cr_, 14);
        cairo_stroke(cr_);
        // Stroking the halo consumed the path and its current point, so the text position has to
        // be set again.
        cairo_move_to(cr_, x, y);
        if (unknown) cairo_set_source_rgb(cr_, 0.89, 0.41, 0.30);
        else cairo_set_source_rgb(cr_, 0.11, 0.16, 0.29);
        cairo_show_text(cr_, text.c_str());
    }

    std::vector<std::uint8_t> Webp() {
        // Pending drawing must reach the pixel buffer before it is read directly. ARGB32 is stored
        // as native-endian words, which on a little-endian machine is the B, G, R, A byte order
        // the encoder expects.
        cairo_surface_flush(surface_);
        std::uint8_t* out = nullptr;
        const std::size_t size =
            WebPEncodeBGRA(cairo_image_surface_get_data(surface_), kPictureWidth, kPictureHeight,
                           cairo_image_surface_get_stride(surface_), 88.0f, &out);
        if (size == 0) throw std::runtime_error("WebP encoding failed");
        // The encoder allocates the output itself, so the bytes are copied out and its buffer is
        // released with the library's own function.
        std::vector<std::uint8_t> bytes(out, out + size);
        WebPFree(out);
        return bytes;
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

std::string Cm(int v) { return std::to_string(v) + " cm"; }
std::string Deg(int v) { return std::to_string(v) + "°"; }
// Angles run counter-clockwise from the positive x axis, hence the minus on y: 90 degrees lies
// straight above c.
Pt Polar(Pt c, double r, double deg) { return {c.x + r * std::cos(deg * kPi / 180), c.y - r * std::sin(deg * kPi / 180)}; }
Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// A point beside the middle of segment a-b, pushed away from `inside`.
Pt Beside(Pt a, Pt b, Pt inside, double dist) {
    const Pt m = Mid(a, b);
    double nx = -(b.y - a.y), ny = b.x - a.x;
    const double l = std::hypot(nx, ny);
    nx /= l, ny /= l;
    // The normal has two possible directions; a positive dot product means it points toward
    // `inside`, so it is flipped. For a (0,0), b (10,0) and inside (5,-5) the product is -5, the
    // normal (0,1) stays, and the label lands below the segment.
    if ((inside.x - m.x) * nx + (inside.y - m.y) * ny > 0) nx = -nx, ny = -ny;
    return {m.x + nx * dist, m.y + ny * dist};
}

// Fits points into the picture with a margin, keeping their proportions.
// Fits points into the box [left, right] × [top, bottom], centred, keeping their proportions.
void FitBox(std::vector<Pt>& pts, double left, double top, double right, double bottom) {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (auto& p : pts) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // The smaller ratio wins so both dimensions fit, and the leftover is split evenly. A 3 by 4
    // shape in a 400 by 400 box gets scale 100 and is 300 wide, leaving 50 on either side. The
    // points must spread in both x and y, or a ratio divides by zero.
    const double s = std::min((right - left) / (maxX - minX), (bottom - top) / (maxY - minY));
    const double ox = left + ((right - left) - (maxX - minX) * s) / 2, oy = top + ((bottom - top) - (maxY - minY) * s) / 2;
    for (auto& p : pts) p = {ox + (p.x - minX) * s, oy + (p.y - minY) * s};
}

void Fit(std::vector<Pt>& pts, double marginX, double marginTop, double marginBottom) {
    FitBox(pts, marginX, marginTop, W - marginX, H - marginBottom);
}

// Distance from a corner along the bisector of an angle of `deg` degrees at which a label
// clears both of its sides.
double Clearing(double deg, double lo, double hi) {
    // A point d along the bisector is d * sin(deg / 2) from each side, so this keeps 0.75 of the
    // label size between them. At 60 degrees that is 1.5 label sizes; the clamp stops sharp angles
    // from pushing the label far away.
    return std::clamp(kPictureLabelSize * 0.75 / std::sin(deg * kPi / 360), lo, hi);
}

// The mean of the corners, used as an inside reference point; the list must not be empty.
Pt Centre(const std::vector<Pt>& pts) {
    Pt c{0, 0};
    for (auto& p : pts) c.x += p.x, c.y += p.y;
    return {c.x / static_cast<double>(pts.size()), c.y / static_cast<double>(pts.size())};
}

}  // namespace

std::vector<std::uint8_t> DrawPictureWebp(const PictureSpec& spec) {
    Canvas cv;
    const auto& p = spec.params;
    // Each branch calls this before reading further values, which keeps the indexing into p in
    // range.
    auto need = [&](std::size_t n) {
        if (p.size() != n) throw std::runtime_error("picture " + spec.kind + " needs " + std::to_string(n) + " values");
    };
    if (spec.kind == "poly") {
        need(1);
        const int n = p[0];
        std::vector<Pt> pts;
        // The start angle puts the first two corners level at the bottom, so the polygon rests on
        // a flat side. For n = 4 they sit at -135 and -45 degrees.
        for (int i = 0; i < n; ++i) pts.push_back(Polar({W / 2, H / 2 + 10}, 200, -90 - 180.0 / n + 360.0 * i / n));
        cv.Polygon(pts);
        for (auto& q : pts) {
            cairo_arc(cv.cr(), q.x, q.y, 7, 0, 2 * kPi);
            cairo_fill(cv.cr());
        }
    } else if (spec.kind == "square" || spec.kind == "rect") {
        need(spec.kind == "square" ? 1 : 2);
        const int w = p[0], h = spec.kind == "square" ? p[0] : p[1];
        const double side = cv.TextWidth(Cm(h)) + 30;
        double pw = std::min(440.0, W - 60 - side), ph = pw * h / w;
        // Height is capped first, shrinking the width with it: 4 by 8 starting at 440 wide would
        // be 880 high, so it becomes 150 by 300. The minimum of 110 comes afterwards and gives up
        // true proportions for very flat rectangles, leaving room for the side label.
        if (ph > 300) pw *= 300 / ph, ph = 300;
        ph = std::max(ph, 110.0);
        const double x0 = (W - pw - side) / 2, y0 = (H - 80 - ph) / 2 + 10;
        std::vector<Pt> pts{{x0, y0}, {x0 + pw, y0}, {x0 + pw, y0 + ph}, {x0, y0 + ph}};
        cv.Polygon(pts);
        for (int i = 0; i < 4; ++i) cv.RightMark(pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>((i + 1) % 4)], pts[static_cast<std::size_t>((i + 3) % 4)], 20);
        cv.Label(Cm(w), {x0 + pw / 2, y0 + ph + 52});
        cv.Label(Cm(h), {x0 + pw + 24, y0 + ph / 2}, false, 1);
    } else if (spec.kind == "line" || spec.kind == "corner") {
        need(1);
        const int a = p[0];
        if (spec.kind == "line") {
            const Pt v{W / 2, 380};
            cv.Line({40, 380}, {W - 40, 380});
            cv.Line(v, Polar(v, 340, a));
            cv.AngleArc(v, 70, 0, a);
            cv.AngleArc(v, 54, a, 180);
            cv.Label(Deg(a), Polar(v, Clearing(a, 150, 300), a / 2.0));
            // The unknown is the rest of the straight angle, so its bisector is at (a + 180) / 2:
            // for a = 50 the label x sits at 115 degrees.
            cv.Label("x", Polar(v, Clearing(180 - a, 120, 320), (a + 180) / 2.0), true);
        } else {
            const Pt v{210, 400};
            cv.Line(v, {W - 80, 400});
            cv.Line(v, {210, 50});
            cv.Line(v, Polar(v, 400, a));
            cv.RightMark(v, {W, 400}, {210, 0}, 30);
            cv.AngleArc(v, 120, 0, a);
            cv.AngleArc(v, 100, a, 90);
            cv.Label(Deg(a), Polar(v, Clearing(a, 190, 330), a / 2.0));
            cv.Label("x", Polar(v, Clearing(90 - a, 150, 330), (a + 90) / 2.0), true);
        }
    } else if (spec.kind == "tri") {
        need(2);
        const double a = p[0], b = p[1], c = 180 - a - b;
        // Law of sines with the base set to 1: the side from the first corner to the third is sin
        // b / sin c. For 90 and 45 degrees it is 1. The two angles must add up to less than 180;
        // the unit base is arbitrary because Fit rescales.
        const double side = 1.0, ac = side * std::sin(b * kPi / 180) / std::sin(c * kPi / 180);
        std::vector<Pt> pts{{0, 0}, {side, 0}, {ac * std::cos(a * kPi / 180), -ac * std::sin(a * kPi / 180)}};
        Fit(pts, 60, 20, 20);
        cv.Polygon(pts);
        const Pt cen = Centre(pts);
        auto toward = [&](Pt v, double d) {
            const double dx = cen.x - v.x, dy = cen.y - v.y, l = std::hypot(dx, dy);
            return Pt{v.x + dx / l * d, v.y + dy / l * d};
        };
        // Along each corner's bisector, farther in for sharp corners so the label clears both sides.
        auto inset = [](double deg) { return Clearing(deg, 95, 190); };
        cv.Label(Deg(p[0]), toward(pts[0], inset(a)));
        cv.Label(Deg(p[1]), toward(pts[1], inset(b)));
        cv.Label("x", toward(pts[2], inset(c) * 0.8), true);
    } else if (spec.kind == "right" || spec.kind == "hyp") {
        need(2);
        const double a = p[0], b = p[1];
        std::vector<Pt> pts{{0, 0}, {0, -b}, {a, 0}};
        const double side = cv.TextWidth(Cm(p[1])) + 30;
        // The left edge leaves the measured width of the vertical leg's label, which ends 20
        // pixels left of that leg.
        FitBox(pts, side + 20, 30, W - 40, H - 100);
        cv.Polygon(pts);
        cv.RightMark(pts[0], pts[2], pts[1], 30);
        const Pt cen = Centre(pts);
        cv.Label(Cm(p[0]), Beside(pts[0], pts[2], cen, 52));
        cv.Label(Cm(p[1]), {pts[0].x - 20, (pts[0].y + pts[1].y) / 2}, false, -1);
        if (spec.kind == "hyp") cv.Label("x", Beside(pts[1], pts[2], cen, 50), true);
    } else if (spec.kind == "circle") {
        need(1);
        const Pt c{W / 2, H / 2};
        cairo_arc(cv.cr(), c.x, c.y, 225, 0, 2 * kPi);
        cv.FillStroke();
        // The radius is always 225 pixels; the value appears only in its label.
        cv.Line(c, {c.x + 225, c.y}, 5);
        cairo_arc(cv.cr(), c.x, c.y, 8, 0, 2 * kPi);
        cairo_fill(cv.cr());
        cv.Label(Cm(p[0]), {c.x + 112, c.y - 50});
    } else if (spec.kind == "para") {
        need(2);
        // Fixed proportions: the two values change the labels, not the shape. The slant is shorter
        // than the base, so the dashed height lands on it.
        const double x0 = 110, y0 = 70, w = 460, h = 290, slant = 110;
        std::vector<Pt> pts{{x0 + slant, y0}, {x0 + slant + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
        cv.Polygon(pts);
        cv.Line({x0 + slant, y0}, {x0 + slant, y0 + h}, 4, true);
        cv.RightMark({x0 + slant, y0 + h}, {x0 + slant + 10, y0 + h}, {x0 + slant, y0}, 20);
        cv.Label(Cm(p[0]), {x0 + w / 2, y0 + h + 52});
        cv.Label(Cm(p[1]), {x0 + slant + 18, y0 + h / 2}, false, 1);
    } else if (spec.kind == "trap") {
        need(3);
        const double a = p[0], b = p[1];
        // The bottom is always 600 wide and the top follows the ratio: 6 over 10 gives 360, with
        // 120 left over at each end. The height is fixed and its value is only written.
        const double bw = 600, tw = bw * a / b, h = 270, x0 = (W - bw) / 2, y0 = 100;
        const double off = (bw - tw) / 2;
        std::vector<Pt> pts{{x0 + off, y0}, {x0 + off + tw, y0}, {x0 + bw, y0 + h}, {x0, y0 + h}};
        cv.Polygon(pts);
        cv.Line({x0 + off, y0}, {x0 + off, y0 + h}, 4, true);
        cv.RightMark({x0 + off, y0 + h}, {x0 + off + 10, y0 + h}, {x0 + off, y0}, 20);
        cv.Label(Cm(p[0]), {W / 2, y0 - 50});
        cv.Label(Cm(p[1]), {W / 2, y0 + h + 52});
        cv.Label(Cm(p[2]), {x0 + off + 18, y0 + h / 2}, false, 1);
    } else if (spec.kind == "box") {
        need(3);
        const double l = p[0], w = p[1], h = p[2];
        const double dx = 0.55 * w * std::cos(kPi / 6), dy = 0.55 * w * std::sin(kPi / 6);
        // The first four points are the front face, the last three the visible back corners; the
        // hidden one is left out. Depth runs up and right at 30 degrees, shortened to 0.55, so a
        // depth of 10 shifts by about 4.8 and 2.75. All seven are fitted together so the faces
        // keep sharing edges.
        std::vector<Pt> pts{{0, 0}, {l, 0}, {l, -h}, {0, -h}, {dx, -h - dy}, {l + dx, -h - dy}, {l + dx, -dy}};
        Fit(pts, 190, 30, 100);
        cv.Polygon({pts[0], pts[1], pts[2], pts[3]});
        cairo_set_source_rgb(cv.cr(), 0.70, 0.82, 0.98);
        cv.Polygon({pts[3], pts[2], pts[5], pts[4]});
        cv.Polygon({pts[1], pts[6], pts[5], pts[2]});
        const Pt cen = Centre({pts[0], pts[1], pts[2], pts[3]});
        cv.Label(Cm(p[0]), Beside(pts[0], pts[1], cen, 52));
        cv.Label(Cm(p[2]), {pts[0].x - 20, (pts[0].y + pts[3].y) / 2}, false, -1);
        cv.Label(Cm(p[1]), {(pts[1].x + pts[6].x) / 2 + 30, (pts[1].y + pts[6].y) / 2}, false, 1);
    } else {
        throw std::runtime_error("unknown picture kind " + spec.kind);
    }
    return cv.Webp();
}

}  // namespace ContentTool
