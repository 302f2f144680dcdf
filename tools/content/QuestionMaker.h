#pragma once
// Draws one question of each kind the levels use, from the generator's seeded random source.
// The kinds are defined by topic in QuestionMaker*.cpp.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/LevelCollection.h"
#include "tools/content/Generator.h"
#include "tools/content/QuestionNumbers.h"
#include "tools/content/QuestionTexts.h"
#include "tools/content/Rng.h"

namespace ContentTool::QuestionKinds {

using Brindle::Core::Option;
using Brindle::Core::Question;

class Maker {
public:
    Maker(Rng& rng, const QuestionTexts& texts, const std::string& language, PictureSet& pictures)
        : rng_(rng), texts_(texts), lang_(language), pictures_(pictures) {}

    Rng& rng() { return rng_; }

    // ---- option building ----

    // Three wrong texts drawn from the candidates (duplicates and the right text dropped).
    std::vector<std::string> PickWrong(const std::string& right, std::vector<std::string> cands);
    Question Build(int diff, std::string text, const std::string& right, std::vector<std::string> wrong,
                   std::string image = "");

    // Numeric options: the candidates first, then near misses until three distinct remain.
    std::vector<std::string> NumWrong(ll answer, std::vector<ll> cands, bool allowNegative,
                                      const std::function<std::string(ll)>& fmt = S);
    Question Numeric(int diff, std::string text, ll answer, std::vector<ll> cands, bool allowNegative = false,
                     const std::function<std::string(ll)>& fmt = S, std::string image = "");

    // Fraction options: candidates with the answer's value (or not positive) are dropped.
    Question FracQuestion(int diff, std::string text, Frac answer, std::vector<Frac> cands,
                          const std::function<std::string(Frac)>& fmt = FracText);
    ll Digits(int n) { return n <= 1 ? rng_.Range(1, 9) : rng_.Range(Pow10(n - 1), Pow10(n) - 1); }

    // ---- plain arithmetic ----

    static ll NoCarrySum(ll a, ll b);
    static ll NoBorrowDiff(ll a, ll b);
    Question Add(int diff, ll a, ll b);
    Question Sub(int diff, ll a, ll b);
    Question Mul(int diff, ll a, ll b);
    Question Div(int diff, ll q, ll b);

    // Dividend with exactly n digits, divisor with dd digits.
    std::pair<ll, ll> DivisionPair(int n, int dd);

    // ---- digits hidden by a box ----

    // Hides one digit of `number` (digit index from the left) and returns the text and digit.
    static std::pair<std::string, int> HideDigit(ll number, int index);
    Question DigitQuestion(int diff, const std::string& text, int digit, bool leading);
    Question MissingDigit(int diff, char op, int digits);

    // ---- blanks ----

    // One unknown number in a sum, difference, product or quotient: "{0} + 15 = 42".
    Question Blank(int diff, char op, ll lo, ll hi);

    // ---- negative numbers ----

    ll Signed(int digits) { return Digits(digits) * (rng_.Chance(50) ? -1 : 1); }

    Question NegAdd(int diff, int digits);
    Question NegSub(int diff, int digits);
    Question NegMul(int diff, int digits);
    Question NegDiv(int diff, int digits);

    // ---- powers and roots ----

    Question Square(int diff, ll lo, ll hi);
    Question Cube(int diff);
    Question Root(int diff, ll lo, ll hi);

    // ---- decimals ----

    Question Decimal(int diff, int places, ll intLo, ll intHi);

    // ---- fractions ----

    Frac ProperFrac(ll dlo, ll dhi);
    Question FracValue(int diff);
    std::pair<Frac, Frac> FracPair(int diff);
    Question FracOp(int diff, char op);

    // ---- comparisons and operator symbols ----

    Question Relation(int diff, const std::string& left, const std::string& right, int sign);
    Question CompareInt(int diff);
    Question CompareFrac(int diff);
    static const std::vector<std::string>& OpSymbols();
    // Applies an operator, false when the result is not a whole number.
    static bool Apply(int op, Frac a, Frac b, Frac& out);
    static bool High(int op) { return op >= 2; }
    // a op1 b op2 c with the usual precedence, or a op1 (b op2 c) when grouped.
    static bool Eval3(ll a, int op1, ll b, int op2, ll c, bool grouped, Frac& out);
    Question SymbolOps(int diff);

    // ---- mixed operations ----

    // value, the value read strictly from left to right (the classic slip), text
    struct Mixed {
        Frac value, slip;
        std::string text;
    };
    Mixed MixedForm(int diff);
    Question MixedOps(int diff);

    // ---- sequences ----

    Question SequenceQuestion(int diff);
    Question SequenceText(int diff, const std::vector<ll>& terms, ll next, std::vector<ll> cands);

    // ---- equations ----

    static std::string Coef(ll a, const std::string& var);
    static std::string Term(ll v) { return v < 0 ? kMinus + S(-v) : kPlus + S(v); }

    Question Equation(int diff);
    Question Solve(int diff, const std::string& equation, ll x, std::vector<ll> cands);

    // ---- units, word problems, geometry ----

    struct UnitPair {
        const char* from;
        const char* to;
        ll factor;
    };
    Question UnitConversion(int diff);
    static std::string Fill(std::string text, const std::map<char, ll>& slots);
    Question Word(const std::string& id);
    Question WordOf(int diff);
    Question Geometry(const std::string& id);
    Question GeometryOf(int diff);

private:
    Rng& rng_;
    const QuestionTexts& texts_;
    const std::string& lang_;
    PictureSet& pictures_;
};

}  // namespace ContentTool::QuestionKinds
