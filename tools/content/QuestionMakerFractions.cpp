/*
 * Generates quiz questions on fractions, comparisons, missing operator signs and the order of
 * operations. Each generator draws operands from the shared rng_, computes the exact answer,
 * collects wrong answers that come from typical slips, and hands all of it to FracQuestion,
 * Relation or Build. Unsuitable operands are thrown away and drawn again in a loop, so any change
 * to a range must leave draws that can pass the tests.
 */
#include "tools/content/QuestionMaker.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace ContentTool::QuestionKinds {

// ---- fractions ----

Frac Maker::ProperFrac(ll dlo, ll dhi) {
    // The result lies between 0 and 1, in lowest terms, with the drawn d as denominator; equal
    // bounds therefore fix the denominator. dlo must be at least 2, since d = 1 would ask for a
    // numerator from 1 to 0. The loop can end for every d because n = 1 passes.
    for (;;) {
        const ll d = rng_.Range(dlo, dhi), n = rng_.Range(1, d - 1);
        if (std::gcd(n, d) == 1) return {n, d};
    }
}

// Asks for the decimal form of a fraction. The listed denominators have no prime factors but 2 and
// 5, so each value has a finite decimal form; a 3 or a 7 in a list would break that.
Question Maker::FracValue(int diff) {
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
    // For 3/20 = 0.15 the other slips are the point moved by one place (1.5 and 0.015), a digit
    // one too high (0.25 and 0.16), and the denominator read as decimals (20 becomes 0.2).
    std::vector<Frac> c{f * Frac(10), f / Frac(10), asRead, f + Frac(1, 10), f + Frac(1, 100),
                        Frac(d, Pow10(DigitCount(d)))};
    if (f.n * 10 > f.d) c.push_back(f - Frac(1, 10));
    auto fmt = [](Frac v) { return NumberText(v); };
    return FracQuestion(diff, FracText(Frac(n, d)) + " = {0}", f, c, fmt);
}

std::pair<Frac, Frac> Maker::FracPair(int diff) {
    if (diff == 1) {
        for (;;) {
            // Half of the time the second denominator is b or 2b, so the common one is easy to
            // find. After a clash both denominators are drawn anew: with b = d = 2 the only
            // fraction is 1/2, and new numerators alone would never differ.
            const ll b = rng_.Range(2, 6), d = rng_.Chance(50) ? b * rng_.Range(1, 2) : rng_.Range(2, 6);
            const Frac x = ProperFrac(b, b), y = ProperFrac(d, d);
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
        if (x == y || std::lcm(bd, dd) > 720) continue;
        // Accepts a pair only if the denominators share a factor above 2 or a numerator cancels
        // against the other denominator. 5/12 and 7/18 pass with gcd 6 and lcm 36; 45 and 96 fail
        // above with lcm 1440.
        if (std::gcd(bd, dd) > 2 || std::gcd(x.n, y.d) > 1 || std::gcd(y.n, x.d) > 1) return {x, y};
    }
}

// Builds one calculation with two fractions; any op other than '+', '-' and '*' means division. r
// is the exact result. The option one step of 1/r.d below it is added only for r.n > 1, so it
// cannot reach zero.
Question Maker::FracOp(int diff, char op) {
    auto [x, y] = FracPair(diff);
    if (op == '-' && x < y) std::swap(x, y);
    if (op == '-' && x == y) x = x + Frac(1, x.d);
    Frac r;
    std::vector<Frac> c;
    std::string sym;
    switch (op) {
        case '+':
            r = x + y, sym = kPlus;
            // For 1/2 + 1/3 = 5/6 this gives 2/5 (tops and bottoms added), 2/3 (tops added over
            // the larger bottom), 1 (one sixth too much) and 1/6 (the product).
            c = {Frac(x.n + y.n, x.d + y.d), Frac(x.n + y.n, std::max(x.d, y.d)), r + Frac(1, r.d), x * y};
            if (r.n > 1) c.push_back(r - Frac(1, r.d));
            break;
        case '-':
            r = x - y, sym = kMinus;
            // The larger fraction can have the smaller numerator: for 1/2 - 2/5 the tops give 1 -
            // 2 = -1, which max lifts to 1, so the option is 1/5.
            c = {x + y, Frac(std::max<ll>(1, x.n - y.n), std::max(x.d, y.d)), r + Frac(1, r.d)};
            if (x.d != y.d && x.n > y.n && x.d > y.d) c.push_back(Frac(x.n - y.n, x.d - y.d));
            if (r.n > 1) c.push_back(r - Frac(1, r.d));
            break;
        case '*':
            r = x * y, sym = kTimes;
            c = {x / y, Frac(x.n * y.n, x.d + y.d), Frac(x.n + y.n, x.d * y.d), Frac(r.d, r.n), r + Frac(1, r.d)};
            break;
        default:
            r = x / y, sym = kDivide;
            // y / x turns the division round. The last option has a numerator one too high before
            // reducing: 1/2 ÷ 3/4 is 4/6, so it offers 5/6.
            c = {x * y, y / x, Frac(x.n * y.n, x.d * y.n), r + Frac(1, r.d), Frac(x.n * y.d + 1, x.d * y.n)};
    }
    return FracQuestion(diff, FracText(x) + sym + FracText(y), r, c);
}

// ---- comparisons and operator symbols ----

Question Maker::Relation(int diff, const std::string& left, const std::string& right, int sign) {
    // sign tells how left compares with right: negative for less, zero for equal, positive for
    // greater. Callers must take it from the same values they print.
    const std::string ans = sign < 0 ? "<" : sign > 0 ? ">" : "=";
    std::vector<std::string> others;
    for (const char* s : {"<", ">", "="})
        if (ans != s) others.push_back(s);
    rng_.Shuffle(others);
    // Each relation question offers the three symbols; the fourth button stays hidden.
    return Build(diff, left + " " + kBox + " " + right, ans, others);
}

Question Maker::CompareInt(int diff) {
    // Forces equality in a quarter of the questions. The other draws can still land on equal
    // values, so the sign is computed from the numbers and never from this flag.
    const bool equal = rng_.Chance(25);
    if (diff == 1) {
        ll a = rng_.Range(1, 99), b = equal ? a : rng_.Range(std::max<ll>(1, a - 15), a + 15);
        return Relation(diff, S(a), S(b), (a > b) - (a < b));
    }
    if (diff == 2) {
        const ll a = rng_.Range(5, 60), b = rng_.Range(2, 40);
        const bool sub = rng_.Chance(30) && a > b;
        const ll v = sub ? a - b : a + b;
        ll cc = equal ? v : v + rng_.Range(-3, 3);
        // With v = 1 and an offset of -3 the right side would be -2; v + 1 is shown instead.
        if (cc < 0) cc = v + 1;
        return Relation(diff, S(a) + (sub ? kMinus : kPlus) + S(b), S(cc), (v > cc) - (v < cc));
    }
    const ll a = rng_.Range(5, 40), b = rng_.Range(5, 40);
    const ll lv = a + b;
    const ll d = rng_.Range(2, 30);
    // Builds the right side backwards from the left sum, so that the two differ by at most 4. For
    // 12 + 9 = 21, d = 7 and an offset of 2, c is 30, and the right side is 30 - 7 = 23.
    ll c = equal ? lv + d : lv + d + rng_.Range(-4, 4);
    if (c - d < 0) c = d;
    const ll rv = c - d;
    return Relation(diff, S(a) + kPlus + S(b), S(c) + kMinus + S(d), (lv > rv) - (lv < rv));
}

Question Maker::CompareFrac(int diff) {
    const bool equal = rng_.Chance(25);
    auto sign = [](Frac x, Frac y) { return (y < x) - (x < y); };
    if (diff == 1) {
        Frac x = ProperFrac(2, 9), y = equal ? x : ProperFrac(2, 9);
        // x is in lowest terms with a denominator of at most 9, so a fraction over 10, 11 or 12
        // cannot equal it and no loop is needed.
        if (!equal && x == y) y = ProperFrac(10, 12);
        if (equal) {
            const ll k = rng_.Range(2, 3);
            // Writes the scaled parts by hand, 2/3 as 4/6 for k = 2, because printing y would just
            // repeat the left side.
            return Relation(diff, FracText(x), S(x.n * k) + "/" + S(x.d * k), 0);
        }
        return Relation(diff, FracText(x), FracText(y), sign(x, y));
    }
    if (diff == 2) {
        const Frac x = ProperFrac(2, 6), y = ProperFrac(2, 6);
        const Frac s = x + y;
        Frac z = equal ? s : s + Frac(rng_.Chance(50) ? 1 : -1, s.d * rng_.Range(1, 2));
        if (z.n <= 0) z = s + Frac(1, s.d);
        return Relation(diff, FracText(x) + kPlus + FracText(y), FracText(z), sign(s, z));
    }
    Frac x, y, u, v;
    for (;;) {
        x = ProperFrac(2, 10), y = ProperFrac(2, 10), v = ProperFrac(2, 10);
        // Equal sides are built, unequal ones drawn; both keep denominators readable.
        u = equal ? x + y + v : ProperFrac(2, 10) + Frac(rng_.Range(0, 1));
        // v < u keeps the right side positive. A sum such as 1/7 + 1/8 + 1/9 has denominator 504
        // and is drawn again, while equal keeps its value through all attempts.
        if (u.d <= 30 && v < u) break;
    }
    const Frac l = x + y;
    const Frac rv = u - v;
    return Relation(diff, FracText(x) + kPlus + FracText(y), FracText(u) + kMinus + FracText(v), sign(l, rv));
}

// The position in this list is the operator number that Apply, Eval3 and SymbolOps work with, so
// the order must match the cases in Apply.
const std::vector<std::string>& Maker::OpSymbols() {
    static const std::vector<std::string> ops{"+", "-", "×", "÷"};
    return ops;
}

// Returns false only for division by zero, and then leaves out untouched. Any op other than 0, 1
// and 2 divides.
bool Maker::Apply(int op, Frac a, Frac b, Frac& out) {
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

// Computes a op1 b op2 c. The right pair goes first when it is grouped or when only op2 is High,
// so 2 + 3 × 4 is 14; otherwise the left pair does, so 20 ÷ 5 × 2 is 8. Intermediate results may
// be fractions.
bool Maker::Eval3(ll a, int op1, ll b, int op2, ll c, bool grouped, Frac& out) {
    Frac t;
    if (grouped || (High(op2) && !High(op1))) {
        if (!Apply(op2, Frac(b), Frac(c), t)) return false;
        return Apply(op1, Frac(a), t, out);
    }
    if (!Apply(op1, Frac(a), Frac(b), t)) return false;
    return Apply(op2, t, Frac(c), out);
}

Question Maker::SymbolOps(int diff) {
    const auto& ops = OpSymbols();
    if (diff == 1) {
        for (;;) {
            const int op = static_cast<int>(rng_.Range(0, 3));
            ll a = rng_.Range(2, 40), b = rng_.Range(2, 30);
            if (op == 3) a = b * rng_.Range(2, 9);
            if (op == 1 && a <= b) std::swap(a, b);
            Frac r;
            Apply(op, Frac(a), Frac(b), r);
            if (!r.IsInt() || r.n < 0) continue;
            int matches = 0;
            for (int o = 0; o < 4; ++o) {
                Frac t;
                if (Apply(o, Frac(a), Frac(b), t) && t == r) ++matches;
            }
            // op itself always matches, so a higher count means that another sign fits too: 2 and
            // 2 give 4 with both + and ×.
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
        if (op2 == 3) b = c * rng_.Range(2, grouped ? 30 : 9);
        Frac r;
        if (!Eval3(a, op1, b, op2, c, grouped, r) || !r.IsInt() || r.n < 0) continue;
        // The three wrong pairs must miss the result.
        std::vector<std::pair<int, int>> wrongPairs;
        bool ambiguous = false;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                if (x == op1 && y == op2) continue;
                Frac t;
                // Tests all fifteen other pairs, not just the three shown later. For 6, 2, 2 both
                // 6 + 2 - 2 and 6 - 2 + 2 give 6, so that draw is dropped. A pair that divides by
                // zero cannot match and stays usable as a wrong option.
                if (Eval3(a, x, b, y, c, grouped, t) && t == r) ambiguous = true;
                wrongPairs.emplace_back(x, y);
            }
        if (!ambiguous) {
            // The stable sort keeps this random order among pairs of equal rank. Six pairs share
            // exactly one operator with the answer, enough to fill the three places taken below.
            rng_.Shuffle(wrongPairs);
            // Prefer pairs that share one operator with the answer: they look closest.
            std::stable_sort(wrongPairs.begin(), wrongPairs.end(), [&](auto& p, auto& q) {
                return ((p.first == op1) + (p.second == op2)) > ((q.first == op1) + (q.second == op2));
            });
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

Maker::Mixed Maker::MixedForm(int diff) {
    // Each branch returns the exact value, the result of a typical misreading and the text, which
    // must all use the same operands. The value can be negative, as in 2 × 2 - (30 ÷ 5) = -2;
    // MixedOps then draws again.
    Rng& r = rng_;
    const int form = static_cast<int>(r.Range(0, 5));
    if (diff == 1) {
        switch (form) {
            case 0: {  // a × b - (c ÷ d)
                const ll a = r.Range(2, 9), b = r.Range(2, 9), d = r.Range(2, 5), c = d * r.Range(1, 6);
                return {Frac(a * b) - Frac(c / d), Frac(a * b - c) / Frac(d),
                        S(a) + kTimes + S(b) + kMinus + "(" + S(c) + kDivide + S(d) + ")"};
            }
            case 1: {  // a + b × c
                const ll a = r.Range(2, 20), b = r.Range(2, 9), c = r.Range(2, 9);
                return {Frac(a + b * c), Frac((a + b) * c), S(a) + kPlus + S(b) + kTimes + S(c)};
            }
            case 2: {  // (a + b) × c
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
                const ll b = r.Range(2, 6), c = r.Range(2, 6), a = b * c + r.Range(1, 30);
                return {Frac(a - b * c), Frac((a - b) * c), S(a) + kMinus + S(b) + kTimes + S(c)};
            }
        }
    }
    if (diff == 2) {
        switch (form) {
            case 0: case 1: {  // √n + a²  or  a² - √n
                const ll s = r.Range(2, 12), a = r.Range(2, 9);
                if (form == 0) return {Frac(s + a * a), Frac(s + 2 * a), "√" + S(s * s) + kPlus + S(a) + "²"};
                // The lower bound keeps 2 × aa above s, so doubling instead of squaring still
                // gives a positive slip: s = 12 allows aa from 7, and 14 - 12 = 2.
                const ll aa = r.Range(std::max<ll>(3, s / 2 + 1), 12);
                return {Frac(aa * aa - s), Frac(2 * aa - s > 0 ? 2 * aa - s : aa * aa + s),
                        S(aa) + "²" + kMinus + "√" + S(s * s)};
            }
            case 2: {  // (a + b)² - c
                const ll a = r.Range(1, 6), b = r.Range(1, 6), c = r.Range(1, 20);
                return {Frac((a + b) * (a + b) - c), Frac(a * a + b * b - c),
                        "(" + S(a) + kPlus + S(b) + ")²" + kMinus + S(c)};
            }
            case 3: {  // √n × (a + b)
                const ll s = r.Range(2, 9), a = r.Range(1, 9), b = r.Range(1, 9);
                return {Frac(s * (a + b)), Frac(s * a + b), "√" + S(s * s) + kTimes + "(" + S(a) + kPlus + S(b) + ")"};
            }
            case 4: {  // a × b² - c
                const ll a = r.Range(2, 5), b = r.Range(2, 6), c = r.Range(1, 20);
                return {Frac(a * b * b - c), Frac(a * b * a * b - c), S(a) + kTimes + S(b) + "²" + kMinus + S(c)};
            }
            default: {  // (a² + b) ÷ c
                const ll c = r.Range(2, 6);
                ll a = r.Range(2, 9), b = 0;
                // Fills a² up to a multiple of c. a = 4 and c = 5 leave remainder 1, so b is 4 or
                // a multiple of 5 more.
                b = c - (a * a) % c + c * r.Range(0, 3);
                return {Frac((a * a + b) / c), Frac(a * a + b / c),
                        "(" + S(a) + "²" + kPlus + S(b) + ")" + kDivide + S(c)};
            }
        }
    }
    switch (form) {
        case 0: case 1: {  // 0.5 × a + 1/3 × b
            const ll a = 2 * r.Range(2, 12), b = 3 * r.Range(1, 9);
            return {Frac(a / 2 + b / 3), (Frac(a, 2) + Frac(1, 3)) * Frac(b),
                    "0.5" + kTimes + S(a) + kPlus + "1/3" + kTimes + S(b)};
        }
        case 2: {  // (a.5 + b.5) × c
            const ll a = r.Range(1, 9), b = r.Range(1, 9), c = r.Range(2, 6);
            return {Frac((a + b + 1) * c), Frac(a * 10 + 5, 10) + Frac(b * 10 + 5, 10) * Frac(c),
                    "(" + S(a) + ".5" + kPlus + S(b) + ".5)" + kTimes + S(c)};
        }
        case 3: {  // 1/4 × a - 0.2 × b
            const ll a = 4 * r.Range(3, 12), b = 5 * r.Range(1, 5);
            Frac v = Frac(a, 4) - Frac(b, 5);
            // A negative difference is turned into a sum in value, slip and text alike: a = 12 and
            // b = 25 would give 3 - 5, so 3 + 5 = 8 is asked.
            if (v.n < 0) return {Frac(a, 4) + Frac(b, 5), (Frac(a, 4) + Frac(2, 10)) * Frac(b),
                                 "1/4" + kTimes + S(a) + kPlus + "0.2" + kTimes + S(b)};
            return {v, (Frac(a, 4) - Frac(2, 10)) * Frac(b), "1/4" + kTimes + S(a) + kMinus + "0.2" + kTimes + S(b)};
        }
        case 4: {  // a² × 0.1 + √n
            const ll aa = r.Range(2, 12), s = r.Range(2, 12);
            return {Frac(aa * aa, 10) + Frac(s), Frac(aa * aa) * (Frac(1, 10) + Frac(s)),
                    S(aa) + "²" + kTimes + "0.1" + kPlus + "√" + S(s * s)};
        }
        default: {  // (2/3 × a - b) ÷ c
            const ll c = r.Range(2, 5), a = 3 * r.Range(2, 10);
            const ll t = 2 * a / 3;
            // b gets the same remainder as t on division by c, which makes the answer whole. a =
            // 12 and c = 3 give t = 8; b = 2 + 3 = 5 then leads to (8 - 5) ÷ 3 = 1.
            ll b = (t % c) + c * r.Range(0, std::max<ll>(0, t / c - 1));
            if (b == 0) b = c < t ? c : 0;
            return {Frac(t - b, c), Frac(t) - Frac(b, c), "(2/3" + kTimes + S(a) + kMinus + S(b) + ")" + kDivide + S(c)};
        }
    }
}

Question Maker::MixedOps(int diff) {
    for (;;) {
        Mixed m = MixedForm(diff);
        if (m.value.n < 0) continue;
        std::vector<Frac> c{m.value + Frac(1), m.value + Frac(10)};
        // Reading strictly from left to right is the classic slip, unless it lands far away.
        const bool near = m.slip < m.value * Frac(4) + Frac(10);
        // A fractional slip would stand out beside a whole answer, so it is used only with a
        // fractional one. For 3² × 0.1 + √16 = 4.9 the limit in near is 29.6, and the slip 36.9 is
        // left out.
        if ((m.slip.IsInt() || !m.value.IsInt()) && near) c.push_back(m.slip);
        if (m.value.n >= m.value.d * 2) c.push_back(m.value - Frac(1));
        if (m.value.n >= m.value.d * 11) c.push_back(m.value - Frac(10));
        if (!m.value.IsInt()) c.push_back(Frac(m.value.n / m.value.d));
        else c.push_back(m.value + Frac(2));
        auto fmt = [](Frac v) { return NumberText(v); };
        if (m.value.n == 0) c.push_back(Frac(1));
        return FracQuestion(diff, m.text, m.value, c, fmt);
    }
}

}  // namespace ContentTool::QuestionKinds
