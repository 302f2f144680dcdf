#pragma once
// Numbers as the questions write them, and the plain fractions the question kinds compute with.
#include <numeric>
#include <string>

namespace ContentTool::QuestionKinds {

using ll = long long;

inline const std::string kPlus = " + ";
inline const std::string kMinus = " - ";
inline const std::string kTimes = " × ";
inline const std::string kDivide = " ÷ ";
inline const std::string kBox = "□";
inline const std::string kEmpty = "{Empty}";

inline std::string S(ll v) { return std::to_string(v); }
// A negative operand after an operator is written in parentheses: 12 + (-3).
std::string P(ll v);

ll Pow10(int n);
int DigitCount(ll v);

// Plain fraction arithmetic of the generator (the validator has its own).
struct Frac {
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

std::string FracText(Frac f);

// A value with a finite decimal form, written with the decimal point; otherwise a fraction.
std::string NumberText(Frac f);

// A decimal given as an integer count of 10^-places.
std::string Dec(ll scaled, int places);

}  // namespace ContentTool::QuestionKinds
