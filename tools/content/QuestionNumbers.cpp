/*
 * Turns exact numbers into the text that questions show; Dec goes through NumberText, which falls
 * back to FracText when a fraction has no finite decimal form.
 */
#include "tools/content/QuestionNumbers.h"

#include <algorithm>

namespace ContentTool::QuestionKinds {

std::string P(ll v) {
    if (v >= 0) return S(v);
    std::string out = "(";
    out += S(v);
    out += ')';
    return out;
}

ll Pow10(int n) {
    ll r = 1;
    while (n-- > 0) r *= 10;
    return r;
}
int DigitCount(ll v) {
    v = v < 0 ? -v : v;
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

std::string FracText(Frac f) { return f.d == 1 ? S(f.n) : S(f.n) + "/" + S(f.d); }

std::string NumberText(Frac f) {
    if (f.d == 1) return S(f.n);
    ll d = f.d;
    int twos = 0, fives = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++twos;
    }
    while (d % 5 == 0) {
        d /= 5;
        ++fives;
    }
    if (d != 1) return FracText(f);
    // The denominator held only 2s and 5s, so the larger count gives the decimal places: -1/20 has
    // two 2s and one 5, so scale is 100 and scaled is -5. Padding makes "05", the sign is added
    // separately, and the result is "-0.05".
    const int places = std::max(twos, fives);
    const ll scale = Pow10(places);
    const ll scaled = f.n * (scale / f.d);
    const ll a = scaled < 0 ? -scaled : scaled;
    std::string frac = S(a % scale);
    while (static_cast<int>(frac.size()) < places) frac = "0" + frac;
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    std::string out = scaled < 0 ? "-" : "";
    out += S(a / scale);
    if (!frac.empty()) out += "." + frac;
    return out;
}

std::string Dec(ll scaled, int places) { return NumberText(Frac(scaled, Pow10(places))); }

}  // namespace ContentTool::QuestionKinds
