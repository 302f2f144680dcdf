/*
 * Builds the levels of one language and tag. GenerateCollection seeds an Rng from its arguments,
 * fills each question slot while avoiding repeats, and groups the levels into chapters. TagMaker
 * supplies the generator for a single tag and NormalQuestion chooses among the kinds of the long
 * progression; both end in methods of Maker, which draw the numbers, work out the answer, collect
 * plausible wrong answers and hand everything to Build. All draws come from the same Rng, so
 * adding, removing or reordering one changes the questions that follow. Geometry questions also
 * record their picture in the caller's PictureSet.
 */
#include "tools/content/Generator.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <stdexcept>

#include "tools/content/Catalogue.h"
#include "Runtime/Core/MinusSign.h"
#include "tools/content/Rng.h"

namespace ContentTool {
using Brindle::Core::WithMinusSign;

using Brindle::Core::Chapter;
using Brindle::Core::Level;
using Brindle::Core::LevelCollection;
using Brindle::Core::Option;
using Brindle::Core::Question;
using ll = long long;

// The name is made from the kind and every parameter, so equal specs share one name: kind "rect"
// with 5 and 3 gives "geo_rect_5_3".
std::string PictureName(const PictureSpec& spec) {
    std::string name = "geo_" + spec.kind;
    for (int p : spec.params) {
        name += '_';
        name += std::to_string(p);
    }
    return name;
}

namespace {

const std::string kPlus = " + ";
const std::string kMinus = " - ";
const std::string kTimes = " × ";
const std::string kDivide = " ÷ ";
// The box takes several bytes in UTF-8, so it is a string and replaces a digit by string
// replacement, not by assigning a char.
const std::string kBox = "□";
const std::string kEmpty = "{Empty}";

std::string S(ll v) { return std::to_string(v); }
// A negative operand after an operator is written in parentheses: 12 + (-3).
std::string P(ll v) {
    if (v >= 0) return S(v);
    std::string out = "(";
    out += S(v);
    out += ')';
    return out;
}

// Zero and negative exponents give 1. There is no overflow check, so callers keep n small.
ll Pow10(int n) {
    ll r = 1;
    while (n-- > 0) r *= 10;
    return r;
}
// The sign is not counted, and 0 has one digit.
int DigitCount(ll v) {
    v = v < 0 ? -v : v;
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Plain fraction arithmetic of the generator (the validator has its own).
struct Frac {
    // Kept in lowest terms with a positive denominator, so equality can compare the fields and
    // operator< can cross-multiply. Unlike the validator's Rational it checks neither overflow nor
    // a zero denominator; callers have to supply small numbers and a non-zero d.
    ll n = 0, d = 1;
    Frac() = default;
    Frac(ll n_, ll d_ = 1) : n(n_), d(d_) {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const ll g = std::gcd(n < 0 ? -n : n, d);
        if (g > 1) {
            n /= g;
            d /= g;
        }
    }
    friend Frac operator+(Frac a, Frac b) { return {a.n * b.d + b.n * a.d, a.d * b.d}; }
    friend Frac operator-(Frac a, Frac b) { return {a.n * b.d - b.n * a.d, a.d * b.d}; }
    friend Frac operator*(Frac a, Frac b) { return {a.n * b.n, a.d * b.d}; }
    friend Frac operator/(Frac a, Frac b) { return {a.n * b.d, a.d * b.n}; }
    friend bool operator==(Frac a, Frac b) { return a.n == b.n && a.d == b.d; }
    friend bool operator<(Frac a, Frac b) { return a.n * b.d < b.n * a.d; }
    bool IsInt() const { return d == 1; }
};

std::string FracText(Frac f) { return f.d == 1 ? S(f.n) : S(f.n) + "/" + S(f.d); }

// A value with a finite decimal form, written with the decimal point; otherwise a fraction.
std::string NumberText(Frac f) {
    if (f.d == 1) return S(f.n);
    ll d = f.d;
    // Only denominators built from twos and fives have a finite decimal form. For 3/8 there are
    // three twos, so three places are needed, the scale is 1000 and the scaled value 375, written
    // "0.375". For 1/3 a factor 3 is left over and the fraction is written instead.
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
    const int places = std::max(twos, fives);
    const ll scale = Pow10(places);
    const ll scaled = f.n * (scale / f.d);
    const ll a = scaled < 0 ? -scaled : scaled;
    // The remainder loses its leading zeros as an integer and must be padded: 1/20 has two places
    // and scaled value 5, which becomes "05" and then "0.05".
    std::string frac = S(a % scale);
    while (static_cast<int>(frac.size()) < places) frac = "0" + frac;
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    // The sign comes from the scaled value, because the whole part of -0.5 is 0 and would lose it.
    std::string out = scaled < 0 ? "-" : "";
    out += S(a / scale);
    if (!frac.empty()) out += "." + frac;
    return out;
}

// A decimal given as an integer count of 10^-places.
std::string Dec(ll scaled, int places) { return NumberText(Frac(scaled, Pow10(places))); }

class Maker {
public:
    // Keeps references to all four arguments, so they must outlive the Maker.
    Maker(Rng& rng, const QuestionTexts& texts, const std::string& language, PictureSet& pictures)
        : rng_(rng), texts_(texts), lang_(language), pictures_(pictures) {}

    Rng& rng() { return rng_; }

    // ---- option building ----

    // Three wrong texts drawn from the candidates (duplicates and the right text dropped).
    std::vector<std::string> PickWrong(const std::string& right, std::vector<std::string> cands) {
        // Returns fewer than three texts when the candidates run short; the caller then has to top
        // them up.
        std::vector<std::string> uniq;
        for (auto& c : cands)
            if (c != right && std::find(uniq.begin(), uniq.end(), c) == uniq.end()) uniq.push_back(c);
        rng_.Shuffle(uniq);
        if (uniq.size() > 3) uniq.resize(3);
        return uniq;
    }

    // Every question passes through here. The right text goes to a random place among the wrong
    // ones, and {Empty} options then pad the list to four, so the padding always stands last. The
    // text and options reach the player in the order set here.
    Question Build(int diff, std::string text, const std::string& right, std::vector<std::string> wrong,
                   std::string image = "") {
        // At least one wrong option is needed for a choice, and more than three would not fit
        // beside the right one.
        if (wrong.size() < 1 || wrong.size() > 3) throw std::logic_error("bad option count for " + text);
        std::vector<Option> opts;
        for (auto& w : wrong) opts.emplace_back(false, w);
        // The upper bound is the number of wrong options, and inserting there appends, so the
        // right one can also come last.
        const auto pos = static_cast<std::size_t>(rng_.Range(0, static_cast<ll>(opts.size())));
        opts.insert(opts.begin() + static_cast<std::ptrdiff_t>(pos), Option(true, right));
        while (opts.size() < 4) opts.emplace_back(false, kEmpty);
        // Signs are converted only here, after the generators have compared and removed duplicate
        // texts written with a plain hyphen.
        for (auto& o : opts) o.text = WithMinusSign(o.text);
        Question q;
        q.info.difficulty = diff;
        q.info.image = std::move(image);
        q.text = WithMinusSign(text);
        q.options = std::move(opts);
        return q;
    }

    // Numeric options: the candidates first, then near misses until three distinct remain.
    std::vector<std::string> NumWrong(ll answer, std::vector<ll> cands, bool allowNegative,
                                      const std::function<std::string(ll)>& fmt = S) {
        // Works on numbers and formats at the end. With answer 5 and candidates 5, 6, 6 only 6
        // survives; the steps below then skip 6 and add 4 and 7. The fmt passed in must give
        // different texts for different values, or options could look the same.
        std::vector<ll> ok;
        auto add = [&](ll v) {
            // When negatives are not allowed they are dropped silently, so callers may list
            // candidates such as d - 1 without checking d.
            if (v == answer || (!allowNegative && v < 0)) return;
            if (std::find(ok.begin(), ok.end(), v) != ok.end()) return;
            ok.push_back(v);
        };
        for (ll c : cands) add(c);
        rng_.Shuffle(ok);
        if (ok.size() > 3) ok.resize(3);
        // Tried in this order, so the closest misses come first. Seven of the steps are positive,
        // which is enough to reach three options when every negative result is refused.
        const ll steps[] = {1, -1, 2, -2, 10, -10, 3, -3, 5, -5, 20, -20, 100, -100};
        for (ll s : steps) {
            if (ok.size() >= 3) break;
            add(answer + s);
        }
        std::vector<std::string> out;
        for (ll v : ok) out.push_back(fmt(v));
        return out;
    }

    Question Numeric(int diff, std::string text, ll answer, std::vector<ll> cands, bool allowNegative = false,
                     const std::function<std::string(ll)>& fmt = S, std::string image = "") {
        // The answer and the wrong values share one fmt, so the layout of an option does not give
        // the right one away.
        return Build(diff, std::move(text), fmt(answer), NumWrong(answer, std::move(cands), allowNegative, fmt),
                     std::move(image));
    }

    // Fraction options: candidates with the answer's value (or not positive) are dropped.
    Question FracQuestion(int diff, std::string text, Frac answer, std::vector<Frac> cands,
                          const std::function<std::string(Frac)>& fmt = FracText) {
        std::vector<Frac> ok;
        auto add = [&](Frac f) {
            // The test is by value because Frac is reduced: a candidate of 2/4 is dropped when the
            // answer is 1/2.
            if (f.n <= 0 || f == answer) return;
            for (auto& o : ok)
                if (o == f) return;
            ok.push_back(f);
        };
        for (auto& c : cands) add(c);
        rng_.Shuffle(ok);
        if (ok.size() > 3) ok.resize(3);
        // Fills up in steps of half a unit of the answer's denominator. For 3/4 the first round
        // adds 7/8 and then 5/8. The test on the numerator keeps the lower value above zero, and
        // the upper one grows with k, so the loop always ends.
        for (ll k = 1; ok.size() < 3; ++k) {
            add(answer + Frac(k, answer.d * 2));
            if (ok.size() < 3 && answer.n * 2 > k * 1) add(answer - Frac(k, answer.d * 2));
        }
        std::vector<std::string> wrong;
        for (auto& f : ok) wrong.push_back(fmt(f));
        return Build(diff, std::move(text), fmt(answer), std::move(wrong));
    }

    // Both ends are part of the range: three digits give 100 to 999. One digit starts at 1, so an
    // operand drawn here is not zero.
    ll Digits(int n) { return n <= 1 ? rng_.Range(1, 9) : rng_.Range(Pow10(n - 1), Pow10(n) - 1); }

    // ---- plain arithmetic ----

    static ll NoCarrySum(ll a, ll b) {
        // Adds column by column and forgets each carry: 47 + 38 gives 75 where the right sum is
        // 85.
        ll r = 0, place = 1;
        while (a > 0 || b > 0) {
            r += ((a % 10 + b % 10) % 10) * place;
            a /= 10;
            b /= 10;
            place *= 10;
        }
        return r;
    }
    static ll NoBorrowDiff(ll a, ll b) {
        // Takes the smaller digit from the larger in each column, the usual slip when borrowing:
        // 52 - 38 gives 26 where the right answer is 14.
        ll r = 0, place = 1;
        while (a > 0 || b > 0) {
            const ll x = a % 10, y = b % 10;
            r += (x > y ? x - y : y - x) * place;
            a /= 10;
            b /= 10;
            place *= 10;
        }
        return r;
    }

    Question Add(int diff, ll a, ll b) {
        const ll s = a + b;
        std::vector<ll> c{s + 1, s - 1, s + 2};
        // A dropped carry, as long as it keeps the answer's length (else it looks absurd).
        if (DigitCount(NoCarrySum(a, b)) == DigitCount(s)) c.push_back(NoCarrySum(a, b));
        // An error in the tens or hundreds place is offered only when the sum reaches that place,
        // so a small sum does not get an option that is plainly too large.
        if (s >= 10) c.insert(c.end(), {s + 10, s - 10});
        if (s >= 100) c.insert(c.end(), {s + 100, s - 100});
        // With small operands, subtracting where one should add is a believable mistake.
        if (a < 20 && b < 20) c.push_back(a > b ? a - b : b - a);
        return Numeric(diff, S(a) + kPlus + S(b), s, c);
    }

    Question Sub(int diff, ll a, ll b) {
        // The larger number goes first, since Numeric is called without negative values and the
        // answer must fit that.
        if (a < b) std::swap(a, b);
        const ll d = a - b;
        std::vector<ll> c{d + 1, d - 1, NoBorrowDiff(a, b), d + 2};
        if (d >= 10) c.insert(c.end(), {d + 10, d - 10});
        if (d >= 100) c.insert(c.end(), {d + 100, d - 100});
        if (a < 20) c.push_back(a + b);
        return Numeric(diff, S(a) + kMinus + S(b), d, c);
    }

    Question Mul(int diff, ll a, ll b) {
        const ll p = a * b;
        // The first four are one row off in the times table: for 7 × 8 they are 63, 49, 64 and 48.
        std::vector<ll> c{p + a, p - a, p + b, p - b, p + 1};
        if (p >= 20) c.insert(c.end(), {p + 10, p - 10});
        if (a < 10 && b < 10) c.push_back(a + b);
        return Numeric(diff, S(a) + kTimes + S(b), p, c);
    }

    // Takes the quotient and the divisor, not the dividend, so the division always comes out even.
    Question Div(int diff, ll q, ll b) {
        const ll n = q * b;
        std::vector<ll> c{q + 1, q - 1, q + 2, q - 2, q + 10};
        if (q >= 10) c.insert(c.end(), {q * 10, q - 10});
        return Numeric(diff, S(n) + kDivide + S(b), q, c);
    }

    // Dividend with exactly n digits, divisor with dd digits.
    std::pair<ll, ll> DivisionPair(int n, int dd) {
        // The quotient is drawn between bounds that keep the dividend at n digits. For n = 2 and b
        // = 7, lo is 16 / 7 = 2 and hi is 99 / 7 = 14, so dividends run from 14 to 98. Quotients
        // under 2 are excluded as too easy.
        for (int tries = 0; tries < 200; ++tries) {
            const ll b = dd == 1 ? rng_.Range(2, 9) : Digits(dd);
            const ll lo = (Pow10(n - 1) + b - 1) / b, hi = (Pow10(n) - 1) / b;
            if (hi < std::max<ll>(lo, 2)) continue;
            const ll q = rng_.Range(std::max<ll>(lo, 2), hi);
            return {q, b};
        }
        // Reached only when 200 divisors leave no quotient of at least 2; the pair then stands for
        // 12 ÷ 2.
        return {6, 2};
    }

    // ---- digits hidden by a box ----

    // Hides one digit of `number` (digit index from the left) and returns the text and digit.
    static std::pair<std::string, int> HideDigit(ll number, int index) {
        // The number must not be negative, or index 0 would point at the sign. 4071 with index 1
        // becomes "4□71" and the digit 0.
        std::string s = S(number);
        const int digit = s[static_cast<std::size_t>(index)] - '0';
        s.replace(static_cast<std::size_t>(index), 1, kBox);
        return {s, digit};
    }

    Question DigitQuestion(int diff, const std::string& text, int digit, bool leading) {
        std::vector<std::string> wrong;
        // The order is by distance from the right digit, and the four nearest valid ones form the
        // pool. A leading digit may not be 0, since no number is written that way; for a leading 1
        // the pool is 2, 3, 4 and 5.
        std::vector<ll> near{digit + 1, digit - 1, digit + 2, digit - 2, digit + 3, digit - 3, digit + 4, digit - 4};
        std::vector<std::string> cands;
        for (ll v : near)
            if (v >= (leading ? 1 : 0) && v <= 9) cands.push_back(S(v));
        // Keep the nearest ones likelier than the far ones.
        std::vector<std::string> first(cands.begin(), cands.begin() + std::min<std::size_t>(cands.size(), 4));
        wrong = PickWrong(S(digit), first);
        for (auto& c : cands)
            if (wrong.size() < 3 && std::find(wrong.begin(), wrong.end(), c) == wrong.end()) wrong.push_back(c);
        return Build(diff, text, S(digit), wrong);
    }

    // The result and the other operand are shown in full, so exactly one digit fits the box. The
    // meaning of digits depends on the operator: the size of the first operand, which for division
    // is the dividend.
    Question MissingDigit(int diff, char op, int digits) {
        ll a = 0, b = 0, c = 0;
        std::string opText;
        switch (op) {
            case '+':
                a = Digits(digits), b = Digits(digits), c = a + b, opText = kPlus;
                break;
            case '-':
                // The lower bound is half the smallest possible a plus one, 6 for two digits and
                // 51 for three, and the upper bound keeps the difference positive.
                a = Digits(digits), b = rng_.Range(Pow10(digits - 1) / 2 + 1, a - 1), c = a - b, opText = kMinus;
                if (b < 1) b = 1, c = a - 1;
                break;
            case '*':
                a = Digits(digits), b = rng_.Range(2, 9), c = a * b, opText = kTimes;
                break;
            default: {
                // The dividend has `digits` digits.
                auto [q, d] = DivisionPair(digits, digits >= 4 ? digits - 2 : digits - 1);
                // DivisionPair returns quotient and divisor, so the dividend that carries the box
                // is their product. Its divisor has two digits for dividends of three or four
                // digits and three for five.
                a = q * d, b = d, c = q, opText = kDivide;
            }
        }
        // Mostly the first operand, as the catalogue writes it; sometimes the second.
        const bool second = (op == '+' || op == '-') && rng_.Chance(30);
        const ll target = second ? b : a;
        const int index = static_cast<int>(rng_.Range(0, DigitCount(target) - 1));
        auto [hidden, digit] = HideDigit(target, index);
        const std::string text = (second ? S(a) + opText + hidden : hidden + opText + S(b)) + " = " + S(c);
        // Index 0 is the first digit of the number, which rules out 0 as an option.
        return DigitQuestion(diff, text, digit, index == 0);
    }

    // ---- blanks ----

    // One unknown number in a sum, difference, product or quotient: "{0} + 15 = 42".
    Question Blank(int diff, char op, ll lo, ll hi) {
        ll a = rng_.Range(lo, hi), b = rng_.Range(lo, hi);
        std::string text;
        ll ans = 0;
        std::vector<ll> c;
        // 0 hides the first number and 1 the second; the division case ignores it and always hides
        // the divisor.
        const int where = static_cast<int>(rng_.Range(0, 1));
        switch (op) {
            case '+':
                ans = where == 0 ? a : b;
                text = (where == 0 ? std::string("{0}") : S(a)) + kPlus + (where == 0 ? S(b) : std::string("{0}")) +
                       " = " + S(a + b);
                // The last candidate applies the shown operation once more instead of undoing it:
                // for {0} + 15 = 42 it is 57 while the answer is 27.
                c = {ans + 1, ans - 1, ans + 10, ans - 10, a + b + (where == 0 ? b : a)};
                break;
            case '-':
                // Swapping, and then raising a when both are equal, keeps the result at 1 or more.
                if (a < b) std::swap(a, b);
                if (a == b) ++a;
                ans = where == 0 ? a : b;
                text = (where == 0 ? std::string("{0}") : S(a)) + kMinus + (where == 0 ? S(b) : std::string("{0}")) +
                       " = " + S(a - b);
                c = {ans + 1, ans - 1, ans + 10, ans - 10, where == 0 ? a - b - b : a + (a - b)};
                break;
            case '*': {
                // Replaces the two numbers drawn above, because products of that size would be too
                // hard. With lo = 10 and hi = 60 the second factor runs from 2 to 15.
                a = rng_.Range(2, 12), b = rng_.Range(std::max<ll>(2, lo / 4), std::max<ll>(3, hi / 4));
                ans = where == 0 ? a : b;
                const ll other = where == 0 ? b : a;
                text = (where == 0 ? std::string("{0}") : S(a)) + kTimes + (where == 0 ? S(b) : std::string("{0}")) +
                       " = " + S(a * b);
                c = {ans + 1, ans - 1, ans + 2, a * b - other, ans + 10};
                break;
            }
            default: {
                // Here q is the hidden divisor and d the shown result: q = 4 and d = 6 give 24 ÷
                // {0} = 6 with the answer 4.
                const ll q = rng_.Range(2, 12), d = rng_.Range(2, std::max<ll>(3, hi / 5));
                ans = q;
                text = S(q * d) + kDivide + "{0} = " + S(d);
                c = {q + 1, q - 1, q + 2, q * d - d, q * 2};
                break;
            }
        }
        return Numeric(diff, text, ans, c);
    }

    // ---- negative numbers ----

    ll Signed(int digits) { return Digits(digits) * (rng_.Chance(50) ? -1 : 1); }

    Question NegAdd(int diff, int digits) {
        // The second operand has the same number of digits or one fewer, but at least one.
        ll a = Signed(digits), b = Signed(std::max(1, digits - static_cast<int>(rng_.Range(0, 1))));
        // Two positive numbers would make this an ordinary sum, so one is turned negative. NegSub
        // and NegMul keep the same rule.
        if (a > 0 && b > 0) b = -b;
        const ll s = a + b;
        // The first two candidates are the sign slips: the right size with the wrong sign, and the
        // sum taken as a difference. Negative options are allowed here.
        return Numeric(diff, S(a) + kPlus + P(b), s, {-s, a - b, s + 1, s - 1, s + 10, s - 10}, true);
    }
    Question NegSub(int diff, int digits) {
        ll a = Signed(digits), b = Signed(std::max(1, digits - static_cast<int>(rng_.Range(0, 1))));
        if (a > 0 && b > 0) b = -b;
        const ll d = a - b;
        return Numeric(diff, S(a) + kMinus + P(b), d, {-d, a + b, d + 1, d - 1, d + 10, d - 10}, true);
    }
    Question NegMul(int diff, int digits) {
        // The second factor stays a single digit from 2 to 9, whatever digits says, so that the
        // difficulty lies in the first factor and the signs.
        ll a = Signed(digits), b = rng_.Range(2, 9) * (rng_.Chance(60) ? -1 : 1);
        if (a > 0 && b > 0) a = -a;
        const ll p = a * b;
        return Numeric(diff, S(a) + kTimes + P(b), p, {-p, p + b, p - b, p + a, p - a, p + 10}, true);
    }
    Question NegDiv(int diff, int digits) {
        // The divisor gets one digit for two-digit dividends and two digits for longer ones.
        auto [q, b] = DivisionPair(digits, digits - 1 > 2 ? 2 : std::max(1, digits - 1));
        ll n = q * b;
        // Carries the signed quotient while q stays positive. The three cases below put a minus on
        // the dividend, the divisor or both, and only the last keeps the quotient positive.
        ll dq = q;
        const int signs = static_cast<int>(rng_.Range(0, 2));
        if (signs == 0) n = -n, dq = -q;  // -n ÷ b
        else if (signs == 1) b = -b, dq = -q;  // n ÷ (-b)
        else n = -n, b = -b;  // -n ÷ (-b)
        return Numeric(diff, S(n) + kDivide + P(b), dq, {-dq, dq + 1, dq - 1, dq + 10, dq - 10, dq * 10}, true);
    }

    // ---- powers and roots ----

    Question Square(int diff, ll lo, ll hi) {
        const ll b = rng_.Range(lo, hi), s = b * b;
        // Besides the neighbouring squares there is 2b, which comes from doubling instead of
        // squaring: 9² offers 18 next to 64 and 100.
        return Numeric(diff, S(b) + "²", s, {2 * b, (b + 1) * (b + 1), (b - 1) * (b - 1), s + 10, s - 10, s + b});
    }
    Question Cube(int diff) {
        // Stops at 6, whose cube is 216, because cubes grow out of mental reach quickly.
        const ll b = rng_.Range(2, 6), c = b * b * b;
        return Numeric(diff, S(b) + "³", c, {3 * b, b * b, (b + 1) * (b + 1) * (b + 1), c + b, c - b});
    }
    Question Root(int diff, ll lo, ll hi) {
        const ll r = rng_.Range(lo, hi), n = r * r;
        std::vector<ll> c{r + 1, r - 1, r + 2, r - 2, r + 10};
        // Halving instead of taking the root is believable only for small even numbers, such as 32
        // for √64. For √4 the half is the answer itself and is left out.
        if (n % 2 == 0 && n / 2 != r && n < 200) c.push_back(n / 2);
        return Numeric(diff, "√" + S(n), r, c);
    }

    // ---- decimals ----

    Question Decimal(int diff, int places, ll intLo, ll intHi) {
        // Works in whole units of the last decimal place, so no rounding occurs: with two places
        // 3.47 is held as 347. Only Dec turns the values back into text.
        const ll scale = Pow10(places);
        auto pick = [&] {
            ll v = rng_.Range(intLo * scale, (intHi + 1) * scale - 1);
            // NumberText drops trailing zeros, so a last digit of 0 would show fewer places than
            // the tag promises. It is replaced by 1 to 9, which also rules out a zero operand.
            if (v % 10 == 0) v += rng_.Range(1, 9);
            return v;
        };
        ll a = pick(), b = pick();
        const bool add = rng_.Chance(65);
        if (!add && a < b) std::swap(a, b);
        if (!add && a == b) a += 1;
        const ll r = add ? a + b : a - b;
        const ll carryless = add ? NoCarrySum(a, b) : NoBorrowDiff(a, b);
        // In these units 10 is an error in the second-last digit and scale is one whole. With one
        // decimal place the two are equal, and NumWrong drops the repeat.
        std::vector<ll> c{r + 1, r - 1, r + 10, r - 10, r + scale, r - scale};
        if (DigitCount(carryless) == DigitCount(r)) c.push_back(carryless);
        auto fmt = [places](ll v) { return Dec(v, places); };
        return Numeric(diff, Dec(a, places) + (add ? kPlus : kMinus) + Dec(b, places), r, c, false, fmt);
    }

    // ---- fractions ----

    Frac ProperFrac(ll dlo, ll dhi) {
        // Draws until numerator and denominator share no factor, so the denominator stays the one
        // drawn. Passing the same value twice fixes it; the lower bound has to be at least 2 for a
        // numerator to exist.
        for (;;) {
            const ll d = rng_.Range(dlo, dhi), n = rng_.Range(1, d - 1);
            if (std::gcd(n, d) == 1) return {n, d};
        }
    }

    Question FracValue(int diff) {
        // Each denominator has only the factors 2 and 5, so each value can be written as a finite
        // decimal.
        static const std::vector<ll> easy{2, 4, 5, 8, 10, 20}, mid{20, 25, 40, 50}, hard{100, 200, 250, 500, 1000};
        const auto& ds = diff == 1 ? easy : diff == 2 ? mid : hard;
        Frac f;
        ll d = 0, n = 0;
        for (;;) {
            d = rng_.Pick(ds);
            // Easy values may exceed one whole (5/4 = 1.25).
            n = rng_.Range(1, diff == 1 && d <= 10 ? 2 * d - 1 : d - 1);
            if (std::gcd(n, d) == 1) break;
        }
        f = Frac(n, d);
        const Frac asRead = Frac(n, Pow10(DigitCount(n)));  // 3/20 read as 0.3
        // The first two come from moving the decimal point one place either way, and the last
        // reads the denominator as a decimal. For 3/20 = 0.15 they are 1.5, 0.015 and 0.2.
        // FracQuestion removes any that match the answer or each other.
        std::vector<Frac> c{f * Frac(10), f / Frac(10), asRead, f + Frac(1, 10), f + Frac(1, 100),
                            Frac(d, Pow10(DigitCount(d)))};
        if (f.n * 10 > f.d) c.push_back(f - Frac(1, 10));
        auto fmt = [](Frac v) { return NumberText(v); };
        return FracQuestion(diff, FracText(Frac(n, d)) + " = {0}", f, c, fmt);
    }

    std::pair<Frac, Frac> FracPair(int diff) {
        if (diff == 1) {
            for (;;) {
                // Half of the time the second denominator equals the first or is its double, so
                // the common denominator can be seen at once. Otherwise it is drawn on its own
                // from 2 to 6.
                const ll b = rng_.Range(2, 6), d = rng_.Chance(50) ? b * rng_.Range(1, 2) : rng_.Range(2, 6);
                const Frac x = ProperFrac(b, b), y = ProperFrac(d, d);
                // The two must differ, or the difference would be zero and the quotient one. This
                // also ends pairs such as 2 and 2, where 1/2 is the only choice.
                if (!(x == y)) return {x, y};
            }
        }
        if (diff == 2) {
            for (;;) {
                Frac x = ProperFrac(2, 12), y = ProperFrac(2, 12);
                if (!(x == y)) return {x, y};
            }
        }
        // Denominators with many factors, so that the work is finding the common ones:
        // 7/24 + 7/120, 7/24 × 8/105.
        static const std::vector<ll> dens{12, 15, 18, 20, 24, 28, 30, 36, 40, 45, 48, 60, 72, 84, 90, 96, 105, 120, 144};
        for (;;) {
            const ll bd = rng_.Pick(dens), dd = rng_.Pick(dens);
            const Frac x = ProperFrac(bd, bd), y = ProperFrac(dd, dd);
            // The limit keeps the common denominator of a sum at 720 or less.
            if (x == y || std::lcm(bd, dd) > 720) continue;
            // Accepts only pairs that leave something to simplify: denominators that share a
            // factor above 2, or a numerator that cancels against the other denominator, as 7 does
            // in 7/24 × 8/105.
            if (std::gcd(bd, dd) > 2 || std::gcd(x.n, y.d) > 1 || std::gcd(y.n, x.d) > 1) return {x, y};
        }
    }

    Question FracOp(int diff, char op) {
        auto [x, y] = FracPair(diff);
        // The larger fraction goes first so that the answer is positive; FracQuestion filters its
        // candidates for this but not the answer.
        if (op == '-' && x < y) std::swap(x, y);
        if (op == '-' && x == y) x = x + Frac(1, x.d);
        Frac r;
        std::vector<Frac> c;
        std::string sym;
        switch (op) {
            case '+':
                r = x + y, sym = kPlus;
                // The classic slip adds tops and bottoms: for 1/2 + 1/3 it gives 2/5. Keeping the
                // larger denominator gives 2/3, while the right answer is 5/6.
                c = {Frac(x.n + y.n, x.d + y.d), Frac(x.n + y.n, std::max(x.d, y.d)), r + Frac(1, r.d), x * y};
                if (r.n > 1) c.push_back(r - Frac(1, r.d));
                break;
            case '-':
                r = x - y, sym = kMinus;
                c = {x + y, Frac(std::max<ll>(1, x.n - y.n), std::max(x.d, y.d)), r + Frac(1, r.d)};
                // Subtracting tops and bottoms is offered only when both differences are positive,
                // which also keeps the denominator from becoming zero.
                if (x.d != y.d && x.n > y.n && x.d > y.d) c.push_back(Frac(x.n - y.n, x.d - y.d));
                if (r.n > 1) c.push_back(r - Frac(1, r.d));
                break;
            case '*':
                r = x * y, sym = kTimes;
                // Begins with the result of dividing instead, followed by mixed-up sums and
                // products and the right answer upside down.
                c = {x / y, Frac(x.n * y.n, x.d + y.d), Frac(x.n + y.n, x.d * y.d), Frac(r.d, r.n), r + Frac(1, r.d)};
                break;
            default:
                r = x / y, sym = kDivide;
                // The second candidate inverts the wrong fraction: for 1/2 ÷ 3/4 it gives 3/2
                // instead of 2/3.
                c = {x * y, y / x, Frac(x.n * y.n, x.d * y.n), r + Frac(1, r.d), Frac(x.n * y.d + 1, x.d * y.n)};
        }
        return FracQuestion(diff, FracText(x) + sym + FracText(y), r, c);
    }

    // ---- comparisons and operator symbols ----

    Question Relation(int diff, const std::string& left, const std::string& right, int sign) {
        // sign follows the usual comparison convention: below zero for left < right, zero for
        // equal, above zero for left > right.
        const std::string ans = sign < 0 ? "<" : sign > 0 ? ">" : "=";
        std::vector<std::string> others;
        for (const char* s : {"<", ">", "="})
            if (ans != s) others.push_back(s);
        rng_.Shuffle(others);
        // Each relation question offers the three symbols; the fourth button stays hidden.
        return Build(diff, left + " " + kBox + " " + right, ans, others);
    }

    Question CompareInt(int diff) {
        // Equality would seldom come up by chance, so a quarter of the questions are built equal.
        // The unequal branch may still hit it too.
        const bool equal = rng_.Chance(25);
        if (diff == 1) {
            ll a = rng_.Range(1, 99), b = equal ? a : rng_.Range(std::max<ll>(1, a - 15), a + 15);
            return Relation(diff, S(a), S(b), (a > b) - (a < b));
        }
        if (diff == 2) {
            const ll a = rng_.Range(5, 60), b = rng_.Range(2, 40);
            // Subtracts only when a is larger, so the left side never falls below 1.
            const bool sub = rng_.Chance(30) && a > b;
            const ll v = sub ? a - b : a + b;
            // A right side within 3 of the left one makes the player do the sum instead of judging
            // by size.
            ll cc = equal ? v : v + rng_.Range(-3, 3);
            if (cc < 0) cc = v + 1;
            return Relation(diff, S(a) + (sub ? kMinus : kPlus) + S(b), S(cc), (v > cc) - (v < cc));
        }
        const ll a = rng_.Range(5, 40), b = rng_.Range(5, 40);
        const ll lv = a + b;
        const ll d = rng_.Range(2, 30);
        // c is built from the left total so that c - d lands within 4 of it. For 12 + 9 with d = 5
        // and a draw of -2, c is 24 and the right side 19, so the answer is ">".
        ll c = equal ? lv + d : lv + d + rng_.Range(-4, 4);
        if (c - d < 0) c = d;
        const ll rv = c - d;
        return Relation(diff, S(a) + kPlus + S(b), S(c) + kMinus + S(d), (lv > rv) - (lv < rv));
    }

    Question CompareFrac(int diff) {
        const bool equal = rng_.Chance(25);
        // Frac has no operator>, so both directions are written with <.
        auto sign = [](Frac x, Frac y) { return (y < x) - (x < y); };
        if (diff == 1) {
            Frac x = ProperFrac(2, 9), y = equal ? x : ProperFrac(2, 9);
            // Fractions in lowest terms with denominators from 10 to 12 cannot equal one with a
            // denominator from 2 to 9, so one new draw is enough.
            if (!equal && x == y) y = ProperFrac(10, 12);
            if (equal) {
                const ll k = rng_.Range(2, 3);
                // The expanded fraction is written by hand because a Frac would reduce it at once:
                // 3/4 appears against 6/8 or 9/12.
                return Relation(diff, FracText(x), S(x.n * k) + "/" + S(x.d * k), 0);
            }
            return Relation(diff, FracText(x), FracText(y), sign(x, y));
        }
        if (diff == 2) {
            const Frac x = ProperFrac(2, 6), y = ProperFrac(2, 6);
            const Frac s = x + y;
            // The right side misses the sum by a whole or half unit of its denominator: against
            // 1/2 + 1/3 = 5/6 it can be 1, 2/3, 11/12 or 3/4.
            Frac z = equal ? s : s + Frac(rng_.Chance(50) ? 1 : -1, s.d * rng_.Range(1, 2));
            // A subtracted unit can leave nothing, as with 1/6 + 1/3 = 1/2 less 1/2; the right
            // side then becomes 1 instead.
            if (z.n <= 0) z = s + Frac(1, s.d);
            return Relation(diff, FracText(x) + kPlus + FracText(y), FracText(z), sign(s, z));
        }
        Frac x, y, u, v;
        for (;;) {
            x = ProperFrac(2, 10), y = ProperFrac(2, 10), v = ProperFrac(2, 10);
            // Equal sides are built, unequal ones drawn; both keep denominators readable.
            u = equal ? x + y + v : ProperFrac(2, 10) + Frac(rng_.Range(0, 1));
            // The right side u - v must stay positive, and a denominator above 30 would be
            // tiresome to read. When equal is set, u is x + y + v, so taking v away gives the left
            // side again.
            if (u.d <= 30 && v < u) break;
        }
        const Frac l = x + y;
        const Frac rv = u - v;
        return Relation(diff, FracText(x) + kPlus + FracText(y), FracText(u) + kMinus + FracText(v), sign(l, rv));
    }

    static const std::vector<std::string>& OpSymbols() {
        static const std::vector<std::string> ops{"+", "-", "×", "÷"};
        return ops;
    }
    // Applies an operator, false when the result is not a whole number.
    static bool Apply(int op, Frac a, Frac b, Frac& out) {
        // Operators are numbered as in OpSymbols. Only division by zero returns false; a
        // fractional result is stored in out, and the callers test it with IsInt.
        switch (op) {
            case 0: out = a + b; return true;
            case 1: out = a - b; return true;
            case 2: out = a * b; return true;
            default:
                if (b.n == 0) return false;
                out = a / b;
                return true;
        }
    }
    static bool High(int op) { return op >= 2; }
    // a op1 b op2 c with the usual precedence, or a op1 (b op2 c) when grouped.
    static bool Eval3(ll a, int op1, ll b, int op2, ll c, bool grouped, Frac& out) {
        // The right pair goes first when it is grouped or binds tighter, as in 20 - 3 × 4 = 8.
        // Otherwise it runs from left to right, and a fraction in between is fine: 5 ÷ 2 × 4 is
        // 10.
        Frac t;
        if (grouped || (High(op2) && !High(op1))) {
            if (!Apply(op2, Frac(b), Frac(c), t)) return false;
            return Apply(op1, Frac(a), t, out);
        }
        if (!Apply(op1, Frac(a), Frac(b), t)) return false;
        return Apply(op2, t, Frac(c), out);
    }

    Question SymbolOps(int diff) {
        const auto& ops = OpSymbols();
        if (diff == 1) {
            for (;;) {
                const int op = static_cast<int>(rng_.Range(0, 3));
                ll a = rng_.Range(2, 40), b = rng_.Range(2, 30);
                // Makes the first number a multiple of the second, since a random pair would
                // rarely divide evenly.
                if (op == 3) a = b * rng_.Range(2, 9);
                if (op == 1 && a <= b) std::swap(a, b);
                Frac r;
                Apply(op, Frac(a), Frac(b), r);
                if (!r.IsInt() || r.n < 0) continue;
                // Counts all operators that reach the result, the chosen one included. 2 □ 2 = 4
                // fits both + and ×, so such a draw is thrown away.
                int matches = 0;
                for (int o = 0; o < 4; ++o) {
                    Frac t;
                    if (Apply(o, Frac(a), Frac(b), t) && t == r) ++matches;
                }
                if (matches != 1) continue;
                std::vector<std::string> wrong;
                for (int o = 0; o < 4; ++o)
                    if (o != op) wrong.push_back(ops[static_cast<std::size_t>(o)]);
                return Build(diff, S(a) + " " + kBox + " " + S(b) + " = " + S(r.n), ops[static_cast<std::size_t>(op)],
                             wrong);
            }
        }
        const bool grouped = diff == 3;
        for (;;) {
            const int op1 = static_cast<int>(rng_.Range(0, 3)), op2 = static_cast<int>(rng_.Range(0, 3));
            ll a = grouped ? rng_.Range(20, 400) : rng_.Range(5, 40);
            ll b = grouped ? rng_.Range(5, 150) : rng_.Range(2, 30);
            ll c = grouped ? rng_.Range(2, 12) : rng_.Range(2, 20);
            // Only b ÷ c is made to come out even here; any other fractional result is rejected
            // just below by drawing again.
            if (op2 == 3) b = c * rng_.Range(2, grouped ? 30 : 9);
            Frac r;
            if (!Eval3(a, op1, b, op2, c, grouped, r) || !r.IsInt() || r.n < 0) continue;
            // The three wrong pairs must miss the result.
            std::vector<std::pair<int, int>> wrongPairs;
            // All fifteen other operator pairs are tested, not just the three that will be shown,
            // so the question has a single solution. One match discards the whole draw.
            bool ambiguous = false;
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y) {
                    if (x == op1 && y == op2) continue;
                    Frac t;
                    if (Eval3(a, x, b, y, c, grouped, t) && t == r) ambiguous = true;
                    wrongPairs.emplace_back(x, y);
                }
            if (!ambiguous) {
                rng_.Shuffle(wrongPairs);
                // Prefer pairs that share one operator with the answer: they look closest.
                std::stable_sort(wrongPairs.begin(), wrongPairs.end(), [&](auto& p, auto& q) {
                    // Counts how many of the two operators agree with the answer. Six of the
                    // fifteen pairs share exactly one, so the three taken below all do. The sort
                    // is stable and thus keeps the shuffled order within each group.
                    return ((p.first == op1) + (p.second == op2)) > ((q.first == op1) + (q.second == op2));
                });
                // Each option joins the symbols of the two boxes with "|", the left box first, in
                // the same form as the right answer.
                std::vector<std::string> wrong;
                for (std::size_t i = 0; i < 3; ++i)
                    wrong.push_back(ops[static_cast<std::size_t>(wrongPairs[i].first)] + "|" +
                                    ops[static_cast<std::size_t>(wrongPairs[i].second)]);
                const std::string text = grouped ? S(a) + " " + kBox + " (" + S(b) + " " + kBox + " " + S(c) + ") = " + S(r.n)
                                                 : S(a) + " " + kBox + " " + S(b) + " " + kBox + " " + S(c) + " = " + S(r.n);
                return Build(diff, text,
                             ops[static_cast<std::size_t>(op1)] + "|" + ops[static_cast<std::size_t>(op2)], wrong);
            }
        }
    }

    // ---- mixed operations ----

    // value, the value read strictly from left to right (the classic slip), text
    struct Mixed {
        Frac value, slip;
        std::string text;
    };

    Mixed MixedForm(int diff) {
        Rng& r = rng_;
        // Six values are drawn at each difficulty. Where two of them share a case, that form comes
        // up twice as often as the others.
        const int form = static_cast<int>(r.Range(0, 5));
        if (diff == 1) {
            switch (form) {
                case 0: {  // a × b - (c ÷ d)
                    // c is a multiple of d, so the bracket is whole: 6 × 7 - (8 ÷ 4) is 40. The
                    // slip is (42 - 8) ÷ 4 = 8.5.
                    const ll a = r.Range(2, 9), b = r.Range(2, 9), d = r.Range(2, 5), c = d * r.Range(1, 6);
                    return {Frac(a * b) - Frac(c / d), Frac(a * b - c) / Frac(d),
                            S(a) + kTimes + S(b) + kMinus + "(" + S(c) + kDivide + S(d) + ")"};
                }
                case 1: {  // a + b × c
                    const ll a = r.Range(2, 20), b = r.Range(2, 9), c = r.Range(2, 9);
                    return {Frac(a + b * c), Frac((a + b) * c), S(a) + kPlus + S(b) + kTimes + S(c)};
                }
                case 2: {  // (a + b) × c
                    // The slip here is to overlook the brackets, not to calculate from left to
                    // right.
                    const ll a = r.Range(2, 12), b = r.Range(2, 12), c = r.Range(2, 6);
                    return {Frac((a + b) * c), Frac(a + b * c), "(" + S(a) + kPlus + S(b) + ")" + kTimes + S(c)};
                }
                case 3: {  // a × b + c × d
                    const ll a = r.Range(2, 9), b = r.Range(2, 9), c = r.Range(2, 9), d = r.Range(2, 9);
                    return {Frac(a * b + c * d), Frac((a * b + c) * d),
                            S(a) + kTimes + S(b) + kPlus + S(c) + kTimes + S(d)};
                }
                case 4: {  // a ÷ b + c
                    const ll b = r.Range(2, 9), a = b * r.Range(2, 9), c = r.Range(2, 20);
                    return {Frac(a / b + c), Frac(a) / Frac(b + c), S(a) + kDivide + S(b) + kPlus + S(c)};
                }
                default: {  // a - b × c
                    // a is built above b × c, so the result is at least 1.
                    const ll b = r.Range(2, 6), c = r.Range(2, 6), a = b * c + r.Range(1, 30);
                    return {Frac(a - b * c), Frac((a - b) * c), S(a) + kMinus + S(b) + kTimes + S(c)};
                }
            }
        }
        if (diff == 2) {
            switch (form) {
                case 0: case 1: {  // √n + a²  or  a² - √n
                    // The root is taken of s², so it is always whole. The slip reads a² as 2a.
                    const ll s = r.Range(2, 12), a = r.Range(2, 9);
                    if (form == 0) return {Frac(s + a * a), Frac(s + 2 * a), "√" + S(s * s) + kPlus + S(a) + "²"};
                    // The lower bound keeps both aa² - s and the slip 2aa - s positive: with s =
                    // 12 the smallest aa is 7, which gives 37 and 2.
                    const ll aa = r.Range(std::max<ll>(3, s / 2 + 1), 12);
                    return {Frac(aa * aa - s), Frac(2 * aa - s > 0 ? 2 * aa - s : aa * aa + s),
                            S(aa) + "²" + kMinus + "√" + S(s * s)};
                }
                case 2: {  // (a + b)² - c
                    // Small squares can fall below c, as in (1 + 1)² - 20; MixedOps throws such
                    // forms away and draws again.
                    const ll a = r.Range(1, 6), b = r.Range(1, 6), c = r.Range(1, 20);
                    return {Frac((a + b) * (a + b) - c), Frac(a * a + b * b - c),
                            "(" + S(a) + kPlus + S(b) + ")²" + kMinus + S(c)};
                }
                case 3: {  // √n × (a + b)
                    const ll s = r.Range(2, 9), a = r.Range(1, 9), b = r.Range(1, 9);
                    return {Frac(s * (a + b)), Frac(s * a + b), "√" + S(s * s) + kTimes + "(" + S(a) + kPlus + S(b) + ")"};
                }
                case 4: {  // a × b² - c
                    // The slip squares the whole product a × b instead of b alone.
                    const ll a = r.Range(2, 5), b = r.Range(2, 6), c = r.Range(1, 20);
                    return {Frac(a * b * b - c), Frac(a * b * a * b - c), S(a) + kTimes + S(b) + "²" + kMinus + S(c)};
                }
                default: {  // (a² + b) ÷ c
                    const ll c = r.Range(2, 6);
                    ll a = r.Range(2, 9), b = 0;
                    // Tops a² up to a multiple of c: for a = 5 and c = 4 the remainder is 1, so b
                    // is 3, 7, 11 or 15 and the division is exact.
                    b = c - (a * a) % c + c * r.Range(0, 3);
                    return {Frac((a * a + b) / c), Frac(a * a + b / c),
                            "(" + S(a) + "²" + kPlus + S(b) + ")" + kDivide + S(c)};
                }
            }
        }
        switch (form) {
            case 0: case 1: {  // 0.5 × a + 1/3 × b
                // An even a and a b divisible by 3 make both products whole, so the integer
                // divisions below lose nothing.
                const ll a = 2 * r.Range(2, 12), b = 3 * r.Range(1, 9);
                return {Frac(a / 2 + b / 3), (Frac(a, 2) + Frac(1, 3)) * Frac(b),
                        "0.5" + kTimes + S(a) + kPlus + "1/3" + kTimes + S(b)};
            }
            case 2: {  // (a.5 + b.5) × c
                const ll a = r.Range(1, 9), b = r.Range(1, 9), c = r.Range(2, 6);
                // The two halves add up to one whole, so the bracket is a + b + 1: 2.5 + 3.5 is 6.
                return {Frac((a + b + 1) * c), Frac(a * 10 + 5, 10) + Frac(b * 10 + 5, 10) * Frac(c),
                        "(" + S(a) + ".5" + kPlus + S(b) + ".5)" + kTimes + S(c)};
            }
            case 3: {  // 1/4 × a - 0.2 × b
                const ll a = 4 * r.Range(3, 12), b = 5 * r.Range(1, 5);
                Frac v = Frac(a, 4) - Frac(b, 5);
                // a / 4 can be as low as 3 while b / 5 reaches 5. A negative difference is turned
                // into a sum, in the text as well as in the value.
                if (v.n < 0) return {Frac(a, 4) + Frac(b, 5), (Frac(a, 4) + Frac(2, 10)) * Frac(b),
                                     "1/4" + kTimes + S(a) + kPlus + "0.2" + kTimes + S(b)};
                return {v, (Frac(a, 4) - Frac(2, 10)) * Frac(b), "1/4" + kTimes + S(a) + kMinus + "0.2" + kTimes + S(b)};
            }
            case 4: {  // a² × 0.1 + √n
                // The first part may keep one decimal: 7² × 0.1 is 4.9, so answers at this level
                // need not be whole.
                const ll aa = r.Range(2, 12), s = r.Range(2, 12);
                return {Frac(aa * aa, 10) + Frac(s), Frac(aa * aa) * (Frac(1, 10) + Frac(s)),
                        S(aa) + "²" + kTimes + "0.1" + kPlus + "√" + S(s * s)};
            }
            default: {  // (2/3 × a - b) ÷ c
                const ll c = r.Range(2, 5), a = 3 * r.Range(2, 10);
                const ll t = 2 * a / 3;
                // b gets the same remainder as t, so t - b divides evenly by c. For t = 14 and c =
                // 4, b is 2, 6 or 10 and the answer 3, 2 or 1.
                ll b = (t % c) + c * r.Range(0, std::max<ll>(0, t / c - 1));
                // Avoids writing "- 0" where it can: taking away c itself keeps the division
                // exact, but only when something is left over.
                if (b == 0) b = c < t ? c : 0;
                return {Frac(t - b, c), Frac(t) - Frac(b, c), "(2/3" + kTimes + S(a) + kMinus + S(b) + ")" + kDivide + S(c)};
            }
        }
    }

    Question MixedOps(int diff) {
        for (;;) {
            Mixed m = MixedForm(diff);
            if (m.value.n < 0) continue;
            std::vector<Frac> c{m.value + Frac(1), m.value + Frac(10)};
            // Reading strictly from left to right is the classic slip, unless it lands far away.
            const bool near = m.slip < m.value * Frac(4) + Frac(10);
            // A fractional slip is left out when the answer is whole, since it would stand out:
            // 8.5 is not offered beside 40.
            if ((m.slip.IsInt() || !m.value.IsInt()) && near) c.push_back(m.slip);
            // This and the next test leave at least 1 after the subtraction, so FracQuestion does
            // not have to drop the candidate.
            if (m.value.n >= m.value.d * 2) c.push_back(m.value - Frac(1));
            if (m.value.n >= m.value.d * 11) c.push_back(m.value - Frac(10));
            // For a fractional answer the decimals are simply cut off, so 4.9 offers 4. A whole
            // answer gets a near miss instead.
            if (!m.value.IsInt()) c.push_back(Frac(m.value.n / m.value.d));
            else c.push_back(m.value + Frac(2));
            auto fmt = [](Frac v) { return NumberText(v); };
            if (m.value.n == 0) c.push_back(Frac(1));
            return FracQuestion(diff, m.text, m.value, c, fmt);
        }
    }

    // ---- sequences ----

    Question SequenceQuestion(int diff) {
        std::vector<ll> t;
        std::vector<ll> c;
        // Five terms are shown at the easiest level and six above it; the unknown is the term
        // after them.
        const int n = diff == 1 ? 5 : 6;
        const int form = static_cast<int>(rng_.Range(0, 2));
        if (diff == 1) {
            const ll step = rng_.Range(2, 9) * (rng_.Chance(25) ? -1 : 1);
            ll start = rng_.Range(1, 30);
            // Lifts the start of a falling sequence so that the unknown term equals the number
            // drawn: 10 with step -4 becomes 30, 26, 22, 18, 14 and then 10.
            if (step < 0) start += -step * n;
            for (int i = 0; i < n; ++i) t.push_back(start + step * i);
            const ll next = start + step * n;
            c = {next + 1, next - 1, next + step, next - step / 2, next + 2};
            return SequenceText(diff, t, next, c);
        }
        if (diff == 2) {
            if (form == 0) {  // alternating steps: 22, 21, 23, 22, 24, 23, ...
                // The upward step is always the larger one, so each pair of steps gains and the
                // sequence stays positive.
                const ll up = rng_.Range(2, 9), down = rng_.Range(1, up - 1);
                const bool firstDown = rng_.Chance(50);
                const ll d[2] = {firstDown ? -down : up, firstDown ? up : -down};
                ll v = rng_.Range(10, 40);
                for (int i = 0; i < n; ++i) {
                    t.push_back(v);
                    v += d[i % 2];
                }
                const ll next = v;
                const ll wrongStep = t.back() + d[(n + 1) % 2];
                c = {wrongStep, next + 1, next - 1, next + up, next - down};
                return SequenceText(diff, t, next, c);
            }
            if (form == 1) {  // geometric
                const ll r = rng_.Range(2, 3), start = rng_.Range(1, r == 2 ? 6 : 3);
                ll v = start;
                // v is multiplied once more after the last term is stored, so it leaves the loop
                // as the answer. The loops below use the same trick.
                for (int i = 0; i < n; ++i) t.push_back(v), v *= r;
                // The last candidate repeats the last difference as if the sequence were
                // arithmetic: 1, 2, 4, 8, 16, 32 offers 48 instead of 64.
                c = {v + t.back(), v - t.back() / 2, v / r * (r + 1), v + r, t.back() + (t.back() - t[t.size() - 2])};
                return SequenceText(diff, t, v, c);
            }
            // arithmetic with a larger step
            const ll step = rng_.Range(11, 25) * (rng_.Chance(30) ? -1 : 1);
            // A falling sequence is lifted by six steps, which makes the unknown term the drawn
            // number from 5 to 60.
            ll start = rng_.Range(5, 60) + (step < 0 ? -step * n : 0);
            for (int i = 0; i < n; ++i) t.push_back(start + step * i);
            const ll next = start + step * n;
            c = {next + 1, next - 1, next + 10, next - 10, next + step};
            return SequenceText(diff, t, next, c);
        }
        if (form == 0) {  // growing differences
            // The step itself grows by k. From v = 3, d = 2 and k = 3 come 3, 5, 10, 18, 29, 43
            // and then 60. Repeating the last step of 14 gives the wrong 57.
            ll v = rng_.Range(1, 20), d = rng_.Range(1, 5);
            const ll k = rng_.Range(1, 4);
            for (int i = 0; i < n; ++i) t.push_back(v), v += d, d += k;
            const ll next = v;
            c = {next - k, next + k, next + 1, next - 1, t.back() + (t.back() - t[t.size() - 2])};
            return SequenceText(diff, t, next, c);
        }
        if (form == 1) {  // a(n) = p·a(n-1) + a(n-2): 0, 1, 2, 5, 12, 29 or Fibonacci-like
            const ll p = rng_.Range(1, 2);
            // a and b hold two neighbouring terms. Each round stores a and moves the pair on by
            // one, so a is the answer after the loop.
            ll a = rng_.Range(0, 3), b = a + rng_.Range(1, 3);
            for (int i = 0; i < n; ++i) {
                t.push_back(a);
                const ll next = p * b + a;
                a = b;
                b = next;
            }
            const ll next = a;
            c = {next + 1, next - 1, t.back() * 2, t.back() + (t.back() - t[t.size() - 2]), next + t[t.size() - 3]};
            return SequenceText(diff, t, next, c);
        }
        // squares with an offset
        const ll off = rng_.Range(-1, 5), first = rng_.Range(1, 4);
        for (int i = 0; i < n; ++i) t.push_back((first + i) * (first + i) + off);
        // n is added to the first base to reach the unknown term: with first = 2 and off = 1 the
        // terms are 5 to 50 and the answer is 8² + 1 = 65.
        const ll m = first + n, next = m * m + off;
        c = {next + 1, next - 1, next - 2 * m + 1 + 2, t.back() + (t.back() - t[t.size() - 2]), next + m};
        return SequenceText(diff, t, next, c);
    }

    Question SequenceText(int diff, const std::vector<ll>& terms, ll next, std::vector<ll> cands) {
        std::string line;
        for (ll v : terms) line += S(v) + ", ";
        line += "{0}";
        // Negative wrong answers are allowed only if a shown term is negative.
        return Numeric(diff, texts_.Prompt("sequence", lang_) + "\n" + line, next, std::move(cands),
                       std::any_of(terms.begin(), terms.end(), [](ll v) { return v < 0; }));
    }

    // ---- equations ----

    static std::string Coef(ll a, const std::string& var) {
        // A coefficient of 1 or -1 is written without its digit: x and -x.
        if (a == 1) return var;
        if (a == -1) return "-" + var;
        return S(a) + var;
    }
    // The sign of the number becomes the operator, so -5 is written " - 5" and no bracket is
    // needed.
    static std::string Term(ll v) { return v < 0 ? kMinus + S(-v) : kPlus + S(v); }

    // Chooses the solution first and computes the other side of the equation from it, so x is a
    // whole number and no equation has to be solved here.
    Question Equation(int diff) {
        const int form = static_cast<int>(rng_.Range(0, 3));
        if (diff == 1) {
            const ll x = rng_.Range(1, 20), a = rng_.Range(2, 15);
            switch (form) {
                // x + 2a comes from adding a to the right side where it should be taken away.
                case 0: return Solve(diff, "x + " + S(a) + " = " + S(x + a), x, {x + 2 * a, x + 1, x - 1, x + a});
                case 1: return Solve(diff, "x - " + S(a) + " = " + S(x), x + a, {x, x + a + 1, x + a - 1, x - a});
                case 2: {
                    const ll k = rng_.Range(2, 9);
                    return Solve(diff, S(k) + "x = " + S(k * x), x, {k * x - k, x + 1, x - 1, x + 2});
                }
                default: return Solve(diff, S(a) + " + x = " + S(x + a), x, {x + 2 * a, x + 1, x - 1, x + 10});
            }
        }
        if (diff == 2) {
            const ll x = rng_.Range(1, 15);
            switch (form) {
                case 0: case 1: {  // ax + b = c
                    const ll a = rng_.Range(2, 9), b = rng_.Range(1, 20) * (rng_.Chance(30) ? -1 : 1);
                    const ll c = a * x + b;
                    // The first candidate stops before the last division. The second takes b to
                    // the other side with the wrong sign and is used only if it comes out whole.
                    return Solve(diff, Coef(a, "x") + Term(b) + " = " + S(c), x,
                                 {c - b, (c + b) % a == 0 ? (c + b) / a : x + 2, x + 1, x - 1});
                }
                case 2: {  // a(x - b) - c = d
                    // b stays below x where x allows it, so the bracket is not negative. Since d +
                    // c is a(x - b), dividing it by a is exact and gives x - b, the answer of
                    // someone who forgets to add b.
                    const ll a = rng_.Range(2, 5), b = rng_.Range(1, std::max<ll>(1, x - 1)), c = rng_.Range(1, 9);
                    const ll d = a * (x - b) - c;
                    return Solve(diff, S(a) + "(x - " + S(b) + ")" + kMinus + S(c) + " = " + S(d), x,
                                 {x + 1, x - 1, (d + c) / a, x + b, (d + c) / a - b});
                }
                default: {  // (x + a) ÷ b = c
                    // a is at most b × c - 1, so the solution is at least 1.
                    const ll b = rng_.Range(2, 6), c = rng_.Range(2, 9), a = rng_.Range(1, b * c - 1);
                    const ll xx = b * c - a;
                    return Solve(diff, "(x + " + S(a) + ")" + kDivide + S(b) + " = " + S(c), xx,
                                 {b * c + a, c - a > 0 ? c - a : xx + 2, xx + 1, xx - 1});
                }
            }
        }
        if (form <= 1) {  // ax + b = cx + d
            // a is larger than c, so x keeps a positive factor. With x = 4, a = 5, c = 2 and b =
            // -3, d is 9 and the text reads 5x - 3 = 2x + 9.
            const ll x = rng_.Range(1, 12), c = rng_.Range(1, 5), a = c + rng_.Range(1, 5);
            const ll b = rng_.Range(-15, 15), d = (a - c) * x + b;
            // Starts the whole question over, because Term would write a zero as " + 0".
            if (b == 0) return Equation(diff);
            const std::string text = Coef(a, "x") + Term(b) + " = " + Coef(c, "x") + Term(d);
            // The third candidate adds the two coefficients instead of subtracting them. It needs
            // a whole result: 12 / 7 in the example is not one, so x + 2 takes its place.
            return Solve(diff, text, x, {x + 1, x - 1, (d - b) % (a + c) == 0 ? (d - b) / (a + c) : x + 2, d - b});
        }
        // evaluate an expression in two variables: x = 3, y = 2 → 4x - 3y + 10
        const ll x = rng_.Range(1, 9), y = rng_.Range(1, 9), a = rng_.Range(2, 6), b = rng_.Range(2, 6),
                 k = rng_.Range(1, 20);
        const bool minus = rng_.Chance(50);
        const ll v = a * x + (minus ? -b * y : b * y) + k;
        const std::string text = "x = " + S(x) + ", y = " + S(y) + "\n" + Coef(a, "x") + (minus ? kMinus : kPlus) +
                                 Coef(b, "y") + kPlus + S(k) + " = {0}";
        // Confuses the two variables. For x = 3, y = 2 and 4x - 3y + 10 the answer is 16 and this
        // gives 9; the sign slip on the next line gives 28.
        const ll swapped = a * y + (minus ? -b * x : b * x) + k;
        const ll signSlip = a * x + (minus ? b * y : -b * y) + k;
        return Numeric(diff, text, v, {swapped, signSlip, v + 1, v - 1, v - k}, true);
    }

    Question Solve(int diff, const std::string& equation, ll x, std::vector<ll> cands) {
        return Numeric(diff, equation + "\nx = {0}", x, std::move(cands), false);
    }

    // ---- units, word problems, geometry ----

    struct UnitPair {
        const char* from;
        const char* to;
        ll factor;
    };

    Question UnitConversion(int diff) {
        static const std::vector<UnitPair> pairs{
            {"h", "min", 60}, {"min", "s", 60}, {"d", "h", 24}, {"wk", "d", 7}, {"yr", "mo", 12},
            {"km", "m", 1000}, {"m", "cm", 100}, {"cm", "mm", 10}, {"kg", "g", 1000}, {"l", "ml", 1000}};
        const UnitPair& p = rng_.Pick(pairs);
        const bool down = rng_.Chance(60);  // to the smaller unit
        // Large factors get amounts up to 9 only, to keep the numbers short.
        const ll a = rng_.Range(2, p.factor >= 100 ? 9 : 12);
        const std::string big = texts_.Unit(p.from, lang_), small = texts_.Unit(p.to, lang_);
        // Slips stay within the kind of unit: 60 for 24 with times, 100 for 1000 with metric ones.
        const bool metric = p.factor == 10 || p.factor == 100 || p.factor == 1000;
        const std::vector<ll> neighbours = metric ? std::vector<ll>{10, 100, 1000} : std::vector<ll>{60, 24, 12, 7, 10};
        if (down) {
            // The first two are one unit too many or too few. The third adds the factor instead of
            // multiplying by it.
            std::vector<ll> c{a * p.factor + p.factor, a * p.factor - p.factor, a + p.factor};
            for (ll f : neighbours)
                if (f != p.factor) c.push_back(a * f);
            return Numeric(diff, S(a) + " " + big + " = {0} " + small, a * p.factor, c);
        }
        std::vector<ll> c{a + 1, a - 1, a * 10, a + 2};
        // A zero lost on the way: 3 h is 180 min, which offers 18. For a factor of 10 this would
        // be the answer itself.
        if (a * p.factor % 10 == 0 && p.factor != 10) c.push_back(a * p.factor / 10);
        return Numeric(diff, S(a * p.factor) + " " + small + " = {0} " + big, a, c);
    }

    static std::string Fill(std::string text, const std::map<char, ll>& slots) {
        // The inserted text is only a number and can never contain a slot, so the inner loop ends.
        // Slots that the text does not use are ignored, which lets Word pass all three every time.
        for (auto& [k, v] : slots) {
            const std::string key = std::string("{") + k + "}";
            for (std::size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos))
                text.replace(pos, key.size(), S(v));
        }
        return text;
    }

    // Each branch fixes the letters a, b and c that the template text shows, together with the
    // answer and its slips. A branch must match the wording of its template, since nothing here
    // compares them. Letters left at 0 belong to templates that need fewer numbers.
    Question Word(const std::string& id) {
        Rng& r = rng_;
        ll a = 0, b = 0, c = 0, ans = 0;
        std::vector<ll> cands;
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
            const ll q = r.Range(3, 12);
            // a is the product of divisor and quotient, so the division leaves no remainder.
            a = b * q, ans = q, cands = {a - b, q + 1, q - 1, q + 2, b};
        } else if (id == "legs") {
            a = r.Range(2, 15), ans = 4 * a, cands = {2 * a, ans + 4, ans - 4, 3 * a, a + 4};
        } else if (id == "age") {
            a = r.Range(3, 15), b = r.Range(2, 10), ans = a + b, cands = {a - b, ans + 1, ans - 1, a * 2};
        } else if (id == "change") {
            static const std::vector<ll> bills{20, 50, 100};
            for (;;) {
                a = r.Range(2, 6), b = r.Range(2, 9), c = r.Pick(bills);
                // Redraws until at least 2 is left. The product is at most 54, so the largest
                // value in the list always fits.
                if (c > a * b + 1) break;
            }
            ans = c - a * b, cands = {a * b, ans + b, ans - b, ans + 10, c - a - b};
        } else if (id == "bags") {
            b = r.Range(3, 10);
            const ll t = r.Range(4, 15);
            // t is the quotient before the last step, and c stays below it, so the answer is at
            // least 1. Offering t catches those who forget that step.
            c = r.Range(2, t - 1), a = b * t, ans = t - c, cands = {t, t + c, ans + 1, ans - 1, c};
        } else if (id == "train") {
            // a is a multiple of ten, so a / 2 is exact. With a = 60 and b = 2 the answer is 120 +
            // 30 = 150.
            a = 10 * r.Range(4, 12), b = r.Range(2, 5), ans = a * b + a / 2;
            cands = {a * b, a * (b + 1), a * b + 30, ans + 10, ans - 10};
        } else if (id == "fence") {
            a = r.Range(5, 30), b = r.Range(3, a), ans = 2 * (a + b), cands = {a * b, a + b, 2 * a + b, ans + 2};
        } else if (id == "weeks") {
            a = r.Range(5, 50), b = r.Range(2, 10);
            const ll w = r.Range(2, 12);
            // The last slip divides c by b without first taking a away; it is offered only if it
            // comes out whole.
            c = a + b * w, ans = w, cands = {w + 1, w - 1, w + 2, c % b == 0 ? c / b : w + 3};
        } else if (id == "pizza") {
            static const std::vector<ll> slices{4, 6, 8, 10, 12};
            for (;;) {
                a = r.Range(2, 8), b = r.Range(2, 6), c = r.Pick(slices);
                // The shares must come out even, with at least 2 each: b = 3, c = 8 and a = 4 pass
                // with 6.
                if (b * c % a == 0 && b * c / a >= 2) break;
            }
            ans = b * c / a, cands = {b * c, ans + 1, ans - 1, ans + b, c};
        } else if (id == "school") {
            a = r.Range(3, 12), b = r.Range(18, 30), c = r.Range(2, 15), ans = a * b - c;
            cands = {a * b, a * b + c, ans + 10, ans - 10};
        } else if (id == "cookies") {
            // The upper bound leaves at least 3, and the smallest product is 12, so the range is
            // never empty.
            a = r.Range(2, 6), b = r.Range(6, 24), c = r.Range(3, a * b - 3), ans = a * b - c;
            cands = {a * b, a * b + c, ans + 10, ans - 1};
        } else if (id == "mother") {
            a = r.Range(3, 12), b = r.Range(3, 4), c = r.Range(2, 10), ans = a * b + c;
            cands = {a * b, a * b - c, ans + 1, a + b + c};
        } else if (id == "juice") {
            static const std::vector<ll> bottles{500, 750, 1000, 1500}, glasses{100, 125, 150, 200, 250};
            for (;;) {
                a = r.Pick(bottles), b = r.Pick(glasses), c = r.Range(2, 6);
                // Each bottle must fill a whole number of glasses, so 500 with 150 is rejected.
                // With a = 750, b = 250 and c = 4 the answer is 12.
                if (a * c % b == 0 && a % b == 0) break;
            }
            ans = a * c / b, cands = {a / b, ans + 1, ans - 1, ans + c};
        } else if (id == "running") {
            a = r.Range(2, 12), b = r.Range(3, 20), ans = 5 * a + b;
            cands = {6 * a + b, 5 * a, 7 * a, ans + a, ans - b + 1};
        } else {
            // A template added to the texts needs a branch above, or generation stops here as soon
            // as it is picked.
            throw std::runtime_error("no generator for word problem " + id);
        }
        const WordTemplate& t = texts_.Word(id);
        // The stored difficulty is the template's own, not one passed in by the caller.
        return Numeric(t.difficulty, Fill(t.text.at(lang_), {{'a', a}, {'b', b}, {'c', c}}), ans, cands);
    }

    Question WordOf(int diff) {
        std::vector<std::string> ids;
        // Only templates with exactly this difficulty can be picked.
        for (const auto& w : texts_.words)
            if (w.difficulty == diff) ids.push_back(w.id);
        return Word(rng_.Pick(ids));
    }

    // Each branch sets p, the picture's parameters in the order in which they form its name, along
    // with the answer and its slips. The text itself gets no numbers filled in here; they reach
    // the picture through p.
    Question Geometry(const std::string& id) {
        Rng& r = rng_;
        const GeometryTemplate& t = texts_.Geometry(id);
        std::vector<int> p;
        ll ans = 0;
        std::vector<ll> c;
        bool withPi = false;
        if (id == "poly_sides") {
            const ll n = r.Range(3, 10);
            p = {static_cast<int>(n)}, ans = n, c = {n + 1, n - 1, n + 2, n - 2};
            c.erase(std::remove_if(c.begin(), c.end(), [](ll v) { return v < 3; }), c.end());
        } else if (id == "poly_angles") {
            const ll n = r.Range(3, 10);
            // Uses the angle sum (n - 2) × 180, so a hexagon has 720. The slips forget to subtract
            // 2 or subtract only 1.
            p = {static_cast<int>(n)}, ans = (n - 2) * 180, c = {n * 180, (n - 1) * 180, 360, ans + 90};
            // A triangle would give 0 here, which no polygon has.
            if (n > 3) c.push_back((n - 3) * 180);
        } else if (id == "square_perimeter" || id == "square_area") {
            const ll s = r.Range(2, id == "square_area" ? 15 : 25);
            p = {static_cast<int>(s)};
            if (id == "square_area") ans = s * s, c = {4 * s, 2 * s, s * s + s, s * s - s};
            else ans = 4 * s, c = {s * s, 2 * s, 4 * s + 4, 3 * s};
        } else if (id == "rect_perimeter" || id == "rect_area") {
            // The height stays below the width, so the rectangle is never a square.
            const ll w = r.Range(3, 20), h = r.Range(2, w - 1);
            p = {static_cast<int>(w), static_cast<int>(h)};
            if (id == "rect_area") ans = w * h, c = {2 * (w + h), w * h + w, w * h - h, w + h};
            else ans = 2 * (w + h), c = {w * h, w + h, 2 * w + h, ans + 2};
        } else if (id == "line_angle") {
            ll a = 5 * r.Range(4, 32);
            // At 90 the neighbouring angle would be 90 as well and the given number would be the
            // answer. The 45 in the next branch is avoided for the same reason.
            if (a == 90) a = 95;
            p = {static_cast<int>(a)}, ans = 180 - a, c = {360 - a, ans + 10, ans - 10, a, 90 - ans};
        } else if (id == "right_angle") {
            ll a = 5 * r.Range(2, 16);
            if (a == 45) a = 50;
            p = {static_cast<int>(a)}, ans = 90 - a, c = {180 - a, a, ans + 10, ans - 10};
        } else if (id == "triangle_angle") {
            ll a = 0, b = 0;
            // Repeats until the third angle lies between 30 and 120 degrees.
            do {
                a = 5 * r.Range(6, 20), b = 5 * r.Range(6, 20);
            } while (a + b > 150 || a + b < 60);
            p = {static_cast<int>(a), static_cast<int>(b)}, ans = 180 - a - b;
            c = {360 - a - b, a + b, ans + 10, ans - 10, 180 - a, 180 - b};
        } else if (id == "triangle_area") {
            ll a = 0, b = 0;
            // Halving needs an even product, so pairs of odd numbers are drawn again. The
            // trapezoid below does the same.
            do {
                a = r.Range(3, 16), b = r.Range(3, 12);
            } while (a * b % 2 != 0);
            p = {static_cast<int>(a), static_cast<int>(b)}, ans = a * b / 2;
            c = {a * b, a + b, ans + a, ans - b, 2 * (a + b)};
        } else if (id == "para_area") {
            const ll b = r.Range(4, 15), h = r.Range(2, 10);
            p = {static_cast<int>(b), static_cast<int>(h)}, ans = b * h;
            c = {b * h / 2 == ans ? ans + b : b * h / 2, 2 * (b + h), ans + b, ans - h};
        } else if (id == "hypotenuse") {
            // The longest side is always a whole number in these triples, so no root has to be
            // rounded.
            static const std::vector<std::array<int, 3>> triples{
                {3, 4, 5}, {6, 8, 10}, {5, 12, 13}, {8, 15, 17}, {9, 12, 15}, {7, 24, 25}, {12, 16, 20},
                {15, 20, 25}, {20, 21, 29}, {9, 40, 41}, {12, 35, 37}, {10, 24, 26}, {18, 24, 30}, {15, 8, 17}};
            auto tri = r.Pick(triples);
            // Swapping the shorter sides changes the picture name as well, so both versions count
            // as different questions.
            if (r.Chance(50)) std::swap(tri[0], tri[1]);
            p = {tri[0], tri[1]}, ans = tri[2];
            c = {tri[0] + tri[1], ans + 1, ans - 1, ans + 2, tri[0] > tri[1] ? tri[0] + 1 : tri[1] + 1};
        } else if (id == "circle_area" || id == "circle_circumference") {
            const ll rr = r.Range(2, 12);
            // ans holds only the factor of π; fmt adds the sign. A radius of 5 gives an area
            // factor of 25, shown as 25π.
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
        // emplace keeps an entry that already exists, so a picture used by several questions is
        // stored once.
        pictures_.emplace(name, spec);
        const std::string suffix = t.suffix;
        const bool piOptions = withPi;
        auto fmt = [suffix, piOptions](ll v) { return S(v) + (piOptions ? "π" : "") + suffix; };
        auto wrong = NumWrong(ans, c, false, fmt);
        // One plain option without π is the classic slip on circles.
        if (withPi && !wrong.empty()) wrong.back() = S(ans) + suffix;
        return Build(t.difficulty, t.text.at(lang_), fmt(ans), wrong, name);
    }

    Question GeometryOf(int diff) {
        std::vector<std::string> ids;
        for (const auto& g : texts_.geometry)
            if (g.difficulty == diff) ids.push_back(g.id);
        return Geometry(rng_.Pick(ids));
    }

private:
    Rng& rng_;
    const QuestionTexts& texts_;
    const std::string& lang_;
    PictureSet& pictures_;
};

using Make = std::function<Question(Maker&, int)>;

// ---- the tags ----

// Generator of one question of a tag at catalogue difficulty index d (0..2); the stored
// difficulty is d + 1 for tags with a difficulty choice and 1 otherwise.
Make TagMaker(const std::string& tag) {
    // Reads the single digit after the underscore: "Addition_3Digits" gives 3. Tag names with a
    // two-digit count would be misread.
    auto digitsOf = [](const std::string& t) { return t.back() == 's' ? t[t.find('_') + 1] - '0' : 0; };
    // The other Addition tags do not contain "Digits", so they pass on to the exact comparisons
    // further down. The same holds for Subtraction and Division.
    if (tag.rfind("Addition_", 0) == 0 && tag.find("Digits") != std::string::npos) {
        const int n = digitsOf(tag);
        return [n](Maker& m, int) {
            // From three digits on, the second number may be one digit shorter.
            const ll a = m.Digits(n), b = m.Digits(n <= 2 ? n : n - static_cast<int>(m.rng().Range(0, 1)));
            return m.Add(1, a, b);
        };
    }
    if (tag.rfind("Subtraction_", 0) == 0 && tag.find("Digits") != std::string::npos) {
        const int n = digitsOf(tag);
        return [n](Maker& m, int) {
            const ll a = m.Digits(n);
            // Up to two digits b is drawn below a; beyond that it has one digit fewer than a and
            // is smaller anyway.
            ll b = n <= 2 ? m.rng().Range(1, a - 1 > 0 ? a - 1 : 1) : m.Digits(n - 1);
            if (b >= a) b = a - 1;
            if (b < 1) b = 1;
            // With a = 1 the lines above leave b at 1, so a is raised and the question becomes 2 -
            // 1.
            return m.Sub(1, a == b ? a + 1 : a, b);
        };
    }
    if (tag.rfind("Multiplication_", 0) == 0 && tag.find("by") != std::string::npos) {
        // Fixed positions behind "Multiplication_": in "Multiplication_3by2Digits" index 15 holds
        // the 3 and index 18 the 2.
        const int x = tag[15] - '0', y = tag[18] - '0';
        return [x, y](Maker& m, int) {
            // One-digit factors start at 2, because multiplying by 1 asks for nothing.
            const ll a = x == 1 ? m.rng().Range(2, 9) : m.Digits(x);
            const ll b = y == 1 ? m.rng().Range(2, 9) : m.Digits(y);
            return m.Mul(1, a, b);
        };
    }
    if (tag.rfind("Division_", 0) == 0 && tag.find("Digits") != std::string::npos) {
        const int n = tag[9] - '0';
        return [n](Maker& m, int) {
            // Digits of the divisor: one for two-digit dividends, one or two for three, two for
            // four, and two or three for five.
            const int dd = n == 2 ? 1 : n == 3 ? static_cast<int>(m.rng().Range(1, 2)) : n == 4 ? 2
                                                                                              : static_cast<int>(m.rng().Range(2, 3));
            auto [q, b] = m.DivisionPair(n, dd);
            return m.Div(1, q, b);
        };
    }
    if (tag == "Addition_MissingNumber") return [](Maker& m, int d) { return m.MissingDigit(d + 1, '+', d + 2); };
    if (tag == "Subtraction_MissingNumber") return [](Maker& m, int d) { return m.MissingDigit(d + 1, '-', d + 2); };
    if (tag == "Multiplication_MissingNumber") return [](Maker& m, int d) { return m.MissingDigit(d + 1, '*', d + 2); };
    // Division starts at three digits, one more than the other operations, because the number
    // counts the dividend and the divisor is shorter.
    if (tag == "Division_MissingNumber") return [](Maker& m, int d) { return m.MissingDigit(d + 1, '/', d + 3); };
    if (tag == "Addition_NegativeNumber") return [](Maker& m, int d) { return m.NegAdd(d + 1, d + 2); };
    if (tag == "Subtraction_NegativeNumber") return [](Maker& m, int d) { return m.NegSub(d + 1, d + 2); };
    if (tag == "Multiplication_NegativeNumber") return [](Maker& m, int d) { return m.NegMul(d + 1, d + 2); };
    if (tag == "Division_NegativeNumber") return [](Maker& m, int d) { return m.NegDiv(d + 1, d + 3); };
    // The ranges of the three difficulties do not overlap, so a number used at one level of
    // difficulty cannot return at another. SquareRoot below is split in the same way.
    if (tag == "Exponents")
        return [](Maker& m, int d) { return d == 0 ? m.Square(1, 1, 30) : d == 1 ? m.Square(2, 31, 100) : m.Square(3, 101, 1000); };
    if (tag == "SquareRoot")
        return [](Maker& m, int d) { return d == 0 ? m.Root(1, 1, 30) : d == 1 ? m.Root(2, 31, 100) : m.Root(3, 101, 1000); };
    if (tag.rfind("Decimals_", 0) == 0) {
        const int places = tag == "Decimals_Deciles" ? 1 : tag == "Decimals_Percentiles" ? 2 : 3;
        return [places](Maker& m, int d) {
            // The difficulty changes only the size of the whole part; the number of places is
            // fixed by the tag.
            return d == 0 ? m.Decimal(1, places, 0, 9) : d == 1 ? m.Decimal(2, places, 10, 99) : m.Decimal(3, places, 100, 999);
        };
    }
    if (tag == "Fractions_Value") return [](Maker& m, int d) { return m.FracValue(d + 1); };
    if (tag == "Fractions_Multiplication") return [](Maker& m, int d) { return m.FracOp(d + 1, '*'); };
    if (tag == "Fractions_Division") return [](Maker& m, int d) { return m.FracOp(d + 1, '/'); };
    if (tag == "Fractions_Addition") return [](Maker& m, int d) { return m.FracOp(d + 1, '+'); };
    if (tag == "Fractions_Subtraction") return [](Maker& m, int d) { return m.FracOp(d + 1, '-'); };
    if (tag == "Symbol_IntegersComparision") return [](Maker& m, int d) { return m.CompareInt(d + 1); };
    if (tag == "Symbol_FractionComparision") return [](Maker& m, int d) { return m.CompareFrac(d + 1); };
    if (tag == "Symbol_Symbol") return [](Maker& m, int d) { return m.SymbolOps(d + 1); };
    if (tag == "MixedOperations") return [](Maker& m, int d) { return m.MixedOps(d + 1); };
    if (tag == "Sequence") return [](Maker& m, int d) { return m.SequenceQuestion(d + 1); };
    if (tag == "Equations") return [](Maker& m, int d) { return m.Equation(d + 1); };
    if (tag == "Geometry") return [](Maker& m, int d) { return m.GeometryOf(d + 1); };
    if (tag == "Other")
        return [](Maker& m, int d) { return d == 0 ? m.UnitConversion(1) : m.WordOf(d + 1); };
    // A tag added to the catalogue needs a branch above, or generating its collection fails here.
    throw std::runtime_error("no generator for tag " + tag);
}

// ---- the standard progression ----

// Kinds in the order the progression introduces them; h is the hardness 1..3, which is also
// the stored difficulty.
const std::vector<Make>& NormalKinds() {
    // The position in this list decides when a kind first appears, because NormalQuestion uses the
    // stage number as the index. Inserting or moving an entry shifts the stages after it. There
    // are 21 kinds, so introducing them takes 21 × 36 = 756 levels.
    static const std::vector<Make> kinds{
        // 0 sums
        [](Maker& m, int h) {
            if (h == 1) return m.Add(1, m.rng().Range(1, 9), m.rng().Range(1, 9));
            if (h == 2) return m.Add(2, m.Digits(2), m.rng().Chance(40) ? m.rng().Range(2, 9) : m.Digits(2));
            return m.Add(3, m.Digits(3), m.Digits(static_cast<int>(m.rng().Range(2, 3))));
        },
        // 1 differences
        [](Maker& m, int h) {
            if (h == 1) {
                const ll a = m.rng().Range(3, 18);
                // The number taken away has one digit and is smaller than a, so the answer is at
                // least 1.
                return m.Sub(1, a, m.rng().Range(1, std::min<ll>(9, a - 1)));
            }
            if (h == 2) {
                const ll a = m.Digits(2);
                return m.Sub(2, a, m.rng().Range(2, a - 1));
            }
            const ll a = m.Digits(3);
            return m.Sub(3, a, m.rng().Range(11, a - 1));
        },
        // 2 products
        [](Maker& m, int h) {
            if (h == 1) return m.Mul(1, m.rng().Range(2, 9), m.rng().Range(2, 9));
            if (h == 2) return m.Mul(2, m.Digits(2), m.rng().Range(2, 9));
            return m.Mul(3, m.Digits(2), m.Digits(2));
        },
        // 3 quotients
        [](Maker& m, int h) {
            if (h == 1) return m.Div(1, m.rng().Range(2, 9), m.rng().Range(2, 9));
            auto [q, b] = m.DivisionPair(h == 2 ? 3 : 4, h == 2 ? 1 : 2);
            return m.Div(h, q, b);
        },
        // 4 missing digits
        [](Maker& m, int h) {
            static const char ops[] = {'+', '-', '*', '/'};
            // The easiest level uses only the first two operators, plus and minus.
            const char op = h == 1 ? ops[m.rng().Range(0, 1)] : ops[m.rng().Range(0, 3)];
            // Division gets one digit more because the count is that of the dividend.
            const int digits = op == '/' ? h + 2 : h + 1;
            return m.MissingDigit(h, op, digits);
        },
        // 5 blanks
        [](Maker& m, int h) {
            static const char ops[] = {'+', '-', '*', '/'};
            if (h == 1) return m.Blank(1, ops[m.rng().Range(0, 1)], 1, 9);
            // Multiplication joins at hardness 2 and division at 3, as the upper index grows.
            if (h == 2) return m.Blank(2, ops[m.rng().Range(0, 2)], 10, 60);
            return m.Blank(3, ops[m.rng().Range(0, 3)], 40, 200);
        },
        // 6 comparisons
        [](Maker& m, int h) { return m.CompareInt(h); },
        // 7 operator symbols
        [](Maker& m, int h) { return m.SymbolOps(h); },
        // 8 word problems
        [](Maker& m, int h) { return m.WordOf(h >= 3 ? 3 : 2); },
        // 9 negative numbers
        [](Maker& m, int h) {
            const int k = static_cast<int>(m.rng().Range(0, 3));
            const int digits = h;
            // NegDiv gets one digit more, so even the easiest dividend has two digits.
            return k == 0 ? m.NegAdd(h, digits) : k == 1 ? m.NegSub(h, digits) : k == 2 ? m.NegMul(h, digits) : m.NegDiv(h, digits + 1);
        },
        // 10 unit conversions
        [](Maker& m, int) { return m.UnitConversion(1); },
        // 11 decimals
        [](Maker& m, int h) { return m.Decimal(h, h, h == 3 ? 1 : 0, h == 1 ? 9 : h == 2 ? 20 : 99); },
        // 12 fractions
        [](Maker& m, int h) {
            static const char ops[] = {'+', '-', '*', '/'};
            if (h == 1 && m.rng().Chance(50)) return m.FracValue(1);
            return m.FracOp(h, ops[m.rng().Range(0, 3)]);
        },
        // 13 geometry
        [](Maker& m, int h) { return m.GeometryOf(h); },
        // 14 powers and roots
        [](Maker& m, int h) {
            if (h == 1) return m.rng().Chance(50) ? m.Square(1, 2, 12) : m.Root(1, 2, 12);
            // Three in ten are cubes; the rest are split evenly between squares and roots.
            if (h == 2) return m.rng().Chance(30) ? m.Cube(2) : m.rng().Chance(50) ? m.Square(2, 13, 30) : m.Root(2, 13, 30);
            return m.rng().Chance(50) ? m.Square(3, 31, 100) : m.Root(3, 31, 100);
        },
        // 15 sequences
        [](Maker& m, int h) { return m.SequenceQuestion(h); },
        // 16 mixed operations
        [](Maker& m, int h) { return m.MixedOps(h); },
        // 17 equations
        [](Maker& m, int h) { return m.Equation(h); },
        // 18 fraction comparisons
        [](Maker& m, int h) { return m.CompareFrac(h); },
        // 19 long arithmetic
        [](Maker& m, int h) {
            const int k = static_cast<int>(m.rng().Range(0, 3));
            // Numbers have five digits at hardness 3 and four below it.
            const int n = h == 3 ? 5 : 4;
            if (k == 0) return m.Add(h, m.Digits(n), m.Digits(n - 1));
            if (k == 1) return m.Sub(h, m.Digits(n), m.Digits(n - 1));
            if (k == 2) return m.Mul(h, m.Digits(h == 3 ? 3 : 2), m.Digits(h == 3 ? 2 : 1));
            auto [q, b] = m.DivisionPair(n, 2);
            return m.Div(h, q, b);
        },
        // 20 two-step word problems
        [](Maker& m, int) { return m.WordOf(3); },
    };
    return kinds;
}

constexpr int kStageLevels = 36;

// Hardness for a question of the progression.
int NormalHardness(Rng& rng, int level, bool fresh, int stageLevel) {
    // The opening levels stay at 1 whatever else is passed in.
    if (level < 12) return 1;
    // A new kind climbs through its 36 levels: 1 for the first 18, then 2 up to the 30th, and
    // after that 2 or 3 with equal chance.
    if (fresh) return stageLevel < kStageLevels / 2 ? 1 : (stageLevel < kStageLevels * 5 / 6 ? 2 : (rng.Chance(50) ? 2 : 3));
    // Questions that are not from a new kind get harder with the level as a whole. The second
    // band, for example, gives 2 in 60 percent of cases and 1 and 3 in 20 percent each.
    if (level < 300) return rng.Chance(70) ? 1 : 2;
    if (level < 700) return rng.Chance(60) ? 2 : (rng.Chance(50) ? 1 : 3);
    if (level < 880) return rng.Chance(55) ? 2 : 3;
    return rng.Chance(70) ? 3 : 2;
}

// attempt counts how often this slot has been tried because of repeats. A high count widens the
// choice of kinds, so the caller has to pass it on.
Question NormalQuestion(Maker& m, int level, int slot, int attempt) {
    const auto& kinds = NormalKinds();
    const int stageCount = static_cast<int>(kinds.size());
    Rng& rng = m.rng();
    int kind = 0, hardness = 1;
    const int stage = level / kStageLevels, stageLevel = level % kStageLevels;
    // The first twelve levels know only sums, so the way out is a wider range of them, with totals
    // up to 18.
    if (attempt >= 20 && level < 12) return m.Add(1, rng.Range(1, 9), rng.Range(1, 9));
    if (attempt >= 20) {
        // The kind of this slot has run out of fresh questions: take another one met so far.
        kind = static_cast<int>(rng.Range(0, std::min(stage, stageCount - 1)));
        return kinds[static_cast<std::size_t>(kind)](m, NormalHardness(rng, level, false, stageLevel));
    }
    if (level < 4) {
        // The first levels are gentle single-digit sums with small totals.
        const ll a = rng.Range(1, 5), b = rng.Range(1, 5);
        // Both numbers are at most 5, so the total is at most 10.
        return m.Add(1, a, b);
    }
    if (stage < stageCount) {
        // A new kind fills the first part of its stage; later one question in three reviews.
        const bool review = stage > 0 && stageLevel >= kStageLevels / 3 && slot == static_cast<int>(level % 3);
        // Reviews start in the thirteenth level of a stage, and the slot moves with the level.
        // Level 50 is in stage 1 at position 14, and 50 % 3 is 2, so its last question is drawn
        // from the kinds before this one.
        if (review) {
            kind = static_cast<int>(rng.Range(0, stage - 1));
            hardness = NormalHardness(rng, level, false, stageLevel);
        } else {
            kind = stage;
            hardness = NormalHardness(rng, level, true, stageLevel);
        }
    } else {
        // Reached once every kind has had its stage; from here all are equally likely.
        kind = static_cast<int>(rng.Range(0, stageCount - 1));
        hardness = NormalHardness(rng, level, false, stageLevel);
    }
    // The first levels of sums: keep the totals small.
    if (kind == 0 && hardness == 1 && level < 12 && attempt < 20) {
        // The second number is limited by the first, so the total stays at 10 or less: a = 8
        // allows only 1 or 2.
        const ll a = rng.Range(1, 8);
        return m.Add(1, a, rng.Range(1, 10 - a));
    }
    return kinds[static_cast<std::size_t>(kind)](m, hardness);
}

// Gives every language and tag its own start value, so one collection can be generated again
// without the others and still come out the same. Overflow in the unsigned product wraps by
// definition and is part of the mixing.
std::uint64_t Mix(std::uint64_t seed, const std::string& a, const std::string& b) {
    std::uint64_t h = 1469598103934665603ull ^ seed;
    for (const std::string* s : {&a, &b}) {
        for (unsigned char c : *s) h = (h ^ c) * 1099511628211ull;
        // Marks the end of each string, so "ab" with "c" and "a" with "bc" lead to different
        // results. The byte 0xff does not occur in UTF-8 text.
        h = (h ^ 0xff) * 1099511628211ull;
    }
    return h;
}

}  // namespace

LevelCollection GenerateCollection(const QuestionTexts& texts, const std::string& language, const std::string& tag,
                                   std::uint64_t seed, PictureSet& pictures) {
    Rng rng(Mix(seed, language, tag));
    Maker maker(rng, texts, language, pictures);
    // Covers the whole collection, so a question is not repeated across levels or difficulties
    // either.
    std::set<std::string> seen;
    std::vector<Level> levels;

    auto unique = [&](const std::function<Question(int)>& make) {
        Question q;
        for (int tries = 0; tries < 200; ++tries) {
            q = make(tries);
            // The picture is part of the key because geometry questions of one kind share their
            // text and differ only in the picture. The separator keeps the two parts apart.
            if (seen.insert(q.text + "\x1f" + q.info.image).second) return q;
        }
        return q;  // a small pool ran dry; a repeat is better than no question
    };

    if (tag == "Normal") {
        for (int l = 0; l < kNormalLevels; ++l) {
            Level level;
            for (int s = 0; s < kLevelQuestions; ++s)
                level.questions.push_back(unique([&](int attempt) { return NormalQuestion(maker, l, s, attempt); }));
            levels.push_back(std::move(level));
        }
    } else {
        // Stays false for a tag that the catalogue does not list.
        bool hasDifficulty = false;
        for (const auto& t : kTags)
            if (t.name == tag) hasDifficulty = t.hasDifficulty;
        // Fetched before the loops, so an unknown tag fails at once.
        const Make make = TagMaker(tag);
        const int difficulties = hasDifficulty ? 3 : 1;
        const int perDifficulty = TagLevelsPerDifficulty(tag);
        // The levels of one difficulty follow each other. With 20 for each, levels 0 to 19 are the
        // easiest, 20 to 39 the middle ones and 40 to 59 the hardest.
        for (int d = 0; d < difficulties; ++d) {
            for (int l = 0; l < perDifficulty; ++l) {
                Level level;
                for (int s = 0; s < kLevelQuestions; ++s) {
                    Question q = unique([&](int) { return make(maker, d); });
                    // Overrides what the generator stored, so the difficulty matches the block of
                    // levels even where a template or generator sets its own.
                    q.info.difficulty = hasDifficulty ? d + 1 : 1;
                    level.questions.push_back(std::move(q));
                }
                levels.push_back(std::move(level));
            }
        }
    }

    LevelCollection collection;
    // Steps through the levels in groups of four, and the last chapter may be shorter: 30 levels
    // make seven full chapters and one of two. The levels are moved out, so the vector is not used
    // again.
    for (std::size_t i = 0; i < levels.size(); i += kChapterLevels) {
        Chapter chapter;
        for (std::size_t j = i; j < std::min(levels.size(), i + kChapterLevels); ++j)
            chapter.levels.push_back(std::move(levels[j]));
        collection.chapters.push_back(std::move(chapter));
    }
    return collection;
}

}  // namespace ContentTool
