/*
 * Builds unit conversions, word problems and geometry questions. Word and Geometry select a branch
 * by template id, draw numbers that keep the answer whole, and list wrong answers from typical
 * slips; the wording and the difficulty come from the template in texts_. WordOf and GeometryOf
 * pick a random id of the wanted difficulty and call them. Geometry also records the figure in
 * pictures_ under the name that it passes to Build.
 */
#include "tools/content/QuestionMaker.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <utility>

namespace ContentTool::QuestionKinds {

// ---- units, word problems, geometry ----

Question Maker::UnitConversion(int diff) {
    static const std::vector<UnitPair> pairs{
        {"h", "min", 60}, {"min", "s", 60}, {"d", "h", 24}, {"wk", "d", 7}, {"yr", "mo", 12},
        {"km", "m", 1000}, {"m", "cm", 100}, {"cm", "mm", 10}, {"kg", "g", 1000}, {"l", "ml", 1000}};
    const UnitPair& p = rng_.Pick(pairs);
    const bool down = rng_.Chance(60);  // to the smaller unit
    const ll a = rng_.Range(2, p.factor >= 100 ? 9 : 12);
    const std::string big = texts_.Unit(p.from, lang_), small = texts_.Unit(p.to, lang_);
    // Slips stay within the kind of unit: 60 for 24 with times, 100 for 1000 with metric ones.
    const bool metric = p.factor == 10 || p.factor == 100 || p.factor == 1000;
    const std::vector<ll> neighbours = metric ? std::vector<ll>{10, 100, 1000} : std::vector<ll>{60, 24, 12, 7, 10};
    if (down) {
        std::vector<ll> c{a * p.factor + p.factor, a * p.factor - p.factor, a + p.factor};
        // The real factor is skipped because it would give the answer itself. For 3 h = 180 min
        // the factor 24 offers 72.
        for (ll f : neighbours)
            if (f != p.factor) c.push_back(a * f);
        return Numeric(diff, S(a) + " " + big + " = {0} " + small, a * p.factor, c);
    }
    std::vector<ll> c{a + 1, a - 1, a * 10, a + 2};
    // Dividing by 10 instead of the real factor turns 3000 m into 300 km. With a factor of 10 this
    // would be the answer, so it is left out.
    if (a * p.factor % 10 == 0 && p.factor != 10) c.push_back(a * p.factor / 10);
    return Numeric(diff, S(a * p.factor) + " " + small + " = {0} " + big, a, c);
}

std::string Maker::Fill(std::string text, const std::map<char, ll>& slots) {
    for (auto& [k, v] : slots) {
        const std::string key = std::string("{") + k + "}";
        // The search goes on from the place of the last replacement, which is fine because the
        // inserted number contains no braces. A placeholder without a slot, such as {0}, stays in
        // the text for later use.
        for (std::size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos))
            text.replace(pos, key.size(), S(v));
    }
    return text;
}

Question Maker::Word(const std::string& id) {
    Rng& r = rng_;
    ll a = 0, b = 0, c = 0, ans = 0;
    std::vector<ll> cands;
    // Each branch sets the numbers for the slots a, b and c, the answer and the wrong answers. The
    // ids must match those of the templates, and the meaning of a, b and c must match the
    // template's wording. A slot that a branch does not set stays 0.
    if (id == "more" || id == "bus") {
        a = r.Range(5, 40), b = r.Range(2, 20), ans = a + b, cands = {a - b, ans + 1, ans - 1, ans + 10};
    } else if (id == "left") {
        a = r.Range(10, 50), b = r.Range(2, a - 2), ans = a - b, cands = {a + b, ans + 1, ans - 1, ans + 10};
    } else if (id == "pages") {
        a = r.Range(40, 300), b = r.Range(10, a - 5), ans = a - b, cands = {a + b, ans + 10, ans - 10, ans + 1};
    } else if (id == "boxes" || id == "savings" || id == "tickets") {
        a = r.Range(3, 15), b = r.Range(2, 9), ans = a * b, cands = {a + b, ans + a, ans - a, ans + b, ans - b};
    } else if (id == "cinema") {
        a = r.Range(5, 20), b = r.Range(6, 25), ans = a * b, cands = {a + b, ans + a, ans - b, ans + 10};
    } else if (id == "share" || id == "teams") {
        b = r.Range(2, id == "teams" ? 6 : 9);
        // Starts from the quotient so that the division is exact: b = 4 and q = 7 give a = 28.
        const ll q = r.Range(3, 12);
        a = b * q, ans = q, cands = {a - b, q + 1, q - 1, q + 2, b};
    } else if (id == "legs") {
        a = r.Range(2, 15), ans = 4 * a, cands = {2 * a, ans + 4, ans - 4, 3 * a, a + 4};
    } else if (id == "age") {
        a = r.Range(3, 15), b = r.Range(2, 10), ans = a + b, cands = {a - b, ans + 1, ans - 1, a * 2};
    } else if (id == "change") {
        static const std::vector<ll> bills{20, 50, 100};
        for (;;) {
            a = r.Range(2, 6), b = r.Range(2, 9), c = r.Pick(bills);
            // Leaves at least 2 as change. The product is at most 54, so 100 always passes and the
            // loop can end.
            if (c > a * b + 1) break;
        }
        ans = c - a * b, cands = {a * b, ans + b, ans - b, ans + 10, c - a - b};
    } else if (id == "bags") {
        b = r.Range(3, 10);
        // t is the full quotient a / b, and c stays below it, so the answer is at least 1. b = 5,
        // t = 8 and c = 3 give a = 40 and the answer 5.
        const ll t = r.Range(4, 15);
        c = r.Range(2, t - 1), a = b * t, ans = t - c, cands = {t, t + c, ans + 1, ans - 1, c};
    } else if (id == "train") {
        // a is a multiple of 10, so its half is whole: a = 80 and b = 3 give 240 + 40 = 280. The
        // first two slips round b and a half down to 240 or up to 320.
        a = 10 * r.Range(4, 12), b = r.Range(2, 5), ans = a * b + a / 2;
        cands = {a * b, a * (b + 1), a * b + 30, ans + 10, ans - 10};
    } else if (id == "fence") {
        a = r.Range(5, 30), b = r.Range(3, a), ans = 2 * (a + b), cands = {a * b, a + b, 2 * a + b, ans + 2};
    } else if (id == "weeks") {
        a = r.Range(5, 50), b = r.Range(2, 10);
        const ll w = r.Range(2, 12);
        // c is derived from the answer w: a = 10, b = 5 and w = 4 give 30. Forgetting a gives 30 /
        // 5 = 6, offered only when the division is exact.
        c = a + b * w, ans = w, cands = {w + 1, w - 1, w + 2, c % b == 0 ? c / b : w + 3};
    } else if (id == "pizza") {
        static const std::vector<ll> slices{4, 6, 8, 10, 12};
        for (;;) {
            a = r.Range(2, 8), b = r.Range(2, 6), c = r.Pick(slices);
            // The product must divide evenly among a and give at least 2 for each: a = 4, b = 3
            // and c = 8 give 24 / 4 = 6.
            if (b * c % a == 0 && b * c / a >= 2) break;
        }
        ans = b * c / a, cands = {b * c, ans + 1, ans - 1, ans + b, c};
    } else if (id == "school") {
        a = r.Range(3, 12), b = r.Range(18, 30), c = r.Range(2, 15), ans = a * b - c;
        cands = {a * b, a * b + c, ans + 10, ans - 10};
    } else if (id == "cookies") {
        a = r.Range(2, 6), b = r.Range(6, 24), c = r.Range(3, a * b - 3), ans = a * b - c;
        cands = {a * b, a * b + c, ans + 10, ans - 1};
    } else if (id == "mother") {
        a = r.Range(3, 12), b = r.Range(3, 4), c = r.Range(2, 10), ans = a * b + c;
        cands = {a * b, a * b - c, ans + 1, a + b + c};
    } else if (id == "juice") {
        static const std::vector<ll> bottles{500, 750, 1000, 1500}, glasses{100, 125, 150, 200, 250};
        for (;;) {
            a = r.Pick(bottles), b = r.Pick(glasses), c = r.Range(2, 6);
            // a / b must be whole by itself because it is also offered as a slip. 750 with 200 and
            // c = 4 would give a whole 15, but is still drawn again.
            if (a * c % b == 0 && a % b == 0) break;
        }
        ans = a * c / b, cands = {a / b, ans + 1, ans - 1, ans + c};
    } else if (id == "running") {
        a = r.Range(2, 12), b = r.Range(3, 20), ans = 5 * a + b;
        cands = {6 * a + b, 5 * a, 7 * a, ans + a, ans - b + 1};
    } else {
        // A template id without a branch above stops here, so a new word problem needs both a
        // template and a branch.
        throw std::runtime_error("no generator for word problem " + id);
    }
    const WordTemplate& t = texts_.Word(id);
    return Numeric(t.difficulty, Fill(t.text.at(lang_), {{'a', a}, {'b', b}, {'c', c}}), ans, cands);
}

Question Maker::WordOf(int diff) {
    std::vector<std::string> ids;
    // At least one template must have the requested difficulty, or there is nothing to pick from.
    for (const auto& w : texts_.words)
        if (w.difficulty == diff) ids.push_back(w.id);
    return Word(rng_.Pick(ids));
}

Question Maker::Geometry(const std::string& id) {
    Rng& r = rng_;
    const GeometryTemplate& t = texts_.Geometry(id);
    // p holds the measures for the picture, in the order in which the figure expects them, and ans
    // and c the numbers for the options.
    std::vector<int> p;
    ll ans = 0;
    std::vector<ll> c;
    bool withPi = false;
    if (id == "poly_sides") {
        const ll n = r.Range(3, 10);
        p = {static_cast<int>(n)}, ans = n, c = {n + 1, n - 1, n + 2, n - 2};
        // No polygon has fewer than 3 sides. For n = 3 this removes 2 and 1 and leaves 4 and 5.
        c.erase(std::remove_if(c.begin(), c.end(), [](ll v) { return v < 3; }), c.end());
    } else if (id == "poly_angles") {
        const ll n = r.Range(3, 10);
        p = {static_cast<int>(n)}, ans = (n - 2) * 180, c = {n * 180, (n - 1) * 180, 360, ans + 90};
        // One triangle too few is a slip only from n = 4 on; a triangle would get 0 degrees.
        if (n > 3) c.push_back((n - 3) * 180);
    } else if (id == "square_perimeter" || id == "square_area") {
        const ll s = r.Range(2, id == "square_area" ? 15 : 25);
        p = {static_cast<int>(s)};
        if (id == "square_area") ans = s * s, c = {4 * s, 2 * s, s * s + s, s * s - s};
        else ans = 4 * s, c = {s * s, 2 * s, 4 * s + 4, 3 * s};
    } else if (id == "rect_perimeter" || id == "rect_area") {
        const ll w = r.Range(3, 20), h = r.Range(2, w - 1);
        p = {static_cast<int>(w), static_cast<int>(h)};
        if (id == "rect_area") ans = w * h, c = {2 * (w + h), w * h + w, w * h - h, w + h};
        else ans = 2 * (w + h), c = {w * h, w + h, 2 * w + h, ans + 2};
    } else if (id == "line_angle") {
        ll a = 5 * r.Range(4, 32);
        // At 90 the answer would equal the given angle and could be read off the picture, so 95 is
        // used. The right angle below avoids 45 for the same reason.
        if (a == 90) a = 95;
        p = {static_cast<int>(a)}, ans = 180 - a, c = {360 - a, ans + 10, ans - 10, a, 90 - ans};
    } else if (id == "right_angle") {
        ll a = 5 * r.Range(2, 16);
        if (a == 45) a = 50;
        p = {static_cast<int>(a)}, ans = 90 - a, c = {180 - a, a, ans + 10, ans - 10};
    } else if (id == "triangle_angle") {
        ll a = 0, b = 0;
        do {
            // The sum may not exceed 150, so the third angle is at least 30 degrees.
            a = 5 * r.Range(6, 20), b = 5 * r.Range(6, 20);
        } while (a + b > 150 || a + b < 60);
        p = {static_cast<int>(a), static_cast<int>(b)}, ans = 180 - a - b;
        c = {360 - a - b, a + b, ans + 10, ans - 10, 180 - a, 180 - b};
    } else if (id == "triangle_area") {
        ll a = 0, b = 0;
        do {
            a = r.Range(3, 16), b = r.Range(3, 12);
        } while (a * b % 2 != 0);
        // The loop accepts only an even product, so halving it loses nothing. The trapezoid below
        // has the same condition on (a + b) * h.
        p = {static_cast<int>(a), static_cast<int>(b)}, ans = a * b / 2;
        c = {a * b, a + b, ans + a, ans - b, 2 * (a + b)};
    } else if (id == "para_area") {
        const ll b = r.Range(4, 15), h = r.Range(2, 10);
        p = {static_cast<int>(b), static_cast<int>(h)}, ans = b * h;
        c = {b * h / 2 == ans ? ans + b : b * h / 2, 2 * (b + h), ans + b, ans - h};
    } else if (id == "hypotenuse") {
        static const std::vector<std::array<int, 3>> triples{
            {3, 4, 5}, {6, 8, 10}, {5, 12, 13}, {8, 15, 17}, {9, 12, 15}, {7, 24, 25}, {12, 16, 20},
            {15, 20, 25}, {20, 21, 29}, {9, 40, 41}, {12, 35, 37}, {10, 24, 26}, {18, 24, 30}, {15, 8, 17}};
        auto tri = r.Pick(triples);
        // Swapping the two short sides varies the picture without changing the hypotenuse.
        if (r.Chance(50)) std::swap(tri[0], tri[1]);
        p = {tri[0], tri[1]}, ans = tri[2];
        c = {tri[0] + tri[1], ans + 1, ans - 1, ans + 2, tri[0] > tri[1] ? tri[0] + 1 : tri[1] + 1};
    } else if (id == "circle_area" || id == "circle_circumference") {
        const ll rr = r.Range(2, 12);
        // On circles ans is only the factor in front of π: radius 5 gives 25 for the area and 10
        // for the circumference, and fmt adds the sign later.
        p = {static_cast<int>(rr)}, withPi = true;
        if (id == "circle_area") ans = rr * rr, c = {2 * rr, (rr + 1) * (rr + 1), 4 * rr * rr, rr};
        else ans = 2 * rr, c = {rr * rr, rr, 4 * rr, 2 * rr + 2};
    } else if (id == "trapezoid_area") {
        ll a = 0, b = 0, h = 0;
        do {
            a = r.Range(2, 10), b = r.Range(a + 2, 16), h = r.Range(2, 10);
        } while ((a + b) * h % 2 != 0);
        p = {static_cast<int>(a), static_cast<int>(b), static_cast<int>(h)}, ans = (a + b) * h / 2;
        c = {(a + b) * h, a * h + b, ans + h, ans - h, b * h};
    } else if (id == "box_volume") {
        const ll l = r.Range(2, 10), w = r.Range(2, 8), h = r.Range(2, 8);
        p = {static_cast<int>(l), static_cast<int>(w), static_cast<int>(h)}, ans = l * w * h;
        c = {2 * (l * w + w * h + l * h), l + w + h, ans + l * w, ans - w * h, l * w + h};
    } else {
        throw std::runtime_error("no generator for geometry question " + id);
    }
    PictureSpec spec{t.picture, p};
    const std::string name = PictureName(spec);
    pictures_.emplace(name, spec);
    const std::string suffix = t.suffix;
    const bool piOptions = withPi;
    // The right answer and the wrong ones go through the same formatter, so the unit or the π does
    // not give the answer away.
    auto fmt = [suffix, piOptions](ll v) { return S(v) + (piOptions ? "π" : "") + suffix; };
    auto wrong = NumWrong(ans, c, false, fmt);
    // One plain option without π is the classic slip on circles.
    if (withPi && !wrong.empty()) wrong.back() = S(ans) + suffix;
    return Build(t.difficulty, t.text.at(lang_), fmt(ans), wrong, name);
}

Question Maker::GeometryOf(int diff) {
    // Works like WordOf: the difficulty must occur among the templates, and each id found needs a
    // branch in Geometry.
    std::vector<std::string> ids;
    for (const auto& g : texts_.geometry)
        if (g.difficulty == diff) ids.push_back(g.id);
    return Geometry(rng_.Pick(ids));
}

}  // namespace ContentTool::QuestionKinds
