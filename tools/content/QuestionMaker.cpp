/*
 * Builds arithmetic questions with one right answer and up to three plausible wrong ones. A method
 * for one kind draws or takes its operands, works out the answer, and lists candidates that
 * imitate typical slips. Numeric kinds pass these through Numeric, where NumWrong filters them and
 * tops them up; hidden digits go through PickWrong and fractions through FracQuestion. All three
 * routes end in Build, which places the right option and pads the list. Every draw comes from the
 * shared rng_, so adding, removing or reordering one changes the questions that follow for the
 * same seed.
 */
#include "tools/content/QuestionMaker.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Runtime/Core/MinusSign.h"

namespace ContentTool::QuestionKinds {

using Brindle::Core::WithMinusSign;

// ---- option building ----

std::vector<std::string> Maker::PickWrong(const std::string& right, std::vector<std::string> cands) {
    // Duplicates go before the shuffle, so a text listed twice is no likelier to be picked. Fewer
    // than three usable candidates give a shorter result, and an empty one makes Build throw.
    std::vector<std::string> uniq;
    for (auto& c : cands)
        if (c != right && std::find(uniq.begin(), uniq.end(), c) == uniq.end()) uniq.push_back(c);
    rng_.Shuffle(uniq);
    if (uniq.size() > 3) uniq.resize(3);
    return uniq;
}

Question Maker::Build(int diff, std::string text, const std::string& right, std::vector<std::string> wrong,
                      std::string image) {
    if (wrong.size() < 1 || wrong.size() > 3) throw std::logic_error("bad option count for " + text);
    std::vector<Option> opts;
    for (auto& w : wrong) opts.emplace_back(false, w);
    // The range includes the end of the list, so the right option can also come last. Padding
    // follows this insertion, which keeps the empty options behind the real ones.
    const auto pos = static_cast<std::size_t>(rng_.Range(0, static_cast<ll>(opts.size())));
    opts.insert(opts.begin() + static_cast<std::ptrdiff_t>(pos), Option(true, right));
    while (opts.size() < 4) opts.emplace_back(false, kEmpty);
    // Converting here covers every option and the question text, so callers compare and join plain
    // texts beforehand.
    for (auto& o : opts) o.text = WithMinusSign(o.text);
    Question q;
    q.info.difficulty = diff;
    q.info.image = std::move(image);
    q.text = WithMinusSign(text);
    q.options = std::move(opts);
    return q;
}

std::vector<std::string> Maker::NumWrong(ll answer, std::vector<ll> cands, bool allowNegative,
                                         const std::function<std::string(ll)>& fmt) {
    // Filtering works on the numbers, before fmt turns them into text. Unless allowNegative is
    // set, a slip that falls below zero simply drops out, so callers may list such candidates
    // freely.
    std::vector<ll> ok;
    auto add = [&](ll v) {
        if (v == answer || (!allowNegative && v < 0)) return;
        if (std::find(ok.begin(), ok.end(), v) != ok.end()) return;
        ok.push_back(v);
    };
    for (ll c : cands) add(c);
    rng_.Shuffle(ok);
    if (ok.size() > 3) ok.resize(3);
    // Used only when the candidates leave gaps, and in this order. For a non-negative answer the
    // seven upward steps alone are enough to reach three: answer 0 without candidates gives 1, 2
    // and 10.
    const ll steps[] = {1, -1, 2, -2, 10, -10, 3, -3, 5, -5, 20, -20, 100, -100};
    for (ll s : steps) {
        if (ok.size() >= 3) break;
        add(answer + s);
    }
    std::vector<std::string> out;
    for (ll v : ok) out.push_back(fmt(v));
    return out;
}

Question Maker::Numeric(int diff, std::string text, ll answer, std::vector<ll> cands, bool allowNegative,
                        const std::function<std::string(ll)>& fmt, std::string image) {
    return Build(diff, std::move(text), fmt(answer), NumWrong(answer, std::move(cands), allowNegative, fmt),
                 std::move(image));
}

Question Maker::FracQuestion(int diff, std::string text, Frac answer, std::vector<Frac> cands,
                             const std::function<std::string(Frac)>& fmt) {
    std::vector<Frac> ok;
    auto add = [&](Frac f) {
        if (f.n <= 0 || f == answer) return;
        for (auto& o : ok)
            if (o == f) return;
        ok.push_back(f);
    };
    for (auto& c : cands) add(c);
    rng_.Shuffle(ok);
    if (ok.size() > 3) ok.resize(3);
    // Fills gaps by stepping half a unit of the answer's denominator both ways: 3/4 gives 7/8,
    // then 5/8, then 1. The size check inside the loop prevents a fourth option, which Build would
    // reject; the other condition keeps the difference above zero. The upward step grows each
    // round, so the loop ends.
    for (ll k = 1; ok.size() < 3; ++k) {
        add(answer + Frac(k, answer.d * 2));
        if (ok.size() < 3 && answer.n * 2 > k * 1) add(answer - Frac(k, answer.d * 2));
    }
    std::vector<std::string> wrong;
    for (auto& f : ok) wrong.push_back(fmt(f));
    return Build(diff, std::move(text), fmt(answer), std::move(wrong));
}

// ---- plain arithmetic ----

ll Maker::NoCarrySum(ll a, ll b) {
    // Adds column by column and forgets the carry: 47 + 38 gives 75 instead of 85. Both inputs
    // must be non-negative, as the loop stops once neither is above zero.
    ll r = 0, place = 1;
    while (a > 0 || b > 0) {
        r += ((a % 10 + b % 10) % 10) * place;
        a /= 10;
        b /= 10;
        place *= 10;
    }
    return r;
}

ll Maker::NoBorrowDiff(ll a, ll b) {
    // Takes the smaller digit from the larger in each column, whichever number it belongs to: 52 -
    // 37 gives 25 instead of 15.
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

Question Maker::Add(int diff, ll a, ll b) {
    const ll s = a + b;
    // Near misses, then slips of ten and a hundred once the sum is large enough for them. For 95 +
    // 17 the carryless sum is 2, far shorter than 112, so it is left out.
    std::vector<ll> c{s + 1, s - 1, s + 2};
    // A dropped carry, as long as it keeps the answer's length (else it looks absurd).
    if (DigitCount(NoCarrySum(a, b)) == DigitCount(s)) c.push_back(NoCarrySum(a, b));
    if (s >= 10) c.insert(c.end(), {s + 10, s - 10});
    if (s >= 100) c.insert(c.end(), {s + 100, s - 100});
    if (a < 20 && b < 20) c.push_back(a > b ? a - b : b - a);
    return Numeric(diff, S(a) + kPlus + S(b), s, c);
}

Question Maker::Sub(int diff, ll a, ll b) {
    // Swapping first keeps the difference non-negative, as Numeric drops negative options here,
    // and the text then shows the larger number first.
    if (a < b) std::swap(a, b);
    const ll d = a - b;
    std::vector<ll> c{d + 1, d - 1, NoBorrowDiff(a, b), d + 2};
    if (d >= 10) c.insert(c.end(), {d + 10, d - 10});
    if (d >= 100) c.insert(c.end(), {d + 100, d - 100});
    if (a < 20) c.push_back(a + b);
    return Numeric(diff, S(a) + kMinus + S(b), d, c);
}

Question Maker::Mul(int diff, ll a, ll b) {
    const ll p = a * b;
    // The first four are products with one factor off by one: 7 × 8 = 56 brings 63, 49, 64 and 48.
    std::vector<ll> c{p + a, p - a, p + b, p - b, p + 1};
    if (p >= 20) c.insert(c.end(), {p + 10, p - 10});
    if (a < 10 && b < 10) c.push_back(a + b);
    return Numeric(diff, S(a) + kTimes + S(b), p, c);
}

Question Maker::Div(int diff, ll q, ll b) {
    // The caller gives the quotient, and the dividend is computed from it, so the division always
    // comes out even.
    const ll n = q * b;
    std::vector<ll> c{q + 1, q - 1, q + 2, q - 2, q + 10};
    if (q >= 10) c.insert(c.end(), {q * 10, q - 10});
    return Numeric(diff, S(n) + kDivide + S(b), q, c);
}

// Returns the quotient first and the divisor second; the caller multiplies them to get the
// dividend.
std::pair<ll, ll> Maker::DivisionPair(int n, int dd) {
    for (int tries = 0; tries < 200; ++tries) {
        const ll b = dd == 1 ? rng_.Range(2, 9) : Digits(dd);
        // Rounding lo up and hi down bounds the quotients whose product has n digits. With n = 3
        // and b = 7 they run from 15 to 142, for dividends from 105 to 994. A divisor that leaves
        // no quotient of at least 2 is drawn again; after 200 attempts the pair is 6 and 2,
        // whatever was asked.
        const ll lo = (Pow10(n - 1) + b - 1) / b, hi = (Pow10(n) - 1) / b;
        if (hi < std::max<ll>(lo, 2)) continue;
        const ll q = rng_.Range(std::max<ll>(lo, 2), hi);
        return {q, b};
    }
    return {6, 2};
}

// ---- digits hidden by a box ----

std::pair<std::string, int> Maker::HideDigit(ll number, int index) {
    std::string s = S(number);
    // The digit must be read before the box replaces it. The index counts characters, so the
    // number must not carry a sign.
    const int digit = s[static_cast<std::size_t>(index)] - '0';
    s.replace(static_cast<std::size_t>(index), 1, kBox);
    return {s, digit};
}

Question Maker::DigitQuestion(int diff, const std::string& text, int digit, bool leading) {
    std::vector<std::string> wrong;
    // Ordered by distance, so the first four in range are the closest: 5 offers 6, 4, 7 and 3,
    // while 9 offers 8, 7, 6 and 5. A leading digit never gets 0 as an option.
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

Question Maker::MissingDigit(int diff, char op, int digits) {
    ll a = 0, b = 0, c = 0;
    std::string opText;
    switch (op) {
        case '+':
            a = Digits(digits), b = Digits(digits), c = a + b, opText = kPlus;
            break;
        case '-':
            // The lower bound lets b be shorter than a: with two digits it starts at 6.
            a = Digits(digits), b = rng_.Range(Pow10(digits - 1) / 2 + 1, a - 1), c = a - b, opText = kMinus;
            if (b < 1) b = 1, c = a - 1;
            break;
        case '*':
            a = Digits(digits), b = rng_.Range(2, 9), c = a * b, opText = kTimes;
            break;
        default: {
            // The dividend has `digits` digits.
            auto [q, d] = DivisionPair(digits, digits >= 4 ? digits - 2 : digits - 1);
            a = q * d, b = d, c = q, opText = kDivide;
        }
    }
    // Mostly the first operand, as the catalogue writes it; sometimes the second.
    const bool second = (op == '+' || op == '-') && rng_.Chance(30);
    const ll target = second ? b : a;
    const int index = static_cast<int>(rng_.Range(0, DigitCount(target) - 1));
    auto [hidden, digit] = HideDigit(target, index);
    const std::string text = (second ? S(a) + opText + hidden : hidden + opText + S(b)) + " = " + S(c);
    // Index 0 is the leading digit, which cannot be 0.
    return DigitQuestion(diff, text, digit, index == 0);
}

// ---- blanks ----

Question Maker::Blank(int diff, char op, ll lo, ll hi) {
    ll a = rng_.Range(lo, hi), b = rng_.Range(lo, hi);
    std::string text;
    ll ans = 0;
    std::vector<ll> c;
    const int where = static_cast<int>(rng_.Range(0, 1));
    switch (op) {
        case '+':
            ans = where == 0 ? a : b;
            text = (where == 0 ? std::string("{0}") : S(a)) + kPlus + (where == 0 ? S(b) : std::string("{0}")) +
                   " = " + S(a + b);
            // The last candidate adds the known number to the total instead of subtracting it: {0}
            // + 15 = 42 gives 57 rather than 27.
            c = {ans + 1, ans - 1, ans + 10, ans - 10, a + b + (where == 0 ? b : a)};
            break;
        case '-':
            if (a < b) std::swap(a, b);
            // Keeps the difference at least 1 when both draws are equal.
            if (a == b) ++a;
            ans = where == 0 ? a : b;
            text = (where == 0 ? std::string("{0}") : S(a)) + kMinus + (where == 0 ? S(b) : std::string("{0}")) +
                   " = " + S(a - b);
            // The last candidate uses the wrong operation: {0} - 8 = 20 gives 12 instead of 28,
            // and 28 - {0} = 20 gives 48 instead of 8.
            c = {ans + 1, ans - 1, ans + 10, ans - 10, where == 0 ? a - b - b : a + (a - b)};
            break;
        case '*': {
            // Replaces the two draws made at the top with smaller factors; lo = 40 and hi = 100
            // give b from 10 to 25.
            a = rng_.Range(2, 12), b = rng_.Range(std::max<ll>(2, lo / 4), std::max<ll>(3, hi / 4));
            ans = where == 0 ? a : b;
            const ll other = where == 0 ? b : a;
            text = (where == 0 ? std::string("{0}") : S(a)) + kTimes + (where == 0 ? S(b) : std::string("{0}")) +
                   " = " + S(a * b);
            c = {ans + 1, ans - 1, ans + 2, a * b - other, ans + 10};
            break;
        }
        default: {
            const ll q = rng_.Range(2, 12), d = rng_.Range(2, std::max<ll>(3, hi / 5));
            ans = q;
            // The unknown is the divisor, so q is the answer and d the quotient shown: q = 4 and d
            // = 6 read 24 ÷ {0} = 6.
            text = S(q * d) + kDivide + "{0} = " + S(d);
            c = {q + 1, q - 1, q + 2, q * d - d, q * 2};
            break;
        }
    }
    return Numeric(diff, text, ans, c);
}

// ---- negative numbers ----

Question Maker::NegAdd(int diff, int digits) {
    ll a = Signed(digits), b = Signed(std::max(1, digits - static_cast<int>(rng_.Range(0, 1))));
    // At least one operand must be negative, or this would be a plain sum. Negative options are
    // allowed, so the sign slip -s can appear.
    if (a > 0 && b > 0) b = -b;
    const ll s = a + b;
    return Numeric(diff, S(a) + kPlus + P(b), s, {-s, a - b, s + 1, s - 1, s + 10, s - 10}, true);
}

Question Maker::NegSub(int diff, int digits) {
    ll a = Signed(digits), b = Signed(std::max(1, digits - static_cast<int>(rng_.Range(0, 1))));
    if (a > 0 && b > 0) b = -b;
    const ll d = a - b;
    return Numeric(diff, S(a) + kMinus + P(b), d, {-d, a + b, d + 1, d - 1, d + 10, d - 10}, true);
}

Question Maker::NegMul(int diff, int digits) {
    ll a = Signed(digits), b = rng_.Range(2, 9) * (rng_.Chance(60) ? -1 : 1);
    if (a > 0 && b > 0) a = -a;
    const ll p = a * b;
    return Numeric(diff, S(a) + kTimes + P(b), p, {-p, p + b, p - b, p + a, p - a, p + 10}, true);
}

Question Maker::NegDiv(int diff, int digits) {
    auto [q, b] = DivisionPair(digits, digits - 1 > 2 ? 2 : std::max(1, digits - 1));
    ll n = q * b;
    ll dq = q;
    // DivisionPair supplies positive numbers, and the signs are set afterwards, with at least one
    // negative. In the last case both are, so the quotient stays positive.
    const int signs = static_cast<int>(rng_.Range(0, 2));
    if (signs == 0) n = -n, dq = -q;  // -n ÷ b
    else if (signs == 1) b = -b, dq = -q;  // n ÷ (-b)
    else n = -n, b = -b;  // -n ÷ (-b)
    return Numeric(diff, S(n) + kDivide + P(b), dq, {-dq, dq + 1, dq - 1, dq + 10, dq - 10, dq * 10}, true);
}

// ---- powers and roots ----

Question Maker::Square(int diff, ll lo, ll hi) {
    const ll b = rng_.Range(lo, hi), s = b * b;
    // Includes doubling instead of squaring and the neighbouring squares: 7 brings 14, 64 and 36.
    // For 2, doubling equals the answer and NumWrong drops it.
    return Numeric(diff, S(b) + "²", s, {2 * b, (b + 1) * (b + 1), (b - 1) * (b - 1), s + 10, s - 10, s + b});
}

Question Maker::Cube(int diff) {
    const ll b = rng_.Range(2, 6), c = b * b * b;
    return Numeric(diff, S(b) + "³", c, {3 * b, b * b, (b + 1) * (b + 1) * (b + 1), c + b, c - b});
}

Question Maker::Root(int diff, ll lo, ll hi) {
    const ll r = rng_.Range(lo, hi), n = r * r;
    std::vector<ll> c{r + 1, r - 1, r + 2, r - 2, r + 10};
    // Halving instead of taking the root: √36 offers 18. For r = 2 the half is the answer itself,
    // so it is skipped.
    if (n % 2 == 0 && n / 2 != r && n < 200) c.push_back(n / 2);
    return Numeric(diff, "√" + S(n), r, c);
}

// ---- decimals ----

Question Maker::Decimal(int diff, int places, ll intLo, ll intHi) {
    // Decimals are handled as whole numbers of the last place, so 3.4 is 34 with scale 10, and the
    // arithmetic stays exact until Dec formats it.
    const ll scale = Pow10(places);
    auto pick = [&] {
        ll v = rng_.Range(intLo * scale, (intHi + 1) * scale - 1);
        // A final zero would make the number look shorter than its places. Adding up to 9 stays in
        // range, since the upper limit ends in 9.
        if (v % 10 == 0) v += rng_.Range(1, 9);
        return v;
    };
    ll a = pick(), b = pick();
    const bool add = rng_.Chance(65);
    if (!add && a < b) std::swap(a, b);
    if (!add && a == b) a += 1;
    const ll r = add ? a + b : a - b;
    const ll carryless = add ? NoCarrySum(a, b) : NoBorrowDiff(a, b);
    // Off by one in the last place, by ten of them, and by a whole unit. With one place the last
    // two coincide, and NumWrong removes the repeats.
    std::vector<ll> c{r + 1, r - 1, r + 10, r - 10, r + scale, r - scale};
    if (DigitCount(carryless) == DigitCount(r)) c.push_back(carryless);
    auto fmt = [places](ll v) { return Dec(v, places); };
    return Numeric(diff, Dec(a, places) + (add ? kPlus : kMinus) + Dec(b, places), r, c, false, fmt);
}

}  // namespace ContentTool::QuestionKinds
