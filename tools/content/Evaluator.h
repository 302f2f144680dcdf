#pragma once
// The validator's own exact arithmetic: it reads question texts as a player does and shares
// nothing with the generator. Numbers are rationals, optionally times a power of π.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ContentTool {

struct EvalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Rational {
public:
    Rational() = default;
    Rational(long long n) : num_(n) {}  // NOLINT: whole numbers convert
    Rational(long long n, long long d);

    long long Num() const { return num_; }
    long long Den() const { return den_; }
    bool IsInteger() const { return den_ == 1; }

    friend Rational operator+(const Rational& a, const Rational& b);
    friend Rational operator-(const Rational& a, const Rational& b);
    friend Rational operator*(const Rational& a, const Rational& b);
    friend Rational operator/(const Rational& a, const Rational& b);
    Rational operator-() const { return Rational(-num_, den_); }
    friend bool operator==(const Rational& a, const Rational& b) { return a.num_ == b.num_ && a.den_ == b.den_; }
    friend int Compare(const Rational& a, const Rational& b);
    std::string ToString() const;

private:
    long long num_ = 0;
    long long den_ = 1;
};

// coefficient × π^piPower
struct Number {
    Rational coef;
    int piPower = 0;
    bool operator==(const Number& o) const {
        return coef == o.coef && (piPower == o.piPower || coef == Rational(0));
    }
    std::string ToString() const;
};

using Bindings = std::map<std::string, Number>;

// Reads an expression: + - × ÷ * / with the usual precedence, parentheses, unary minus,
// ² ³, √, π, decimals, fraction literals written without spaces ("3/4" binds tighter than
// ÷), implicit products ("2(x - 3)", "4x") and single-letter variables from `vars`.
Number Evaluate(std::string_view text, const Bindings& vars = {});

enum class Truth { True, False };

// A statement with one or more relations (=, <, >, ≠, ≤, ≥), all of which must hold.
// Returns nullopt when the text holds no relation.
std::optional<Truth> EvaluateStatement(std::string_view text, const Bindings& vars = {});

}  // namespace ContentTool
