// The content tool: the generator is deterministic and its questions hold up under the
// validator, and the validator catches the faults that would break play.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Runtime/Core/LevelCollectionJson.h"
#include "tools/content/Catalogue.h"
#include "tools/content/Evaluator.h"
#include "tools/content/Generator.h"
#include "Runtime/Core/MinusSign.h"
#include "tools/content/QuestionTexts.h"
#include "tools/content/Validator.h"

namespace ContentTool {
using Brindle::Core::kMinusSign;
using Brindle::Core::WithMinusSign;
namespace {

using Brindle::Core::Option;
using Brindle::Core::Question;

// Loads the question texts on the first call and keeps them in a function-local static, so later
// tests reuse the same object and the returned reference stays valid for the rest of the run.
// Callers get it const, so one test can't disturb the texts another one sees.
const QuestionTexts& Texts() {
    static const QuestionTexts texts = QuestionTexts::Load(std::string(BRINDLE_SOURCE_DIR) + "/content/questions");
    return texts;
}

// Builds a question from (is right, text) pairs in the order given. Nothing is checked here, so
// broken questions can be built as easily as sound ones. The image name matters for geometry,
// where it carries the measurements; the other cases leave it empty.
Question Q(std::string text, std::vector<std::pair<bool, std::string>> options, std::string image = "", int diff = 1) {
    Question q;
    q.text = std::move(text);
    q.info.image = std::move(image);
    q.info.difficulty = diff;
    for (auto& [ans, val] : options) q.options.emplace_back(ans, val);
    return q;
}

// An empty result means the question is sound. The language has to be that of the question's
// wording, since word problems are recognised by their sentence.
std::vector<std::string> Check(const Question& q, const std::string& language = "English") {
    return QuestionChecker(Texts()).Check(q, language);
}

// Ends each message with "; ", so no messages gives an empty string. Tests rely on that when they
// compare the result with "" or search it for part of a message.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& e : v) s += e + "; ";
    return s;
}

// A value is compared as an exact rational coefficient plus a power of π, so no tolerance is
// needed. Precedence shows in 1/2 ÷ 1/4: taken as two fractions it is 2, while working strictly
// left to right would give 1/8.
TEST(ContentEvaluator, ReadsArithmeticExactly) {
    struct Case {
        const char* text;
        Rational value;
        // Power of π in the result: 25π is coefficient 25 with power 1, not a decimal
        // approximation.
        int pi;
    } cases[] = {
        {"2 × 7 - (15 ÷ 3)", 9, 0},
        {"2 + 3 × 4", 14, 0},
        {"1/2 ÷ 1/4", 2, 0},  // fraction literals bind tighter than ÷
        {"0.5 × 22 + 1/3 × 24", 19, 0},
        {"1.5 + 2.6", Rational(41, 10), 0},
        {"√49 + 3²", 16, 0},
        {"(2 + 3)² - 2³", 17, 0},
        {"-2 - (-5)", 3, 0},
        {"-72 ÷ (-9)", 8, 0},
        {"25π", 25, 1},
        {"2(7 - 3) - 2", 6, 0},
    };
    for (const auto& c : cases) {
        const Number n = Evaluate(c.text);
        EXPECT_EQ(n.coef, c.value) << c.text;
        EXPECT_EQ(n.piPower, c.pi) << c.text;
    }
    // A number written against a variable multiplies it: with x = 3 and y = 2, 4x - 3y + 10 is 12
    // - 6 + 10 = 16.
    Bindings xy{{"x", Number{3, 0}}, {"y", Number{2, 0}}};
    EXPECT_EQ(Evaluate("4x - 3y + 10", xy).coef, Rational(16));
    // What has no exact value must throw rather than return an approximation: a division by zero,
    // the root of a number that is not a perfect square, and plain words.
    EXPECT_THROW(Evaluate("5 ÷ 0"), EvalError);
    EXPECT_THROW(Evaluate("√50"), EvalError);
    EXPECT_THROW(Evaluate("two apples"), EvalError);
    EXPECT_EQ(EvaluateStatement("6 + 8 > 10"), Truth::True);
    // 1/2 + 1/3 is exactly 5/6, so the strict comparison is false. Rounded fractions could tip
    // this case either way.
    EXPECT_EQ(EvaluateStatement("1/2 + 1/3 < 5/6"), Truth::False);
    // A text without a comparison has no truth value, which is reported as an empty result and not
    // as False.
    EXPECT_FALSE(EvaluateStatement("11 + 22").has_value());
}

TEST(ContentChecker, AcceptsSoundQuestionsOfEveryForm) {
    // One sample for each way a right answer is derived. Boxes take the option's characters in
    // turn: "25" in 1□□ + 23 gives 125 + 23 = 148, and "+|-" gives 15 + 26 - 13 = 28. The sequence
    // 0, 1, 2, 5, 12, 29 doubles the last term and adds the one before, so 2 × 29 + 12 = 70.
    // geo_circle_3 supplies the radius for 9π. One {Empty} is accepted beside the three comparison
    // signs.
    const Question good[] = {
        Q("11 + 22", {{true, "33"}, {false, "32"}, {false, "34"}, {false, "43"}}),
        Q("1□ × 3 = 36", {{false, "1"}, {true, "2"}, {false, "3"}, {false, "4"}}),
        Q("1□□ + 23 = 148", {{true, "25"}, {false, "24"}, {false, "35"}, {false, "26"}}),
        Q("{0} + 15 = 42", {{true, "27"}, {false, "26"}, {false, "57"}, {false, "37"}}),
        Q("6 + 8 □ 10", {{true, ">"}, {false, "<"}, {false, "="}, {false, "{Empty}"}}),
        Q("15 □ 26 □ 13 = 28", {{true, "+|-"}, {false, "-|+"}, {false, "+|+"}, {false, "×|-"}}),
        Q("1/2 × 2/3", {{true, "1/3"}, {false, "2/5"}, {false, "3/4"}, {false, "1/6"}}),
        Q("x + 2 = 8\nx = {0}", {{true, "6"}, {false, "10"}, {false, "5"}, {false, "7"}}),
        Q("x = 3, y = 2\n4x - 3y + 10 = {0}", {{true, "16"}, {false, "14"}, {false, "28"}, {false, "17"}}),
        Q("Which number comes next?\n0, 1, 2, 5, 12, 29, {0}", {{true, "70"}, {false, "58"}, {false, "46"}, {false, "71"}}),
        Q("Which number comes next?\n22, 21, 23, 22, 24, 23, {0}", {{true, "25"}, {false, "22"}, {false, "24"}, {false, "26"}}),
        Q("3 hours = {0} minutes", {{true, "180"}, {false, "300"}, {false, "240"}, {false, "120"}}),
        Q("How many legs do 6 dogs have altogether?", {{true, "24"}, {false, "12"}, {false, "18"}, {false, "28"}}),
        Q("What is the area of the circle?", {{true, "9π cm²"}, {false, "6π cm²"}, {false, "9 cm²"}, {false, "16π cm²"}},
          "geo_circle_3"),
        Q("What is the area of the rectangle?", {{true, "15 cm²"}, {false, "16 cm²"}, {false, "8 cm²"}, {false, "20 cm²"}},
          "geo_rect_5_3"),
    };
    for (const auto& q : good) EXPECT_TRUE(Check(q).empty()) << q.text << ": " << Joined(Check(q));
    // The same legs problem in German, which must be recognised through the German texts.
    EXPECT_TRUE(Check(Q("Wie viele Beine haben 6 Hunde zusammen?",
                        {{true, "24"}, {false, "12"}, {false, "18"}, {false, "28"}}),
                      "German")
                    .empty());
}

// Each case plants one fault in an otherwise plausible question. Some faults lie in a wrong option
// that is right after all: 2/6 equals 1/3, and both 2 + 2 and 2 × 2 make 4.
TEST(ContentChecker, CatchesBrokenQuestions) {
    struct Case {
        const char* what;
        Question q;
        const char* expect;  // part of the message
    } cases[] = {
        {"planted wrong answer", Q("11 + 22", {{false, "33"}, {true, "32"}, {false, "34"}, {false, "43"}}), "answer is 33"},
        {"duplicate option", Q("11 + 22", {{true, "33"}, {false, "32"}, {false, "32"}, {false, "43"}}), "duplicate"},
        {"two right options", Q("11 + 22", {{true, "33"}, {true, "32"}, {false, "34"}, {false, "43"}}), "2 options marked right"},
        {"equal value written differently",
         Q("1/2 × 2/3", {{true, "1/3"}, {false, "2/6"}, {false, "3/4"}, {false, "1/6"}}), "right too"},
        {"two operators fit", Q("2 □ 2 = 4", {{true, "+"}, {false, "×"}, {false, "-"}, {false, "÷"}}), "satisfies too"},
        {"too many placeholders",
         Q("3 □ 5", {{true, "<"}, {false, "{Empty}"}, {false, "{Empty}"}, {false, "{Empty}"}}), "3 placeholders"},
        {"placeholder where four choices fit",
         Q("11 + 22", {{true, "33"}, {false, "32"}, {false, "34"}, {false, "{Empty}"}}), "placeholder beside"},
        {"negative option where none can be",
         Q("11 + 22", {{true, "33"}, {false, "-33"}, {false, "34"}, {false, "43"}}), "negative option"},
        {"wrong word problem answer",
         Q("How many legs do 6 dogs have altogether?", {{true, "12"}, {false, "24"}, {false, "18"}, {false, "28"}}),
         "answer is 24"},
        {"wrong geometry answer",
         Q("What is the area of the rectangle?", {{true, "16 cm²"}, {false, "15 cm²"}, {false, "8 cm²"}, {false, "20 cm²"}},
           "geo_rect_5_3"),
         "answer is 15"},
        {"sequence without a rule",
         Q("Which number comes next?\n3, 1, 4, 1, 5, {0}", {{true, "9"}, {false, "2"}, {false, "6"}, {false, "1"}}),
         "no rule"},
        {"unreadable text", Q("What is this?", {{true, "1"}, {false, "2"}, {false, "3"}, {false, "4"}}), "cannot read"},
    };
    for (const auto& c : cases) {
        const auto errors = Check(c.q);
        // Searches for part of a message, so a case still passes if the checker reports further
        // faults beside the expected one.
        EXPECT_NE(Joined(errors).find(c.expect), std::string::npos) << c.what << ": " << Joined(errors);
    }
}

TEST(ContentLocalization, CatchesMissingKeysAndPlaceholders) {
    std::map<std::string, TextTable> tables{
        {"English", {{"Chapter {index}", "Chapter {0}"}, {"Correct", "Correct!"}}},
        {"German", {{"Chapter {index}", "Kapitel {0}"}, {"Correct", "Richtig!"}}},
    };
    // The untouched tables must pass first, otherwise the faults planted below would prove
    // nothing. They also show that a key may contain {index} as long as the values use {0}.
    EXPECT_TRUE(CheckLocalization(tables).empty());
    // Every fault is planted in a fresh copy, so the cases don't build on each other.
    auto missing = tables;
    missing["German"].erase("Correct");
    EXPECT_NE(Joined(CheckLocalization(missing)).find("missing key \"Correct\""), std::string::npos);
    auto mismatched = tables;
    // The German value now refers to {1} while the English one has {0}, so the two no longer take
    // the same arguments.
    mismatched["German"]["Chapter {index}"] = "Kapitel {1}";
    EXPECT_NE(Joined(CheckLocalization(mismatched)).find("placeholders"), std::string::npos);
    auto named = tables;
    // Both languages get the same named placeholder. They agree with each other, so the fault left
    // to find is the named form itself.
    named["English"]["Chapter {index}"] = "Chapter {index}";
    named["German"]["Chapter {index}"] = "Kapitel {index}";
    EXPECT_NE(Joined(CheckLocalization(named)).find("named placeholder"), std::string::npos);
}

// Each language quotes its own way, and French holds its marks to the word before them.
TEST(ContentLocalization, CatchesTypewriterQuotesAndFrenchSpacing) {
    struct Case {
        const char* lang;
        const char* text;
        // Must not be null, because the loop reads its first character to tell the two kinds of
        // case apart.
        const char* fault;  // empty: none
    };
    // The sound French line has U+00A0 inside the guillemets and U+202F before the exclamation
    // mark. U+201C closes a quotation in German but opens one in English, so the marks have to be
    // judged by language.
    const Case cases[] = {
        {"English", "Try \u201C{0}\u201D!", ""},
        {"English", "Try \"{0}\"!", "straight quote"},
        {"German", "Versuch es mit \u201E{0}\u201C!", ""},
        {"French", "Essaie \u00AB\u00A0{0}\u00A0\u00BB\u202F!", ""},
        {"French", "Correct !", "no-break space before '!'"},
        {"French", "{0}:", "no-break space before ':'"},
        {"French", "Essaie \u00AB {0}\u00A0\u00BB\u202F!", "after '\u00AB'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::map<std::string, TextTable> tables{{"English", {{"k", "{0}"}}}, {c.lang, {{"k", c.text}}}};
        // For an English case the list above holds the key "English" twice, and a map keeps one
        // entry per key. Assigning here makes sure the text under test is the one checked.
        if (std::string(c.lang) == "English") tables["English"]["k"] = c.text;
        const std::string errors = Joined(CheckLocalization(tables));
        if (*c.fault) EXPECT_NE(errors.find(c.fault), std::string::npos) << errors;
        else EXPECT_EQ(errors, "");
    }
}

// Builds a configuration that agrees with the level counts, then changes one count so that the
// disagreement must be reported.
TEST(ContentConfiguration, CatchesAWrongLevelCount) {
    std::map<std::string, std::map<std::string, int>> counts;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& l : kLanguages) {
        nlohmann::ordered_json tags = nlohmann::ordered_json::array();
        for (const auto& t : kTags) {
            // The count and the configuration entry below must carry the same number, or the first
            // check would already fail.
            counts[std::string(l.name)][std::string(t.name)] = 12;
            tags.push_back({{"tag", t.name}, {"count", 12}});
        }
        // The extra braces around the region turn it into an array holding one object, where a
        // plain pair list would become an object.
        list.push_back({{"language info",
                         {{"language", l.name}, {"english name", l.name}, {"display name", l.displayName},
                          {"two letter ISO language name", l.iso}, {"is right to left", false}}},
                        {"level config", {{"regions", {{{"region", "Normal"}, {"tags", tags}}}}}}});
    }
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    // Days run from 1 to 7 without a gap, matching the reset day of 7 set below.
    for (int d = 1; d <= 7; ++d) days.push_back({{"type", "Day" + std::to_string(d)}, {"day", d}, {"gem count", d * 10}});
    nlohmann::ordered_json doc{{"localization", {{"default language", "English"}, {"language list", list}}},
                               {"", {{"daily reward", {{"reset day", 7}, {"daily reward list", days}}}}}};
    EXPECT_TRUE(CheckConfiguration(doc.dump(), counts).empty()) << Joined(CheckConfiguration(doc.dump(), counts));
    // Only the counted levels change. The document still says 12, which is the figure the message
    // quotes.
    counts["French"]["Geometry"] = 11;
    EXPECT_NE(Joined(CheckConfiguration(doc.dump(), counts)).find("French/Geometry: configuration says 12 levels"),
              std::string::npos);
}

// Seed 7 is run twice and must give identical JSON and identical pictures; seed 8 must give
// different JSON. Each run fills its own picture set, so nothing carries over between them.
TEST(ContentGenerator, SameSeedSameCollection) {
    for (const char* tag : {"Normal", "Geometry", "Symbol_Symbol"}) {
        PictureSet a, b, c;
        const auto x = GenerateCollection(Texts(), "French", tag, 7, a);
        const auto y = GenerateCollection(Texts(), "French", tag, 7, b);
        const auto z = GenerateCollection(Texts(), "French", tag, 8, c);
        EXPECT_EQ(Brindle::Core::LevelCollectionJson::ToJson(x), Brindle::Core::LevelCollectionJson::ToJson(y)) << tag;
        EXPECT_NE(Brindle::Core::LevelCollectionJson::ToJson(x), Brindle::Core::LevelCollectionJson::ToJson(z)) << tag;
        EXPECT_EQ(a, b);
    }
}

// A hyphen becomes the sign before a number or variable, between spaced terms, or alone as an
// operator option. It stays when it joins a word, even after a digit, as in 20-dollar and 3-mal.
TEST(ContentMinusSign, TheMinusOfArithmeticIsTheSignAndWordHyphensStay) {
    const std::string m = kMinusSign;
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"12 - 5", "12 " + m + " 5"},
        {"-7 + 3", m + "7 + 3"},
        {"12 + (-3)", "12 + (" + m + "3)"},
        {"x = 2\n-x + 4 = {0}", "x = 2\n" + m + "x + 4 = {0}"},
        {"4x - 3y", "4x " + m + " 3y"},
        {"-|+", m + "|+"},
        {"Combien d'oiseaux reste-t-il ?", "Combien d'oiseaux reste-t-il ?"},
        {"pays with a 20-dollar bill", "pays with a 20-dollar bill"},
        {"Seine Mutter ist 3-mal so alt", "Seine Mutter ist 3-mal so alt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithMinusSign(c.in), c.out) << c.in;
        // A second pass must change nothing. The test of generated questions depends on this, as
        // it takes an unchanged text to mean the sign is already in place.
        EXPECT_EQ(WithMinusSign(WithMinusSign(c.in)), c.out) << c.in;
    }
}

// The generator writes the minus sign in texts and options of every kind that has one.
TEST(ContentMinusSign, GeneratedQuestionsShowTheMinusSign) {
    for (const char* tag : {"Normal", "Subtraction_NegativeNumber", "Equations", "Symbol_Symbol", "Fractions_Subtraction"}) {
        PictureSet pictures;
        const auto c = GenerateCollection(Texts(), "English", tag, 1, pictures);
        int minus = 0;
        for (const auto& ch : c.chapters) {
            for (const auto& lv : ch.levels) {
                for (const auto& q : lv.questions) {
                    EXPECT_EQ(WithMinusSign(q.text), q.text) << tag;
                    // Adds 1 when the text contains the sign at least once, so this counts texts
                    // and options, not occurrences.
                    minus += q.text.find(kMinusSign) != std::string::npos;
                    for (const auto& o : q.options) {
                        EXPECT_EQ(WithMinusSign(o.text), o.text) << tag << ": " << q.text;
                        minus += o.text.find(kMinusSign) != std::string::npos;
                    }
                }
            }
        }
        // Without this, a tag that produced no subtraction or negative number would pass the loop
        // above without testing anything.
        EXPECT_GT(minus, 0) << tag;
    }
}

// Answers are judged the same whichever sign a text carries.
TEST(ContentMinusSign, AnswersAreCheckedWithEitherSign) {
    // Mixes the sign and the hyphen in questions and options. A negative option is accepted where
    // the question itself has a minus, such as −9 beside 12 + (−3), but refused beside 11 + 22.
    // Messages write the expected value with a plain hyphen, hence "answer is -5".
    struct Case {
        Question q;
        const char* expect;  // empty: sound
    } cases[] = {
        {Q("12 \u2212 5", {{true, "7"}, {false, "8"}, {false, "6"}, {false, "17"}}), ""},
        {Q("12 - 5", {{true, "7"}, {false, "8"}, {false, "6"}, {false, "17"}}), ""},
        {Q("3 \u2212 8", {{true, "\u22125"}, {false, "5"}, {false, "\u22124"}, {false, "11"}}), ""},
        {Q("3 - 8", {{true, "-5"}, {false, "5"}, {false, "-4"}, {false, "11"}}), ""},
        {Q("12 + (\u22123)", {{true, "9"}, {false, "15"}, {false, "\u22129"}, {false, "8"}}), ""},
        {Q("15 \u25A1 26 \u25A1 13 = 28", {{true, "+|\u2212"}, {false, "\u2212|+"}, {false, "+|+"}, {false, "\u00D7|\u2212"}}), ""},
        {Q("3 \u2212 8", {{true, "5"}, {false, "\u22125"}, {false, "\u22124"}, {false, "11"}}), "answer is -5"},
        {Q("11 + 22", {{true, "33"}, {false, "\u221233"}, {false, "34"}, {false, "43"}}), "negative option"},
    };
    for (const auto& c : cases) {
        const std::string errors = Joined(Check(c.q));
        if (*c.expect == 0) EXPECT_TRUE(errors.empty()) << c.q.text << ": " << errors;
        else EXPECT_NE(errors.find(c.expect), std::string::npos) << c.q.text << ": " << errors;
    }
}

// Every question of a generated collection passes the checker, in every language, and a
// collection has the shape the game relies on.
TEST(ContentGenerator, GeneratedQuestionsPassTheChecker) {
    // One checker serves all languages, since the language is passed with each question.
    const QuestionChecker checker(Texts());
    for (const auto& l : kLanguages) {
        const std::string language(l.name);
        for (const char* tag : {"Normal", "Other", "Geometry", "Sequence", "Equations", "Fractions_Division"}) {
            PictureSet pictures;
            // The fixed seed makes a failure repeatable: the same language and tag produce the
            // same question again.
            const auto c = GenerateCollection(Texts(), language, tag, 1, pictures);
            int levels = 0;
            for (const auto& ch : c.chapters) {
                // An upper limit, as a chapter may hold fewer than four levels. These shape checks
                // are ASSERTs and end the test at once, while a faulty question is recorded and
                // the loop goes on.
                ASSERT_LE(ch.levels.size(), 4u);
                for (const auto& lv : ch.levels) {
                    ++levels;
                    ASSERT_EQ(lv.questions.size(), 3u);
                    for (const auto& q : lv.questions) {
                        const auto errors = checker.Check(q, language);
                        EXPECT_TRUE(errors.empty()) << language << "/" << tag << ": " << q.text << ": " << Joined(errors);
                    }
                }
            }
            // The tag is made a std::string because comparing two C strings with == would compare
            // addresses. "Normal" has only a lower bound of 1000 levels; every other tag must hit
            // three times its per-difficulty count exactly.
            if (std::string(tag) == "Normal") EXPECT_GE(levels, 1000);
            else EXPECT_EQ(levels, 3 * TagLevelsPerDifficulty(tag));
        }
    }
}

}  // namespace
}  // namespace ContentTool
