/*
 * Checks a built content tree and gathers what it finds as message strings, so one run can report
 * many problems. ValidateTree reads the level collections by language and tag and passes each
 * question to QuestionChecker::Check, which tests its structure first and its mathematics only
 * when the structure holds. The answer is worked out again from the question text, a template or a
 * picture name, then compared with the options. Level counts and picture names gathered on that
 * walk feed the later configuration and picture checks, so the collections have to be read first.
 * Localization tables, atlases, audio and fonts are checked after that.
 */
#include "tools/content/Validator.h"

#include <cairo.h>
#include <webp/decode.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Runtime/Core/LevelCollectionJson.h"
#include "Runtime/Core/SafetyUtils.h"
#include "tools/content/Catalogue.h"
#include "tools/content/Evaluator.h"
#include "Runtime/Core/MinusSign.h"

namespace ContentTool {
using Brindle::Core::WithHyphenMinus;
using Brindle::Core::WithMinusSign;

using Brindle::Core::Question;
namespace fs = std::filesystem;

namespace {

const std::string kEmpty = "{Empty}";

// Keeps empty parts, so "a||b" split at "|" gives "a", "" and "b", and an empty text gives one
// empty part. The result therefore has at least one element. The separator must not be empty, or
// start would stop advancing.
std::vector<std::string> Split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = s.find(sep, start);
        if (p == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + sep.size();
    }
}

// False for an empty text, and also for a sign, a decimal point or a space, so a true result means
// a plain whole number.
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::string kSquare = "□";
const std::string kTriangle = "△";

// Compares at every byte position. That counts no symbol twice, because in UTF-8 the bytes of one
// character cannot match starting from the middle of another.
int CountBoxes(const std::string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s.compare(i, kSquare.size(), kSquare) == 0 || s.compare(i, kTriangle.size(), kTriangle) == 0) ++n;
    return n;
}

// Blank markers {0}, {1}, ... in the text, by index.
std::set<int> Blanks(const std::string& s) {
    std::set<int> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '{') continue;
        std::size_t j = i + 1;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        // At least one digit is needed between the braces, so "{}" and "{a}" are left alone. A
        // marker that occurs twice is entered once, as the result is a set.
        if (j > i + 1 && j < s.size() && s[j] == '}') out.insert(std::stoi(s.substr(i + 1, j - i - 1)));
    }
    return out;
}

// Puts an option into the question the way the win screen does: boxes take the digits of a
// whole number or the "|" parts; blanks take the "|" parts. Empty when the option does not fit.
std::optional<std::string> FillIn(std::string text, const std::string& option) {
    // A text may use boxes or numbered blanks, but not both, because an option's parts could not
    // be shared out between the two kinds.
    const int boxes = CountBoxes(text);
    const auto blanks = Blanks(text);
    if (boxes > 0 && !blanks.empty()) return std::nullopt;
    if (boxes > 0) {
        std::vector<std::string> parts;
        // "47" fills two boxes with 4 and 7. A box that needs several digits or a symbol takes the
        // "|" form, as in "12|5"; a plain "12" counts as two parts and does not fit a single box.
        if (AllDigits(option))
            for (char c : option) parts.emplace_back(1, c);
        else
            parts = Split(option, "|");
        if (static_cast<int>(parts.size()) != boxes) return std::nullopt;
        std::size_t k = 0;
        std::string out;
        for (std::size_t i = 0; i < text.size();) {
            if (text.compare(i, kSquare.size(), kSquare) == 0 || text.compare(i, kTriangle.size(), kTriangle) == 0) {
                out += parts[k++];
                i += kSquare.size();  // both symbols are three bytes
            } else {
                out += text[i++];
            }
        }
        return out;
    }
    if (!blanks.empty()) {
        const auto parts = Split(option, "|");
        // The indices are distinct and not negative, so a matching count and a highest index of
        // count - 1 prove that they are exactly 0 to count - 1. Markers {0} and {2} with two parts
        // fail, since 2 is not 1.
        if (parts.size() != blanks.size() || *blanks.rbegin() != static_cast<int>(parts.size()) - 1) return std::nullopt;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const std::string marker = "{" + std::to_string(k) + "}";
            // A marker that appears several times gets the same part at each place.
            for (std::size_t p = text.find(marker); p != std::string::npos; p = text.find(marker, p))
                text.replace(p, marker.size(), parts[k]);
        }
        return text;
    }
    // Without slots the option plays no part and the text comes back unchanged. CheckMeaning then
    // evaluates it as a bare expression and compares the options with its value.
    return text;
}

// A filled-in text read as math: lines and ", "-separated clauses; "v = value" clauses bind
// v; every relation must hold. Returns the truth, or the value when the text is a bare
// expression.
struct MathResult {
    // When this is false the text was a bare expression: value holds the result, and holds is
    // merely still at its starting value of true. Test this field before using the other two.
    bool isStatement = false;
    bool holds = false;
    Number value;
};

// Works in two passes, so that a relation may stand before the assignment it depends on: in "x + 1
// = 4, x = 3" the first pass binds x and the second checks the sum.
MathResult ReadMath(const std::string& text) {
    std::vector<std::string> clauses;
    for (const auto& line : Split(text, "\n"))
        for (const auto& c : Split(line, ", ")) clauses.push_back(c);
    Bindings vars;
    std::vector<bool> binding(clauses.size(), false);
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        const auto& c = clauses[i];
        // The letter must not be bound yet. In "x = 2, x = 3" the second clause is therefore read
        // as a relation with x = 2 and does not replace the first value.
        if (c.size() > 4 && c[0] >= 'a' && c[0] <= 'z' && c.compare(1, 3, " = ") == 0 && !vars.count(c.substr(0, 1))) {
            try {
                // The right side of an assignment is evaluated before the left, so when Evaluate
                // throws no entry for the letter has been created, and the clause can still be
                // read as a relation in the second pass.
                vars[c.substr(0, 1)] = Evaluate(c.substr(4));
                binding[i] = true;
            } catch (const EvalError&) {
                // not a plain assignment; read it as a relation below
            }
        }
    }
    MathResult r;
    r.holds = true;
    int expressions = 0;
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        if (binding[i]) {
            // A binding counts as a statement that holds, so a text made of assignments alone is a
            // true statement and not an expression.
            r.isStatement = true;
            continue;
        }
        // An empty result means the clause has no relation in it and is evaluated for its value
        // instead.
        const auto t = EvaluateStatement(clauses[i], vars);
        if (!t) {
            ++expressions;
            r.value = Evaluate(clauses[i], vars);
            continue;
        }
        r.isStatement = true;
        // Only Truth::True keeps the whole text true; one clause with another result makes it
        // false for good.
        r.holds = r.holds && *t == Truth::True;
    }
    // Exactly one expression may stand, and only by itself. "3 + 4, 5 + 6" has two values and "x =
    // 2, x + 1" mixes both kinds, so neither has one clear reading.
    if (expressions > 0 && (r.isStatement || expressions > 1)) throw EvalError("mixed statement and expression");
    return r;
}

// Matches a text against a pattern with slots {a}, {b}, ... standing for whole numbers.
bool MatchPattern(const std::string& pattern, const std::string& text, Bindings& slots) {
    // Walks both texts once without backtracking; a slot takes as many digits as it can. "{a} +
    // {b}" against "12 + -3" gives a = 12 and b = -3. Slots found before a mismatch stay in the
    // map, so a caller must ignore them on false and use a fresh map for the next pattern.
    std::size_t p = 0, t = 0;
    while (p < pattern.size()) {
        if (pattern[p] == '{' && p + 2 < pattern.size() && pattern[p + 2] == '}' && pattern[p + 1] >= 'a' &&
            pattern[p + 1] <= 'z') {
            std::size_t e = t;
            if (e < text.size() && text[e] == '-') ++e;
            const std::size_t digitsFrom = e;
            while (e < text.size() && text[e] >= '0' && text[e] <= '9') ++e;
            // A slot needs at least one digit; a lone hyphen is no number.
            if (e == digitsFrom) return false;
            slots[std::string(1, pattern[p + 1])] = Number{Rational(std::stoll(text.substr(t, e - t))), 0};
            t = e;
            p += 3;
            continue;
        }
        if (t >= text.size() || text[t] != pattern[p]) return false;
        ++p;
        ++t;
    }
    // Text left over after the end of the pattern is a mismatch too, so a template cannot match
    // just the beginning of a question.
    return t == text.size();
}

// Units with the same dimension number convert into each other by the ratio of their factors.
// Months and years have a group of their own, because a month has no fixed length in seconds.
struct UnitInfo {
    const char* symbol;
    int dimension;
    long long factor;
};
// The validator's own unit table, in the smallest unit of each dimension.
const std::vector<UnitInfo>& Units() {
    // Static, so the pointers CheckMeaning keeps into this table stay valid after the call.
    static const std::vector<UnitInfo> units{
        {"s", 0, 1},     {"min", 0, 60},       {"h", 0, 3600}, {"d", 0, 86400}, {"wk", 0, 604800},
        {"mo", 1, 1},    {"yr", 1, 12},        {"mm", 2, 1},   {"cm", 2, 10},   {"m", 2, 1000},
        {"km", 2, 1000000}, {"g", 3, 1},       {"kg", 3, 1000}, {"ml", 4, 1},   {"l", 4, 1000}};
    return units;
}

// Removes spaces only, not tabs or line breaks. A text of nothing but spaces becomes empty, which
// is how CheckLocalization finds blank texts.
std::string Strip(const std::string& s) {
    const auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

}  // namespace

// Tests what can be judged without understanding the question: difficulty from 1 to 3, four
// options, one right answer, and no empty or repeated choices. An empty result means that the
// mathematics passed as well.
std::vector<std::string> QuestionChecker::Check(const Question& q, const std::string& language) const {
    std::vector<std::string> errors;
    auto err = [&](const std::string& m) { errors.push_back(m); };
    if (q.text.empty()) err("empty question text");
    if (q.info.difficulty < 1 || q.info.difficulty > 3) err("difficulty " + std::to_string(q.info.difficulty));
    if (q.options.size() != 4) err("has " + std::to_string(q.options.size()) + " options");
    int answers = 0, placeholders = 0;
    std::set<std::string> seen;
    for (const auto& o : q.options) {
        if (o.isAnswer) ++answers;
        if (o.text == kEmpty) {
            ++placeholders;
            if (o.isAnswer) err("a placeholder is marked right");
            // Skips the tests below, so that two placeholders do not count as duplicate options.
            continue;
        }
        if (o.text.empty()) err("empty option");
        if (!seen.insert(o.text).second) err("duplicate option \"" + o.text + "\"");
    }
    if (answers != 1) err(std::to_string(answers) + " options marked right");
    // With four options this leaves at least two real choices.
    if (placeholders > 2) err(std::to_string(placeholders) + " placeholders");
    // Hidden slots only where fewer choices make sense: the relation symbols.
    if (placeholders > 0)
        for (const auto& o : q.options)
            if (o.text != kEmpty && o.text != "<" && o.text != ">" && o.text != "=")
                err("placeholder beside the option \"" + o.text + "\"");
    // CheckMeaning relies on these rules: it dereferences the right option, which exists only if
    // one is marked, and tells options apart by their text, which works only without duplicates.
    if (!errors.empty()) return errors;
    for (auto& e : CheckMeaning(q, language)) errors.push_back(std::move(e));
    return errors;
}

// Tries the question forms in a fixed order: picture, sequence, word problem, unit conversion,
// arithmetic. The first form that recognises the question gives the verdict and returns, so a new
// form has to be placed before any broader one that would also accept its texts. Arithmetic comes
// last because it takes whatever is left.
std::vector<std::string> QuestionChecker::CheckMeaning(const Question& shown, const std::string& language) const {
    // Read with either sign: the checks below and the texts of words.json use the hyphen.
    Question q = shown;
    q.text = WithHyphenMinus(q.text);
    for (auto& o : q.options) o.text = WithHyphenMinus(o.text);
    std::vector<std::string> errors;
    // These pointers lead into the options of the local copy q, so that list must not change size
    // while they are in use.
    const Brindle::Core::Option* right = nullptr;
    std::vector<const Brindle::Core::Option*> wrong;
    for (const auto& o : q.options) {
        if (o.isAnswer) right = &o;
        else if (o.text != kEmpty) wrong.push_back(&o);
    }

    // Checks numeric options against the expected value.
    auto judgeNumbers = [&](const Number& expected, const std::string& suffix) {
        // The suffix has to be present and is cut off before evaluation: with the suffix " cm" the
        // option "24 cm" is read as 24. On failure the message is recorded and the caller must not
        // use out.
        auto read = [&](const std::string& text, Number& out) {
            if (text.size() < suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
                errors.push_back("option \"" + text + "\" lacks \"" + suffix + "\"");
                return false;
            }
            try {
                out = Evaluate(text.substr(0, text.size() - suffix.size()));
                return true;
            } catch (const EvalError& e) {
                errors.push_back("option \"" + text + "\" is not a number: " + e.what());
                return false;
            }
        };
        // Options are compared as evaluated Numbers and not as texts, so a wrong option can be
        // reported even when it is spelled differently from the right one.
        Number v;
        if (read(right->text, v) && !(v == expected))
            errors.push_back("right option \"" + right->text + "\" but the answer is " + expected.ToString() + suffix);
        for (const auto* w : wrong)
            if (read(w->text, v) && v == expected) errors.push_back("wrong option \"" + w->text + "\" is right too");
        // A question that cannot give a negative number offers none.
        const std::string& t = q.text;
        // Looks for signs that negative numbers belong to the question. "12 + (-3)" counts, while
        // "12 - 3" does not, because the spaced minus is subtraction. The last case accepts a
        // subtraction beside the letter y, as in "x - y = 8", where an unknown may turn out
        // negative.
        const bool negativeText = t.find("(-") != std::string::npos || (!t.empty() && t[0] == '-') ||
                                  t.find("= -") != std::string::npos || t.find("\n-") != std::string::npos ||
                                  t.find(", -") != std::string::npos ||
                                  (t.find('y') != std::string::npos && t.find(" - ") != std::string::npos);
        // Applies only when the expected value is zero or more; a negative answer naturally has
        // negative neighbours among the options.
        if (Compare(expected.coef, Rational(0)) >= 0 && !negativeText)
            for (const auto* w : wrong)
                if (read(w->text, v) && Compare(v.coef, Rational(0)) < 0)
                    errors.push_back("negative option \"" + w->text + "\" for a positive answer");
    };
    // Turns a failed evaluation into a message, so callers judge the options only when there is a
    // value to judge them by.
    auto evalCheck = [&](const std::string& check, const Bindings& slots, Number& out) {
        try {
            out = Evaluate(check, slots);
            return true;
        } catch (const EvalError& e) {
            errors.push_back(std::string("checkable form fails: ") + e.what());
            return false;
        }
    };

    // Pictures: the template with this text and picture kind, slots from the picture name.
    if (!q.info.image.empty()) {
        // The name carries the values: "geo_rect_4_6" splits into the prefix, the kind "rect", and
        // 4 and 6, which go to the template's slots in their listed order. A template with two
        // slots thus needs exactly four parts.
        const auto parts = Split(q.info.image, "_");
        if (parts.size() < 2 || parts[0] != "geo") return {"picture \"" + q.info.image + "\" has no checkable form"};
        for (const auto& g : texts_.geometry) {
            // The template text must equal the whole question, so the measurements come from the
            // picture name and not from the text.
            if (g.picture != parts[1] || g.text.count(language) == 0 || g.text.at(language) != q.text) continue;
            if (parts.size() != g.slots.size() + 2) return {"picture \"" + q.info.image + "\" has the wrong slot count"};
            Bindings slots;
            for (std::size_t i = 0; i < g.slots.size(); ++i)
                slots[g.slots[i]] = Number{Rational(std::stoll(parts[i + 2])), 0};
            Number expected;
            if (evalCheck(g.check, slots, expected)) judgeNumbers(expected, g.suffix);
            return errors;
        }
        // A question with a picture does not fall through to the later forms, even if its text
        // could be read as one of them.
        return {"no geometry form for \"" + q.text + "\" with picture " + q.info.image};
    }

    // Sequences: continued by the first rule that fits every shown term.
    const auto lines = Split(q.text, "\n");
    if (lines.size() == 2 && texts_.prompts.count("sequence") && texts_.Prompt("sequence", language) == lines[0]) {
        auto items = Split(lines[1], ", ");
        // Four items mean at least three shown terms and the blank, which must come last since
        // only the next term is predicted.
        if (items.size() < 4 || items.back() != "{0}") return {"sequence without a blank at its end"};
        items.pop_back();
        std::vector<Rational> t;
        try {
            for (const auto& s : items) t.push_back(Evaluate(s).coef);
        } catch (const EvalError& e) {
            return {std::string("sequence term: ") + e.what()};
        }
        const std::size_t n = t.size();
        // Every rule that fits adds its own prediction, and all of them must agree. A sequence
        // that two rules continue differently has no single answer and is reported.
        std::vector<Rational> predictions;
        // Constant differences of order one or two.
        for (int order = 1; order <= 2; ++order) {
            // rows[k] holds the k-th differences, with the terms themselves in rows[0]. For 1, 4,
            // 9, 16 the rows below are 3, 5, 7 and 2, 2.
            std::vector<std::vector<Rational>> rows{t};
            for (int k = 0; k < order; ++k) {
                std::vector<Rational> d;
                for (std::size_t i = 1; i < rows.back().size(); ++i) d.push_back(rows.back()[i] - rows.back()[i - 1]);
                rows.push_back(d);
            }
            const auto& last = rows.back();
            // One value alone would always look constant, so two equal ones are needed. Order one
            // therefore takes at least three terms and order two at least four.
            if (last.size() < 2 || !std::all_of(last.begin(), last.end(), [&](const Rational& v) { return v == last[0]; }))
                continue;
            Rational next = last[0];
            // Adds back up through the rows: for 1, 4, 9, 16 the constant 2 gives 7 + 2 = 9 and
            // then 16 + 9 = 25.
            for (int k = order - 1; k >= 0; --k) next = rows[static_cast<std::size_t>(k)].back() + next;
            predictions.push_back(next);
        }
        // Two differences taking turns.
        if (n >= 5) {
            // Five terms give four differences, so both alternating steps are seen twice. For 1,
            // 3, 4, 6, 7 they are 2, 1, 2, 1; the next step equals the one before last, so 7 + 2 =
            // 9 follows.
            std::vector<Rational> d;
            for (std::size_t i = 1; i < n; ++i) d.push_back(t[i] - t[i - 1]);
            bool fits = true;
            for (std::size_t i = 2; i < d.size(); ++i) fits = fits && d[i] == d[i - 2];
            if (fits) predictions.push_back(t.back() + d[d.size() - 2]);
        }
        // A constant ratio.
        if (n >= 3 && std::none_of(t.begin(), t.end(), [](const Rational& v) { return v == Rational(0); })) {
            // Zero terms are ruled out first because each term but the last is used as a divisor.
            // The ratio is an exact fraction, so 8, 4, 2 gives 1/2 and continues with 1.
            const Rational r = t[1] / t[0];
            bool fits = true;
            for (std::size_t i = 2; i < n; ++i) fits = fits && t[i] / t[i - 1] == r;
            if (fits) predictions.push_back(t.back() * r);
        }
        // t(k) = p·t(k-1) + q·t(k-2) with whole p and q, checked on the terms not used to find them.
        if (n >= 6) {
            // Solves t[2] = p·t[1] + q·t[0] and t[3] = p·t[2] + q·t[1] for p and q; this is the
            // determinant. For 1, 1, 2, 3, 5, 8 it is -1, both p and q come out as 1, and 8 + 5 =
            // 13 follows. It is zero when the first three terms have a constant ratio, and p and q
            // are then not determined.
            const Rational det = t[1] * t[1] - t[0] * t[2];
            if (!(det == Rational(0))) {
                const Rational p = (t[2] * t[1] - t[0] * t[3]) / det;
                const Rational qq = (t[1] * t[3] - t[2] * t[2]) / det;
                // Four terms always yield some p and q when the determinant is not zero. Whole
                // values and at least two further terms that agree are what make the rule count as
                // found.
                bool fits = p.IsInteger() && qq.IsInteger();
                for (std::size_t i = 2; i < n && fits; ++i) fits = t[i] == p * t[i - 1] + qq * t[i - 2];
                if (fits) predictions.push_back(p * t[n - 1] + qq * t[n - 2]);
            }
        }
        if (predictions.empty()) return {"no rule continues the sequence " + lines[1]};
        for (const auto& p : predictions)
            if (!(p == predictions[0])) return {"two rules continue the sequence " + lines[1] + " differently"};
        judgeNumbers(Number{predictions[0], 0}, "");
        return errors;
    }

    // Word problems: the template that matches, evaluated with the numbers it found.
    for (const auto& w : texts_.words) {
        // Created anew for each template, since a failed MatchPattern may leave slots behind.
        Bindings slots;
        if (w.text.count(language) == 0 || !MatchPattern(w.text.at(language), q.text, slots)) continue;
        Number expected;
        if (evalCheck(w.check, slots, expected)) {
            // Tested on the computed answer itself, apart from the options, so a template whose
            // numbers do not divide evenly is reported even if its right option agrees.
            if (!expected.coef.IsInteger() || Compare(expected.coef, Rational(0)) < 0)
                errors.push_back("word problem answer " + expected.ToString() + " is not a whole number");
            judgeNumbers(expected, "");
        }
        return errors;
    }

    // Unit conversions: "<n> <unit> = {0} <unit>".
    {
        const auto eq = q.text.find(" = {0} ");
        if (eq != std::string::npos && q.text.find('\n') == std::string::npos) {
            // The marker " = {0} " is seven characters long, so the target unit's name starts at
            // eq + 7.
            const std::string left = q.text.substr(0, eq), toName = q.text.substr(eq + 7);
            const auto sp = left.find(' ');
            if (sp != std::string::npos) {
                // Cuts at the first space only, so a unit name may itself contain spaces.
                const std::string amount = left.substr(0, sp), fromName = left.substr(sp + 1);
                const UnitInfo* from = nullptr;
                const UnitInfo* to = nullptr;
                for (const auto& u : Units()) {
                    auto it = texts_.units.find(u.symbol);
                    // A unit without a name in this language cannot be matched and is passed over.
                    if (it == texts_.units.end() || !it->second.count(language)) continue;
                    if (it->second.at(language) == fromName) from = &u;
                    if (it->second.at(language) == toName) to = &u;
                }
                // If a unit is unknown or the amount is not a plain whole number, the question
                // goes on to the arithmetic reading below.
                if (from && to && AllDigits(amount)) {
                    if (from->dimension != to->dimension) return {"units of different kinds in \"" + q.text + "\""};
                    // Three hours in minutes are 3 * 3600/60 = 180. The factor is a fraction, so
                    // converting to a larger unit stays exact: 30 minutes in hours give 1/2.
                    const Rational expected = Rational(std::stoll(amount)) * Rational(from->factor, to->factor);
                    judgeNumbers(Number{expected, 0}, "");
                    return errors;
                }
            }
        }
    }

    // Arithmetic: put each option in and decide the statement.
    auto judge = [&](const std::string& option, bool& ok, Number& value, bool& statement) {
        // The return value tells whether the outputs can be used; false means that a message has
        // already been recorded.
        const auto filled = FillIn(q.text, option);
        if (!filled) {
            errors.push_back("option \"" + option + "\" does not fit \"" + q.text + "\"");
            return false;
        }
        try {
            const auto r = ReadMath(*filled);
            ok = r.holds;
            value = r.value;
            statement = r.isStatement;
            return true;
        } catch (const EvalError& e) {
            // A wrong operator that divides by zero or leaves the whole numbers is simply false.
            ok = false;
            // Marking it as a false statement lets a wrong option pass as simply wrong. For the
            // right option the same failure is an error, and the false returned below ends the
            // check.
            statement = true;
            if (option == right->text) errors.push_back("cannot read \"" + *filled + "\": " + e.what());
            return option != right->text;
        }
    };
    bool ok = false, statement = false;
    Number value;
    // The right option goes first because its reading decides how the others are judged: as
    // fillings of a statement or as numbers.
    if (!judge(right->text, ok, value, statement)) return errors;
    if (statement) {
        if (!ok) errors.push_back("right option \"" + right->text + "\" does not satisfy \"" + q.text + "\"");
        // The right option has to make the statement true and each wrong one must not, so a
        // question with a second solution among its options is reported.
        for (const auto* w : wrong) {
            bool wok = false, wst = false;
            Number wv;
            if (judge(w->text, wok, wv, wst) && wok) errors.push_back("wrong option \"" + w->text + "\" satisfies too");
        }
        return errors;
    }
    // A bare expression: the right option is its value.
    judgeNumbers(value, "");
    return errors;
}

namespace {

// Unlike Blanks, this takes whatever stands between the braces, so named placeholders are found as
// well. The result is a set, so translations may change the order or repeat a placeholder. An
// opening brace that is not closed ends the search.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        const auto e = text.find('}', i);
        if (e == std::string::npos) break;
        out.insert(text.substr(i, e - i + 1));
        i = e;
    }
    return out;
}

std::string ReadFile(const fs::path& p) {
    // Binary mode keeps the bytes unchanged, which encrypted data and the signature tests need.
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

namespace {
// Each language's own quotes, never the typewriter's; French sets a no-break space before
// : ; ! ? and inside « », so no line starts with the mark alone.
std::vector<std::string> TypographyFaults(const std::string& lang, const std::string& text) {
    std::vector<std::string> faults;
    if (text.find('"') != std::string::npos) faults.push_back("uses a straight quote");
    // The rules below are French only; other languages are done after the quote test.
    if (lang != "French") return faults;
    const std::string nbsp = "\u00A0", narrow = "\u202F";
    auto spacedBefore = [&](std::size_t at) {
        // Looks back by the length of each space in bytes, and the position tests keep that from
        // going before the start of the text. Either width of no-break space will do.
        return (at >= nbsp.size() && text.compare(at - nbsp.size(), nbsp.size(), nbsp) == 0) ||
               (at >= narrow.size() && text.compare(at - narrow.size(), narrow.size(), narrow) == 0);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ':' && c != ';' && c != '!' && c != '?') continue;
        if (i + 1 < text.size() && text[i + 1] == '/') continue;  // an address
        if (!spacedBefore(i)) faults.push_back(std::string("has no no-break space before '") + c + "'");
    }
    const std::string open = "\u00AB", close = "\u00BB";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        // A mark at the very end of the text leaves nothing to compare and is reported like one
        // without a space.
        if (text.compare(at + open.size(), nbsp.size(), nbsp) != 0 && text.compare(at + open.size(), narrow.size(), narrow) != 0)
            faults.push_back("has no no-break space after '\u00AB'");
    }
    for (std::size_t at = text.find(close); at != std::string::npos; at = text.find(close, at + 1)) {
        if (!spacedBefore(at)) faults.push_back("has no no-break space before '\u00BB'");
    }
    return faults;
}
}  // namespace

// English sets the keys and placeholders for the other languages. It also passes through the loop
// itself, so its own blank texts, named placeholders and straight quotes are found too.
std::vector<std::string> CheckLocalization(const std::map<std::string, TextTable>& tables) {
    std::vector<std::string> errors;
    auto en = tables.find("English");
    if (en == tables.end()) return {"no English table"};
    for (const auto& [lang, table] : tables) {
        for (const auto& [key, text] : en->second) {
            auto it = table.find(key);
            if (it == table.end()) {
                errors.push_back(lang + ": missing key \"" + key + "\"");
                continue;
            }
            if (Strip(it->second).empty()) errors.push_back(lang + ": empty text for \"" + key + "\"");
            // Compared as sets: "{0} of {1}" may become "{1}: {0}", but dropping or adding a
            // number is reported.
            if (Placeholders(it->second) != Placeholders(text))
                errors.push_back(lang + ": placeholders of \"" + key + "\" differ from English");
            for (const auto& p : Placeholders(it->second)) {
                const std::string inner = p.substr(1, p.size() - 2);
                if (!AllDigits(inner)) errors.push_back(lang + ": named placeholder " + p + " in \"" + key + "\"");
            }
        }
        for (const auto& [key, text] : table) {
            if (!en->second.count(key)) errors.push_back(lang + ": extra key \"" + key + "\"");
            for (const auto& fault : TypographyFaults(lang, text)) errors.push_back(lang + ": \"" + key + "\" " + fault);
        }
    }
    return errors;
}

// Compares the configuration with the levels actually read. Text that is not JSON ends the check
// at once; a missing or wrongly typed field ends it at that point, with the messages gathered so
// far kept.
std::vector<std::string> CheckConfiguration(const std::string& configJson,
                                            const std::map<std::string, std::map<std::string, int>>& levelCounts) {
    std::vector<std::string> errors;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(configJson);
    } catch (const nlohmann::json::exception& e) {
        return {std::string("configuration is not JSON: ") + e.what()};
    }
    try {
        const auto& loc = j.at("localization");
        const std::string def = loc.at("default language").get<std::string>();
        std::set<std::string> languages;
        for (const auto& entry : loc.at("language list")) {
            const auto& info = entry.at("language info");
            const std::string lang = info.at("language").get<std::string>();
            if (!languages.insert(lang).second) errors.push_back("configuration lists " + lang + " twice");
            if (info.at("display name").get<std::string>().empty()) errors.push_back(lang + ": no display name");
            if (info.at("two letter ISO language name").get<std::string>().size() != 2)
                errors.push_back(lang + ": bad ISO code");
            std::set<std::string> tags;
            for (const auto& region : entry.at("level config").at("regions")) {
                // Only the "Normal" region is compared, so a tag listed solely under another
                // region counts as not configured.
                if (region.at("region").get<std::string>() != "Normal") continue;
                for (const auto& t : region.at("tags")) {
                    const std::string tag = t.at("tag").get<std::string>();
                    tags.insert(tag);
                    const int count = t.at("count").get<int>();
                    auto lc = levelCounts.find(lang);
                    // A collection that could not be read has no entry here and becomes -1, which
                    // differs from any real count and so shows up as a mismatch.
                    const int actual = lc == levelCounts.end() || !lc->second.count(tag) ? -1 : lc->second.at(tag);
                    if (actual != count)
                        errors.push_back(lang + "/" + tag + ": configuration says " + std::to_string(count) +
                                         " levels, the collection holds " + std::to_string(actual));
                }
            }
            for (const auto& t : kTags)
                if (!tags.count(std::string(t.name))) errors.push_back(lang + ": tag " + std::string(t.name) + " not configured");
        }
        if (!languages.count(def)) errors.push_back("default language " + def + " is not offered");
        for (const auto& l : kLanguages)
            if (!languages.count(std::string(l.name))) errors.push_back("language " + std::string(l.name) + " not offered");
        const auto& daily = j.at("").at("daily reward");
        const int reset = daily.at("reset day").get<int>();
        const auto& list = daily.at("daily reward list");
        if (reset != static_cast<int>(list.size())) errors.push_back("reset day differs from the number of reward days");
        // Starting at 0 makes the first day need at least one gem, and each later day must give
        // more than the one before: 10, 20, 20 is reported at day 3.
        int last = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The entries must be in order, with the first called "Day1", since the index starts
            // at 0 and the names at 1.
            if (list[i].at("type").get<std::string>() != "Day" + std::to_string(i + 1))
                errors.push_back("daily reward entry " + std::to_string(i + 1) + " has the wrong type");
            const int gems = list[i].at("gem count").get<int>();
            if (gems <= last) errors.push_back("daily reward gems do not rise at day " + std::to_string(i + 1));
            last = gems;
        }
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(std::string("configuration: ") + e.what());
    }
    return errors;
}

namespace {

bool DecodesAsWebp(const std::vector<std::uint8_t>& bytes) {
    int w = 0, h = 0;
    // Decodes the whole picture and not just its header, so damaged pixel data is noticed too. The
    // buffer belongs to the caller and goes back through WebPFree.
    std::uint8_t* px = WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h);
    if (!px) return false;
    WebPFree(px);
    return w > 0 && h > 0;
}

void CheckAtlas(const fs::path& png, std::vector<std::string>& errors) {
    fs::path manifest = png;
    // The manifest lies beside the sheet under the same name: UI.png goes with UI.atlas.json.
    manifest.replace_extension(".atlas.json");
    if (!fs::exists(png) || !fs::exists(manifest)) {
        errors.push_back("missing atlas " + png.string());
        return;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    // cairo returns a surface object even when loading fails, so success is read from its status
    // and not from the pointer, and the surface is destroyed in both cases. The size must be taken
    // before that.
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    const int w = ok ? cairo_image_surface_get_width(s) : 0, h = ok ? cairo_image_surface_get_height(s) : 0;
    cairo_surface_destroy(s);
    if (!ok) {
        errors.push_back("atlas sheet does not decode: " + png.string());
        return;
    }
    try {
        const auto j = nlohmann::json::parse(ReadFile(manifest));
        const auto& sprites = j.at("sprites");
        if (sprites.empty()) errors.push_back("atlas without sprites: " + manifest.string());
        for (auto it = sprites.begin(); it != sprites.end(); ++it) {
            const int x = it->at("x"), y = it->at("y"), sw = it->at("w"), sh = it->at("h");
            // A sprite may touch the right and bottom edges but not cross them: on a sheet 64
            // wide, x = 56 with w = 8 fits and x = 60 does not.
            if (x < 0 || y < 0 || sw <= 0 || sh <= 0 || x + sw > w || y + sh > h)
                errors.push_back("sprite " + it.key() + " lies outside its sheet " + png.string());
        }
    } catch (const std::exception& e) {
        errors.push_back("atlas manifest " + manifest.string() + ": " + e.what());
    }
}

}  // namespace

// Runs all checks and returns the collected messages together with the totals. Failures to read or
// parse a file are caught close to where they occur, so one bad file does not stop the rest.
ValidationReport ValidateTree(const std::string& dirText, const QuestionTexts& texts, const std::string& password) {
    ValidationReport report;
    const fs::path dir(dirText);
    auto err = [&](const std::string& m) { report.errors.push_back(m); };
    QuestionChecker checker(texts);
    std::set<std::string> images;
    std::map<std::string, std::map<std::string, int>> levelCounts;

    for (const auto& lang : kLanguages) {
        const std::string language(lang.name);
        for (const auto& tag : kTags) {
            const fs::path file = dir / (LevelResourcePath(language, tag.name) + ".bytes");
            Brindle::Core::LevelCollection c;
            try {
                const std::string raw = ReadFile(file);
                c = Brindle::Core::LevelCollectionJson::ParseLevelCollectionData(
                    std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()), password);
            } catch (const std::exception& e) {
                err(language + "/" + std::string(tag.name) + ": " + e.what());
                // The tag gets no level count, so CheckConfiguration will also report it if the
                // configuration lists it.
                continue;
            }
            ++report.collections;
            int levels = 0, questions = 0;
            std::set<int> difficulties;
            // Hides the texts parameter inside this loop; the checker was already built from that
            // parameter. Text and picture name together form the key, so one geometry text may
            // appear with different pictures.
            std::set<std::string> texts;
            for (std::size_t ci = 0; ci < c.chapters.size(); ++ci) {
                const auto& ch = c.chapters[ci];
                if (ch.levels.empty() || ch.levels.size() > 4) err(language + "/" + std::string(tag.name) + ": chapter of " + std::to_string(ch.levels.size()) + " levels");
                for (const auto& lv : ch.levels) {
                    if (lv.questions.empty()) err(language + "/" + std::string(tag.name) + ": empty level");
                    for (const auto& q : lv.questions) {
                        ++questions;
                        difficulties.insert(q.info.difficulty);
                        if (!q.info.image.empty()) images.insert(q.info.image);
                        // The tag-level builder draws ten at a time; a repeat would show twice.
                        if (!texts.insert(q.text + "\x1f" + q.info.image).second)
                            err(language + "/" + std::string(tag.name) + ": \"" + q.text + "\" appears twice");
                        // The game shows the real minus sign; a hyphen is only a word's.
                        bool hyphen = WithMinusSign(q.text) != q.text;
                        // WithMinusSign changes a text only where a hyphen stands for a minus, so
                        // any difference marks the question. The options are looked at too, as the
                        // sign may appear only there.
                        for (const auto& o : q.options) hyphen = hyphen || WithMinusSign(o.text) != o.text;
                        if (hyphen)
                            err(language + "/" + std::string(tag.name) + ": \"" + q.text + "\" shows a hyphen for the minus sign");
                        for (const auto& e : checker.Check(q, language))
                            err(language + "/" + std::string(tag.name) + " level " + std::to_string(levels + 1) + ": \"" +
                                q.text + "\": " + e);
                    }
                    // Counts on across chapters, so the number in a message is the level's place
                    // in the whole collection, starting at 1.
                    ++levels;
                }
            }
            // Such a tag may hold difficulty 1 only. An empty collection is reported here as well,
            // since it has no difficulty at all. "Normal" is exempt.
            if (!tag.hasDifficulty && tag.name != "Normal" && (difficulties.size() != 1 || !difficulties.count(1)))
                err(language + "/" + std::string(tag.name) + ": a tag without difficulty choice holds other difficulties");
            levelCounts[language][std::string(tag.name)] = levels;
            report.counts[language][std::string(tag.name)] = {levels, questions};
            report.questions += questions;
        }
    }

    // Configuration.
    try {
        // Needs the finished levelCounts, so this has to stay after the loop over the collections.
        const std::string text = ReadFile(dir / "Brindle/Configs/Config.bytes");
        for (auto& e : CheckConfiguration(Brindle::Core::SafetyUtils::Decrypt(text, password), levelCounts)) err(e);
    } catch (const std::exception& e) {
        err(std::string("configuration: ") + e.what());
    }

    // Localization tables and atlases.
    std::map<std::string, TextTable> tables;
    for (const auto& lang : kLanguages) {
        const std::string language(lang.name);
        try {
            const auto j = nlohmann::json::parse(ReadFile(dir / ("Brindle/Localizations/Texts/" + language + ".json")));
            TextTable t;
            for (auto it = j.at("localization").begin(); it != j.at("localization").end(); ++it)
                t[it.key()] = it.value().get<std::string>();
            // Stored only when the whole file was read, so CheckLocalization does not report every
            // key of a broken table as missing.
            tables[language] = std::move(t);
        } catch (const std::exception& e) {
            err(language + " texts: " + e.what());
        }
        CheckAtlas(dir / ("Brindle/Localizations/Sprites/" + language + ".png"), report.errors);
    }
    for (auto& e : CheckLocalization(tables)) err(e);
    CheckAtlas(dir / "Brindle/Atlases/UI.png", report.errors);

    // Pictures.
    for (const auto& name : images) {
        // The names come from a set, so a picture shared by several questions is decoded once.
        // Pictures that no question uses are not looked at.
        try {
            const std::string raw = ReadFile(dir / ("Brindle/Images/" + name + ".bytes"));
            const auto plain = Brindle::Core::SafetyUtils::Decrypt(
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()), password);
            if (!DecodesAsWebp(plain)) err("picture " + name + " does not decode");
        } catch (const std::exception& e) {
            err("picture " + name + ": " + e.what());
        }
    }

    // Sounds, music and fonts.
    static const char* sounds[] = {"ButtonClick", "OptionRight", "OptionMistake", "LevelComplete", "ItemHint", "LevelProgress",
                                   "LevelUp", "ViewEnter", "ViewQuit", "AddGem", "Countdown"};
    auto checkMagic = [&](const fs::path& p, std::string_view magic) {
        try {
            const std::string data = ReadFile(p);
            // Only the first bytes are compared, so this tells the file type and not whether the
            // rest can be played or drawn. A file shorter than the signature fails.
            if (data.compare(0, magic.size(), magic) != 0) err(p.string() + " is not a " + std::string(magic) + " file");
        } catch (const std::exception& e) {
            err(e.what());
        }
    };
    for (const char* s : sounds) checkMagic(dir / (std::string("Brindle/Audio/Sounds/") + s + ".wav"), "RIFF");
    // Either music format will do, with the ogg file taking precedence. If neither exists, the
    // failed read of the wav file is reported.
    if (fs::exists(dir / "Brindle/Audio/Music/Background.ogg"))
        checkMagic(dir / "Brindle/Audio/Music/Background.ogg", "OggS");
    else
        checkMagic(dir / "Brindle/Audio/Music/Background.wav", "RIFF");
    // The length is given because the signature begins with a zero byte; without it the view would
    // be empty, and every file would match.
    checkMagic(dir / "Brindle/Fonts/Main.ttf", std::string_view("\0\1\0\0", 4));
    checkMagic(dir / "Brindle/Fonts/Fallback.ttf", std::string_view("\0\1\0\0", 4));
    return report;
}

}  // namespace ContentTool
