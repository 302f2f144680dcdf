/*
 * Builds number sequences that ask for the next term, and short equations or expressions that ask
 * for one number. A sequence branch fills t with the visible terms, computes the term after them
 * and hands both to SequenceText with its wrong numbers. Equation mostly picks the solution first
 * and derives the printed constants from it, so that the answer is whole, then calls Solve. Both
 * paths end in Numeric, with {0} marking the place of the answer.
 */
#include "tools/content/QuestionMaker.h"

#include <algorithm>

namespace ContentTool::QuestionKinds {

// ---- sequences ----

Question Maker::SequenceQuestion(int diff) {
    std::vector<ll> t;
    std::vector<ll> c;
    const int n = diff == 1 ? 5 : 6;
    const int form = static_cast<int>(rng_.Range(0, 2));
    if (diff == 1) {
        const ll step = rng_.Range(2, 9) * (rng_.Chance(25) ? -1 : 1);
        ll start = rng_.Range(1, 30);
        // Raises the start of a falling sequence so that even the answer stays positive: step -4
        // and start 7 become 27, 23, 19, 15, 11, and the answer is 7.
        if (step < 0) start += -step * n;
        for (int i = 0; i < n; ++i) t.push_back(start + step * i);
        const ll next = start + step * n;
        c = {next + 1, next - 1, next + step, next - step / 2, next + 2};
        return SequenceText(diff, t, next, c);
    }
    if (diff == 2) {
        if (form == 0) {  // alternating steps: 22, 21, 23, 22, 24, 23, ...
            // down is smaller than up, so each pair of steps gains at least 1. After the loop v
            // has already taken the step past the last visible term and is the answer.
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
            for (int i = 0; i < n; ++i) t.push_back(v), v *= r;
            // The last entry repeats the last difference as if the sequence were arithmetic: 1, 3,
            // 9, 27, 81, 243 gives 243 + 162 = 405 instead of 729.
            c = {v + t.back(), v - t.back() / 2, v / r * (r + 1), v + r, t.back() + (t.back() - t[t.size() - 2])};
            return SequenceText(diff, t, v, c);
        }
        // arithmetic with a larger step
        const ll step = rng_.Range(11, 25) * (rng_.Chance(30) ? -1 : 1);
        ll start = rng_.Range(5, 60) + (step < 0 ? -step * n : 0);
        for (int i = 0; i < n; ++i) t.push_back(start + step * i);
        const ll next = start + step * n;
        c = {next + 1, next - 1, next + 10, next - 10, next + step};
        return SequenceText(diff, t, next, c);
    }
    if (form == 0) {  // growing differences
        ll v = rng_.Range(1, 20), d = rng_.Range(1, 5);
        const ll k = rng_.Range(1, 4);
        // v must move before d grows. Start 3, d = 2 and k = 3 give 3, 5, 10, 18, 29, 43 and the
        // answer 60; repeating the last difference of 14 gives 57, which is next - k.
        for (int i = 0; i < n; ++i) t.push_back(v), v += d, d += k;
        const ll next = v;
        c = {next - k, next + k, next + 1, next - 1, t.back() + (t.back() - t[t.size() - 2])};
        return SequenceText(diff, t, next, c);
    }
    if (form == 1) {  // a(n) = p·a(n-1) + a(n-2): 0, 1, 2, 5, 12, 29 or Fibonacci-like
        const ll p = rng_.Range(1, 2);
        ll a = rng_.Range(0, 3), b = a + rng_.Range(1, 3);
        for (int i = 0; i < n; ++i) {
            t.push_back(a);
            // Needs the old a, so it is computed before both variables shift. After n rounds a
            // holds the first term that is not shown: 70 for 0, 1, 2, 5, 12, 29.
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
    const ll m = first + n, next = m * m + off;
    // next - 2 * m + 1 is the last visible term again, so the third option lies 2 above it. For 5,
    // 10, 17, 26, 37, 50 the answer is 65 and that option is 52.
    c = {next + 1, next - 1, next - 2 * m + 1 + 2, t.back() + (t.back() - t[t.size() - 2]), next + m};
    return SequenceText(diff, t, next, c);
}

Question Maker::SequenceText(int diff, const std::vector<ll>& terms, ll next, std::vector<ll> cands) {
    std::string line;
    for (ll v : terms) line += S(v) + ", ";
    line += "{0}";
    return Numeric(diff, texts_.Prompt("sequence", lang_) + "\n" + line, next, std::move(cands),
                   std::any_of(terms.begin(), terms.end(), [](ll v) { return v < 0; }));
}

// ---- equations ----

std::string Maker::Coef(ll a, const std::string& var) {
    if (a == 1) return var;
    if (a == -1) return "-" + var;
    return S(a) + var;
}

Question Maker::Equation(int diff) {
    const int form = static_cast<int>(rng_.Range(0, 3));
    if (diff == 1) {
        const ll x = rng_.Range(1, 20), a = rng_.Range(2, 15);
        switch (form) {
            case 0: return Solve(diff, "x + " + S(a) + " = " + S(x + a), x, {x + 2 * a, x + 1, x - 1, x + a});
            // Here the drawn x is the right side and the unknown is x + a: 7 and 5 give x - 5 = 7
            // with the answer 12. The slips are 7 and 7 - 5 = 2.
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
                // c - b forgets to divide, and (c + b) / a moves b with the wrong sign. For 3x + 6
                // = 18 they give 12 and 8, while x is 4. The second is used only if it divides
                // evenly.
                return Solve(diff, Coef(a, "x") + Term(b) + " = " + S(c), x,
                             {c - b, (c + b) % a == 0 ? (c + b) / a : x + 2, x + 1, x - 1});
            }
            case 2: {  // a(x - b) - c = d
                // b stays below x, so the bracket is positive, except for x = 1, where max keeps
                // the range valid and the bracket is 0.
                const ll a = rng_.Range(2, 5), b = rng_.Range(1, std::max<ll>(1, x - 1)), c = rng_.Range(1, 9);
                const ll d = a * (x - b) - c;
                return Solve(diff, S(a) + "(x - " + S(b) + ")" + kMinus + S(c) + " = " + S(d), x,
                             {x + 1, x - 1, (d + c) / a, x + b, (d + c) / a - b});
            }
            default: {  // (x + a) ÷ b = c
                const ll b = rng_.Range(2, 6), c = rng_.Range(2, 9), a = rng_.Range(1, b * c - 1);
                const ll xx = b * c - a;
                return Solve(diff, "(x + " + S(a) + ")" + kDivide + S(b) + " = " + S(c), xx,
                             {b * c + a, c - a > 0 ? c - a : xx + 2, xx + 1, xx - 1});
            }
        }
    }
    if (form <= 1) {  // ax + b = cx + d
        const ll x = rng_.Range(1, 12), c = rng_.Range(1, 5), a = c + rng_.Range(1, 5);
        const ll b = rng_.Range(-15, 15), d = (a - c) * x + b;
        // Without a constant on the left the equation loses its form, so everything is drawn
        // again, the form included. a is always greater than c, which guarantees a single
        // solution.
        if (b == 0) return Equation(diff);
        const std::string text = Coef(a, "x") + Term(b) + " = " + Coef(c, "x") + Term(d);
        return Solve(diff, text, x, {x + 1, x - 1, (d - b) % (a + c) == 0 ? (d - b) / (a + c) : x + 2, d - b});
    }
    // evaluate an expression in two variables: x = 3, y = 2 → 4x - 3y + 10
    const ll x = rng_.Range(1, 9), y = rng_.Range(1, 9), a = rng_.Range(2, 6), b = rng_.Range(2, 6),
             k = rng_.Range(1, 20);
    const bool minus = rng_.Chance(50);
    const ll v = a * x + (minus ? -b * y : b * y) + k;
    const std::string text = "x = " + S(x) + ", y = " + S(y) + "\n" + Coef(a, "x") + (minus ? kMinus : kPlus) +
                             Coef(b, "y") + kPlus + S(k) + " = {0}";
    // For 4x - 3y + 10 with x = 3 and y = 2 the value is 16; exchanging x and y gives 9, and the
    // wrong sign gives 28.
    const ll swapped = a * y + (minus ? -b * x : b * x) + k;
    const ll signSlip = a * x + (minus ? b * y : -b * y) + k;
    return Numeric(diff, text, v, {swapped, signSlip, v + 1, v - 1, v - k}, true);
}

Question Maker::Solve(int diff, const std::string& equation, ll x, std::vector<ll> cands) {
    return Numeric(diff, equation + "\nx = {0}", x, std::move(cands), false);
}

}  // namespace ContentTool::QuestionKinds
