/*
 * Reads question text into exact values: Lex cuts it into tokens, Parser walks them by recursive
 * descent, and the result is a rational coefficient times a power of π. Evaluate accepts one
 * expression that fills the whole text, while EvaluateStatement also follows a chain of relations
 * and reports whether they hold. The sums and products of Rational go through Checked, so a result
 * too large for long long ends in an EvalError, as bad syntax does.
 */
#include "tools/content/Evaluator.h"

#include <cstdlib>
#include <numeric>

namespace ContentTool {
namespace {

// The builtins report overflow as true and leave a wrapped value in r, so the throw must come
// before r is returned. An op other than '*' and '+' subtracts.
long long Checked(long long a, long long b, char op) {
    long long r = 0;
    const bool bad = op == '*' ? __builtin_mul_overflow(a, b, &r)
                   : op == '+' ? __builtin_add_overflow(a, b, &r)
                               : __builtin_sub_overflow(a, b, &r);
    if (bad) throw EvalError("number too large");
    return r;
}

}  // namespace

// Stores lowest terms with a positive denominator, the form that operator== relies on when it
// compares the fields: 6/-8 becomes -6/8 and then -3/4. A zero denominator throws.
Rational::Rational(long long n, long long d) {
    if (d == 0) throw EvalError("division by zero");
    if (d < 0) {
        n = Checked(0, n, '-');
        d = Checked(0, d, '-');
    }
    // The gcd of 0 and d is d, so every zero is stored as 0/1 and equals Rational(0).
    const long long g = std::gcd(n < 0 ? -n : n, d);
    num_ = g > 1 ? n / g : n;
    den_ = g > 1 ? d / g : d;
}

// Cross-multiplies and lets the constructor reduce: 1/6 + 1/4 is 10/24, then 5/12. The unreduced
// products must fit too, or Checked throws.
Rational operator+(const Rational& a, const Rational& b) {
    return {Checked(Checked(a.num_, b.den_, '*'), Checked(b.num_, a.den_, '*'), '+'), Checked(a.den_, b.den_, '*')};
}
Rational operator-(const Rational& a, const Rational& b) { return a + (-b); }
Rational operator*(const Rational& a, const Rational& b) {
    return {Checked(a.num_, b.num_, '*'), Checked(a.den_, b.den_, '*')};
}
Rational operator/(const Rational& a, const Rational& b) {
    if (b.num_ == 0) throw EvalError("division by zero");
    return {Checked(a.num_, b.den_, '*'), Checked(a.den_, b.num_, '*')};
}
// Denominators are positive, so cross products keep the order: 2/3 against 3/4 compares 8 with 9
// and gives -1.
int Compare(const Rational& a, const Rational& b) {
    const long long l = Checked(a.num_, b.den_, '*'), r = Checked(b.num_, a.den_, '*');
    return (l > r) - (l < r);
}
std::string Rational::ToString() const {
    return den_ == 1 ? std::to_string(num_) : std::to_string(num_) + "/" + std::to_string(den_);
}

std::string Number::ToString() const {
    std::string s = coef.ToString();
    for (int i = 0; i < piPower; ++i) s += "π";
    return s;
}

namespace {

enum class Tok { Num, Var, Pi, Plus, Minus, Times, Divide, Sq, Cube, Root, LParen, RParen, Rel, End };

struct Token {
    Tok kind;
    Rational value;
    std::string text;  // variable name or relation
};

bool StartsWith(std::string_view s, std::size_t i, std::string_view p) { return s.substr(i, p.size()) == p; }

std::vector<Token> Lex(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    auto readInt = [&](std::size_t& k) {
        long long v = 0;
        if (!digit(k)) throw EvalError("number expected");
        while (digit(k)) v = Checked(Checked(v, 10, '*'), s[k++] - '0', '+');
        return v;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (digit(i)) {
            const std::size_t start = i;
            long long whole = readInt(i);
            Rational v(whole);
            // A point counts only with a digit after it; in "3." it is left over and rejected
            // below as an unexpected character.
            if (i < s.size() && s[i] == '.' && digit(i + 1)) {
                ++i;
                long long frac = 0, scale = 1;
                while (digit(i)) {
                    frac = Checked(Checked(frac, 10, '*'), s[i++] - '0', '+');
                    scale = Checked(scale, 10, '*');
                }
                // For 2.75 the parts are 2 and 75/100, which add up to exactly 11/4.
                v = Rational(whole) + Rational(frac, scale);
            } else if (i < s.size() && s[i] == '/' && digit(i + 1)) {
                ++i;  // a fraction literal: no spaces around its bar
                // The fraction becomes one token, so "1 ÷ 3/4" divides by three quarters and gives
                // 4/3, while "1 ÷ 3 / 4" gives 1/12.
                v = Rational(whole, readInt(i));
            }
            out.push_back({Tok::Num, v, std::string(s.substr(start, i - start))});
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            if (i + 1 < s.size() && ((s[i + 1] >= 'a' && s[i + 1] <= 'z') || (s[i + 1] >= 'A' && s[i + 1] <= 'Z')))
                throw EvalError("words are not arithmetic");
            out.push_back({Tok::Var, {}, std::string(1, c)});
            ++i;
            continue;
        }
        struct Sym {
            std::string_view text;
            Tok kind;
        };
        static const Sym syms[] = {{"×", Tok::Times}, {"*", Tok::Times}, {"÷", Tok::Divide}, {"/", Tok::Divide},
                                   {"+", Tok::Plus},  {"-", Tok::Minus}, {"−", Tok::Minus},  {"²", Tok::Sq},
                                   {"³", Tok::Cube},  {"√", Tok::Root},  {"π", Tok::Pi},     {"(", Tok::LParen},
                                   {")", Tok::RParen}, {"≤", Tok::Rel},  {"≥", Tok::Rel},    {"≠", Tok::Rel},
                                   {"=", Tok::Rel},   {"<", Tok::Rel},   {">", Tok::Rel}};
        bool matched = false;
        for (const auto& sym : syms) {
            if (StartsWith(s, i, sym.text)) {
                out.push_back({sym.kind, {}, std::string(sym.text)});
                i += sym.text.size();
                matched = true;
                break;
            }
        }
        if (!matched) throw EvalError("unexpected character in \"" + std::string(s) + "\"");
    }
    out.push_back({Tok::End, {}, ""});
    return out;
}

// Zero takes on the other operand's power of π, so 0 - 3π works. Otherwise the powers must match,
// because 2 + 3π does not fit in one Number.
Number Add(const Number& a, const Number& b, bool subtract) {
    const Rational bc = subtract ? -b.coef : b.coef;
    if (a.coef == Rational(0)) return {bc, b.piPower};
    if (b.coef == Rational(0)) return a;
    if (a.piPower != b.piPower) throw EvalError("cannot add numbers with and without π");
    return {a.coef + bc, a.piPower};
}
Number Mul(const Number& a, const Number& b) { return {a.coef * b.coef, a.piPower + b.piPower}; }
Number Div(const Number& a, const Number& b) { return {a.coef / b.coef, a.piPower - b.piPower}; }

// Roots numerator and denominator separately, which works because the fraction is in lowest terms:
// 8/18 is held as 4/9 and gives 2/3. A root that is not exact throws.
Number Sqrt(const Number& a) {
    if (a.piPower != 0) throw EvalError("root of π");
    auto isqrt = [](long long v) -> long long {
        if (v < 0) throw EvalError("root of a negative number");
        // The floating-point root is only a first guess; the two loops move it to the exact
        // integer floor.
        long long r = static_cast<long long>(__builtin_sqrt(static_cast<double>(v)));
        while (r * r > v) --r;
        while ((r + 1) * (r + 1) <= v) ++r;
        if (r * r != v) throw EvalError("root is not exact");
        return r;
    };
    return {Rational(isqrt(a.coef.Num()), isqrt(a.coef.Den())), 0};
}

class Parser {
public:
    Parser(std::vector<Token> toks, const Bindings& vars) : t_(std::move(toks)), vars_(vars) {}

    Number Expr() {
        Number v = Term();
        while (Peek() == Tok::Plus || Peek() == Tok::Minus) {
            const bool sub = Next().kind == Tok::Minus;
            v = Add(v, Term(), sub);
        }
        return v;
    }

    Tok Peek() const { return t_[pos_].kind; }
    // Does no bounds check. The End token is consumed only on paths that then throw, so pos_ stays
    // inside the vector.
    const Token& Next() { return t_[pos_++]; }
    const Token& Current() const { return t_[pos_]; }

private:
    Number Term() {
        Number v = Unary();
        for (;;) {
            if (Peek() == Tok::Times) {
                Next();
                v = Mul(v, Unary());
            } else if (Peek() == Tok::Divide) {
                Next();
                v = Div(v, Unary());
            } else if (Peek() == Tok::Var || Peek() == Tok::LParen || Peek() == Tok::Pi || Peek() == Tok::Root) {
                // Calls Power and not Unary, so a minus after a factor stays a subtraction. The
                // product ranks with × and ÷ from left to right: 6 ÷ 2(1 + 2) is 9.
                v = Mul(v, Power());  // implicit product: 2(x - 3), 4x, 25π
            } else {
                return v;
            }
        }
    }

    // The sign applies after any power: -3² is -9, while (-3)² is 9.
    Number Unary() {
        if (Peek() == Tok::Minus) {
            Next();
            Number v = Unary();
            return {-v.coef, v.piPower};
        }
        return Power();
    }

    Number Power() {
        Number v = Primary();
        for (;;) {
            if (Peek() == Tok::Sq) {
                Next();
                v = Mul(v, v);
            } else if (Peek() == Tok::Cube) {
                Next();
                v = Mul(Mul(v, v), v);
            } else {
                return v;
            }
        }
    }

    Number Primary() {
        const Token& tok = Next();
        switch (tok.kind) {
            case Tok::Num: return {tok.value, 0};
            case Tok::Pi: return {Rational(1), 1};
            case Tok::Var: {
                auto it = vars_.find(tok.text);
                if (it == vars_.end()) throw EvalError("unknown " + tok.text);
                return it->second;
            }
            // The root takes a following power with it, so √9² is √81, but √16x is 4 times x.
            case Tok::Root: return Sqrt(Power());
            case Tok::LParen: {
                Number v = Expr();
                if (Next().kind != Tok::RParen) throw EvalError("missing )");
                return v;
            }
            default: throw EvalError("value expected");
        }
    }

    std::vector<Token> t_;
    std::size_t pos_ = 0;
    const Bindings& vars_;
};

bool Holds(const std::string& rel, const Number& a, const Number& b) {
    if (rel == "=") return a == b;
    if (rel == "≠") return !(a == b);
    // Different powers of π cannot be ordered exactly here, except against zero, where the sign of
    // the coefficient decides.
    if (a.piPower != b.piPower && !(a.coef == Rational(0)) && !(b.coef == Rational(0)))
        throw EvalError("cannot compare numbers with and without π");
    const int c = Compare(a.coef, b.coef);
    if (rel == "<") return c < 0;
    if (rel == ">") return c > 0;
    if (rel == "≤") return c <= 0;
    return c >= 0;
}

}  // namespace

Number Evaluate(std::string_view text, const Bindings& vars) {
    Parser p(Lex(text), vars);
    Number v = p.Expr();
    if (p.Peek() != Tok::End) throw EvalError("unexpected \"" + p.Current().text + "\" in \"" + std::string(text) + "\"");
    return v;
}

std::optional<Truth> EvaluateStatement(std::string_view text, const Bindings& vars) {
    Parser p(Lex(text), vars);
    Number left = p.Expr();
    if (p.Peek() == Tok::End) return std::nullopt;
    bool all = true;
    while (p.Peek() == Tok::Rel) {
        const std::string rel = p.Next().text;
        Number right = p.Expr();
        // Holds stands first so that it runs even after a false relation and can still throw. Each
        // relation compares its direct neighbours: 1 < 3 > 2 tests 1 with 3, then 3 with 2.
        all = Holds(rel, left, right) && all;
        left = right;
    }
    if (p.Peek() != Tok::End) throw EvalError("unexpected \"" + p.Current().text + "\" in \"" + std::string(text) + "\"");
    return all ? Truth::True : Truth::False;
}

}  // namespace ContentTool
