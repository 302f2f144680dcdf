/*
 * Turns a language, a tag and a seed into a collection of arithmetic questions with as few repeats
 * as it can manage, grouped into levels and chapters. A hash of the three seeds one random stream,
 * and a Maker built on that stream writes the questions. The tag picks the path: "Normal" walks
 * through a list of question kinds stage by stage, while other tags run a single generator per
 * difficulty. Both paths draw through one filter that retries on repeats and passes on the number
 * of the try. Since all draws share the stream, adding, removing or reordering one changes the
 * questions after it.
 */
#include "tools/content/Generator.h"

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>

#include "tools/content/Catalogue.h"
#include "tools/content/QuestionMaker.h"
#include "tools/content/Rng.h"

namespace ContentTool {

using Brindle::Core::Chapter;
using Brindle::Core::Level;
using Brindle::Core::LevelCollection;
using Brindle::Core::Question;
using ll = long long;

// Joins the kind and its parameters with underscores, so kind "k" with {3, 4} gives geo_k_3_4. The
// order of the parameters counts: {4, 3} makes a different name.
std::string PictureName(const PictureSpec& spec) {
    std::string name = "geo_" + spec.kind;
    for (int p : spec.params) {
        name += '_';
        name += std::to_string(p);
    }
    return name;
}

namespace {

using QuestionKinds::Maker;

using Make = std::function<Question(Maker&, int)>;

// ---- the tags ----

// Generator of one question of a tag at catalogue difficulty index d (0..2); the stored
// difficulty is d + 1 for tags with a difficulty choice and 1 otherwise.
Make TagMaker(const std::string& tag) {
    // Reads the single character after the first underscore, so "Addition_3Digits" gives 3. A
    // count of ten or more would not fit this scheme.
    auto digitsOf = [](const std::string& t) { return t.back() == 's' ? t[t.find('_') + 1] - '0' : 0; };
    // rfind at position 0 is a starts-with test. Requiring "Digits" too keeps
    // Addition_MissingNumber and Addition_NegativeNumber out; they are matched by full name
    // further down.
    if (tag.rfind("Addition_", 0) == 0 && tag.find("Digits") != std::string::npos) {
        const int n = digitsOf(tag);
        return [n](Maker& m, int) {
            const ll a = m.Digits(n), b = m.Digits(n <= 2 ? n : n - static_cast<int>(m.rng().Range(0, 1)));
            return m.Add(1, a, b);
        };
    }
    if (tag.rfind("Subtraction_", 0) == 0 && tag.find("Digits") != std::string::npos) {
        const int n = digitsOf(tag);
        return [n](Maker& m, int) {
            const ll a = m.Digits(n);
            // b is held to 1..a − 1 so that the difference stays positive. The clamps below matter
            // for a = 1: b is drawn as 1, drops to 0, is raised to 1 again, and since a == b the
            // call gets 2 and 1.
            ll b = n <= 2 ? m.rng().Range(1, a - 1 > 0 ? a - 1 : 1) : m.Digits(n - 1);
            if (b >= a) b = a - 1;
            if (b < 1) b = 1;
            return m.Sub(1, a == b ? a + 1 : a, b);
        };
    }
    if (tag.rfind("Multiplication_", 0) == 0 && tag.find("by") != std::string::npos) {
        // The prefix is 15 characters long, so "Multiplication_3by2Digits" has its 3 at index 15
        // and its 2 at index 18. Both counts have to stay single digits.
        const int x = tag[15] - '0', y = tag[18] - '0';
        return [x, y](Maker& m, int) {
            // One-digit factors come from 2..9, which leaves out the trivial products with 0 and
            // 1.
            const ll a = x == 1 ? m.rng().Range(2, 9) : m.Digits(x);
            const ll b = y == 1 ? m.rng().Range(2, 9) : m.Digits(y);
            return m.Mul(1, a, b);
        };
    }
    if (tag.rfind("Division_", 0) == 0 && tag.find("Digits") != std::string::npos) {
        const int n = tag[9] - '0';
        return [n](Maker& m, int) {
            const int dd = n == 2 ? 1 : n == 3 ? static_cast<int>(m.rng().Range(1, 2)) : n == 4 ? 2
                                                                                              : static_cast<int>(m.rng().Range(2, 3));
            auto [q, b] = m.DivisionPair(n, dd);
            return m.Div(1, q, b);
        };
    }
    if (tag == "Addition_MissingNumber") return [](Maker& m, int d) { return m.MissingDigit(d + 1, '+', d + 2); };
    if (tag == "Subtraction_MissingNumber") return [](Maker& m, int d) { return m.MissingDigit(d + 1, '-', d + 2); };
    if (tag == "Multiplication_MissingNumber") return [](Maker& m, int d) { return m.MissingDigit(d + 1, '*', d + 2); };
    // Division gets one digit more than the other operators at the same index: 3, 4, 5 against 2,
    // 3, 4.
    if (tag == "Division_MissingNumber") return [](Maker& m, int d) { return m.MissingDigit(d + 1, '/', d + 3); };
    if (tag == "Addition_NegativeNumber") return [](Maker& m, int d) { return m.NegAdd(d + 1, d + 2); };
    if (tag == "Subtraction_NegativeNumber") return [](Maker& m, int d) { return m.NegSub(d + 1, d + 2); };
    if (tag == "Multiplication_NegativeNumber") return [](Maker& m, int d) { return m.NegMul(d + 1, d + 2); };
    if (tag == "Division_NegativeNumber") return [](Maker& m, int d) { return m.NegDiv(d + 1, d + 3); };
    // The easiest index draws from 1..30, and the catalogue asks for 10 levels × 3 questions = 30
    // there. Narrowing the range or adding levels makes repeats likely.
    if (tag == "Exponents")
        return [](Maker& m, int d) { return d == 0 ? m.Square(1, 1, 30) : d == 1 ? m.Square(2, 31, 100) : m.Square(3, 101, 1000); };
    if (tag == "SquareRoot")
        return [](Maker& m, int d) { return d == 0 ? m.Root(1, 1, 30) : d == 1 ? m.Root(2, 31, 100) : m.Root(3, 101, 1000); };
    if (tag.rfind("Decimals_", 0) == 0) {
        const int places = tag == "Decimals_Deciles" ? 1 : tag == "Decimals_Percentiles" ? 2 : 3;
        return [places](Maker& m, int d) {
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
    // "Normal" would end up here as well; GenerateCollection handles that tag before it calls this
    // function.
    throw std::runtime_error("no generator for tag " + tag);
}

// ---- the standard progression ----

// Kinds in the order the progression introduces them; h is the hardness 1..3, which is also
// the stored difficulty.
const std::vector<Make>& NormalKinds() {
    // A kind's position is its stage: entry 2 is introduced in levels 72..107. Inserting or moving
    // an entry shifts the stages after it and changes which kinds can come back as review. The
    // list is built once, on the first call.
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
                // The cap at a − 1 keeps the result above zero: a = 3 allows 1..2, and from a = 10
                // on the whole 1..9 is open.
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
            // The order of the table matters: hardness 1 draws from indexes 0..1 only, which are
            // plus and minus.
            const char op = h == 1 ? ops[m.rng().Range(0, 1)] : ops[m.rng().Range(0, 3)];
            const int digits = op == '/' ? h + 2 : h + 1;
            return m.MissingDigit(h, op, digits);
        },
        // 5 blanks
        [](Maker& m, int h) {
            static const char ops[] = {'+', '-', '*', '/'};
            if (h == 1) return m.Blank(1, ops[m.rng().Range(0, 1)], 1, 9);
            // Indexes 0..2 hold division back until hardness 3.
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
            // Uses one digit less than the negative-number tags at the same difficulty: at 2,
            // NegAdd gets 2 digits here and 3 there.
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
            // The second chance applies only to the 70% that are not cubes, so squares and roots
            // get 35% each.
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

// With 21 kinds the stages cover levels 0..755, and the last 268 of the 1024 levels draw from all
// kinds. Changing this value or the number of kinds moves that boundary.
constexpr int kStageLevels = 36;

// Hardness for a question of the progression.
int NormalHardness(Rng& rng, int level, bool fresh, int stageLevel) {
    // A kind being introduced follows its position in the stage: hardness 1 for stage levels
    // 0..17, 2 for 18..29, then an even mix of 2 and 3. Review questions follow the overall level
    // instead; between 300 and 699 that gives 60% hardness 2 and 20% each of 1 and 3.
    if (level < 12) return 1;
    if (fresh) return stageLevel < kStageLevels / 2 ? 1 : (stageLevel < kStageLevels * 5 / 6 ? 2 : (rng.Chance(50) ? 2 : 3));
    if (level < 300) return rng.Chance(70) ? 1 : 2;
    if (level < 700) return rng.Chance(60) ? 2 : (rng.Chance(50) ? 1 : 3);
    if (level < 880) return rng.Chance(55) ? 2 : 3;
    return rng.Chance(70) ? 3 : 2;
}

// Picks a kind and a hardness from the level, then lets that kind's generator write the question.
// The attempt number comes from the caller's retry loop: from 20 on, the normal choice is dropped
// for a wider one, so that an exhausted kind does not use up all the tries.
Question NormalQuestion(Maker& m, int level, int slot, int attempt) {
    const auto& kinds = NormalKinds();
    const int stageCount = static_cast<int>(kinds.size());
    Rng& rng = m.rng();
    int kind = 0, hardness = 1;
    const int stage = level / kStageLevels, stageLevel = level % kStageLevels;
    if (attempt >= 20 && level < 12) return m.Add(1, rng.Range(1, 9), rng.Range(1, 9));
    if (attempt >= 20) {
        // The kind of this slot has run out of fresh questions: take another one met so far.
        kind = static_cast<int>(rng.Range(0, std::min(stage, stageCount - 1)));
        return kinds[static_cast<std::size_t>(kind)](m, NormalHardness(rng, level, false, stageLevel));
    }
    if (level < 4) {
        // The first levels are gentle single-digit sums with small totals.
        const ll a = rng.Range(1, 5), b = rng.Range(1, 5);
        return m.Add(1, a, b);
    }
    if (stage < stageCount) {
        // A new kind fills the first part of its stage; later one question in three reviews.
        const bool review = stage > 0 && stageLevel >= kStageLevels / 3 && slot == static_cast<int>(level % 3);
        // The reviewing slot rotates with the level. Level 50 is stage 1, stage level 14, so slot
        // 50 % 3 = 2 reviews kind 0 while slots 0 and 1 stay with kind 1. Stage 0 never reviews,
        // which keeps the range below from being empty.
        if (review) {
            kind = static_cast<int>(rng.Range(0, stage - 1));
            hardness = NormalHardness(rng, level, false, stageLevel);
        } else {
            kind = stage;
            hardness = NormalHardness(rng, level, true, stageLevel);
        }
    } else {
        kind = static_cast<int>(rng.Range(0, stageCount - 1));
        hardness = NormalHardness(rng, level, false, stageLevel);
    }
    // The first levels of sums: keep the totals small.
    if (kind == 0 && hardness == 1 && level < 12 && attempt < 20) {
        // The second number is limited by the first, so totals stay at 10 or less: a = 8 leaves
        // 1..2.
        const ll a = rng.Range(1, 8);
        return m.Add(1, a, rng.Range(1, 10 - a));
    }
    return kinds[static_cast<std::size_t>(kind)](m, hardness);
}

// Folds both strings into the seed with FNV-1a steps; the unsigned product wraps by definition.
// The 0xff after each string marks its end, so "ab" + "c" and "a" + "bc" hash differently. Any
// change here gives every collection new questions.
std::uint64_t Mix(std::uint64_t seed, const std::string& a, const std::string& b) {
    std::uint64_t h = 1469598103934665603ull ^ seed;
    for (const std::string* s : {&a, &b}) {
        for (unsigned char c : *s) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;
    }
    return h;
}

}  // namespace

// Each call starts its own random stream from seed, language and tag, so the draws do not depend
// on which collections were generated earlier. Repeats are filtered within this one collection,
// across all its levels and difficulties.
LevelCollection GenerateCollection(const QuestionTexts& texts, const std::string& language, const std::string& tag,
                                   std::uint64_t seed, PictureSet& pictures) {
    Rng rng(Mix(seed, language, tag));
    Maker maker(rng, texts, language, pictures);
    std::set<std::string> seen;
    std::vector<Level> levels;

    auto unique = [&](const std::function<Question(int)>& make) {
        Question q;
        for (int tries = 0; tries < 200; ++tries) {
            q = make(tries);
            // The image name is part of the key, so the same wording with another picture counts
            // as a new question. The 0x1f separator keeps text and image name apart.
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
        bool hasDifficulty = false;
        for (const auto& t : kTags)
            if (t.name == tag) hasDifficulty = t.hasDifficulty;
        // Made before the loops, so a tag without a generator throws before any question is drawn.
        const Make make = TagMaker(tag);
        const int difficulties = hasDifficulty ? 3 : 1;
        const int perDifficulty = TagLevelsPerDifficulty(tag);
        for (int d = 0; d < difficulties; ++d) {
            for (int l = 0; l < perDifficulty; ++l) {
                Level level;
                for (int s = 0; s < kLevelQuestions; ++s) {
                    Question q = unique([&](int) { return make(maker, d); });
                    // Overwrites the difficulty on the question, so a tag without a choice always
                    // stores 1. The "Normal" path keeps what the Maker returned.
                    q.info.difficulty = hasDifficulty ? d + 1 : 1;
                    level.questions.push_back(std::move(q));
                }
                levels.push_back(std::move(level));
            }
        }
    }

    LevelCollection collection;
    // Chapters are cut by count alone. A tag with 10 levels per difficulty has 30 levels, giving
    // seven chapters of 4 and a last one of 2, and its third chapter holds two levels each of
    // difficulty 1 and 2.
    for (std::size_t i = 0; i < levels.size(); i += kChapterLevels) {
        Chapter chapter;
        for (std::size_t j = i; j < std::min(levels.size(), i + kChapterLevels); ++j)
            chapter.levels.push_back(std::move(levels[j]));
        collection.chapters.push_back(std::move(chapter));
    }
    return collection;
}

}  // namespace ContentTool
