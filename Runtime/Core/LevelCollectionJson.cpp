/*
 * Converts level collections to and from JSON and wraps that JSON in the encrypted text envelope.
 * Reading decrypts the text and feeds it to CollectionReader, whose parser events append chapters,
 * levels, questions and options straight to the result. A stack of open containers and the role of
 * the next value decide where each event goes. Writing builds an ordered document from the inside
 * out, dumps it and encrypts it. The calls share no changing state with each other.
 */
#include "Runtime/Core/LevelCollectionJson.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "Runtime/Core/ContentError.h"
#include "Runtime/Core/SafetyUtils.h"

namespace Brindle::Core {
namespace {

using nlohmann::json;

// Folds only the ASCII letters, so the result does not depend on the locale, and bytes from 0x80
// up must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Reads the collection straight from the parser's events, without building a document
// first: the tree is filled as the text goes by.
class CollectionReader final : public nlohmann::json_sax<json> {
public:
    // Fills the caller's collection in place, so after a failed parse it holds whatever was read
    // up to that point.
    explicit CollectionReader(LevelCollection& out) : collection(out) {}

    const std::string& Error() const { return error; }

    bool null() override { return Scalar(Value::Null); }
    bool boolean(bool v) override {
        boolValue = v;
        return Scalar(Value::Bool);
    }
    // The parser reports negative integers here and the others through number_unsigned, so both
    // have to set intValue and intInRange.
    bool number_integer(number_integer_t v) override {
        intValue = v;
        intInRange = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
        return Scalar(Value::Int);
    }
    bool number_unsigned(number_unsigned_t v) override {
        // A value above the 32-bit maximum, such as 2147483648, is stored as 0 and marked out of
        // range; the flag, not the 0, is what gets it refused.
        intValue = v <= std::uint64_t(std::numeric_limits<std::int32_t>::max()) ? static_cast<std::int64_t>(v) : 0;
        intInRange = v <= std::uint64_t(std::numeric_limits<std::int32_t>::max());
        return Scalar(Value::Int);
    }
    // A number with a fraction or exponent counts as Other, so "diff": 1.0 is refused although its
    // value is whole.
    bool number_float(number_float_t, const string_t&) override { return Scalar(Value::Other); }
    bool string(string_t& v) override {
        // Only the address is kept. The parser's string is still valid during the Scalar call
        // below, which moves the text out when the field wants it.
        stringValue = &v;
        return Scalar(Value::String);
    }
    bool binary(binary_t&) override { return Scalar(Value::Other); }

    bool start_object(std::size_t) override {
        // Inside an ignored value only the depth is tracked, so its contents never touch the
        // collection or the stack.
        if (skipDepth > 0) return ++skipDepth, true;
        Field f = TakeField();
        switch (f) {
            case Field::Root: return Push(Kind::Collection);
            case Field::Skip: return ++skipDepth, true;
            case Field::Info:
                // Start from defaults, so that a second "info" in the same question replaces the
                // first instead of mixing with it.
                CurrentQuestion().info = Question::Info();
                return Push(Kind::Info);
            case Field::Element:
                switch (stack.back().kind) {
                    // The element is appended before its frame is pushed; from then on
                    // CurrentChapter and its siblings reach it through back().
                    case Kind::Chapters: collection.chapters.emplace_back(); return Push(Kind::Chapter);
                    case Kind::Levels: CurrentChapter().levels.emplace_back(); return Push(Kind::Level);
                    case Kind::Questions: CurrentLevel().questions.emplace_back(); return Push(Kind::Question);
                    case Kind::Options: CurrentQuestion().options.emplace_back(); return Push(Kind::Option);
                    default: break;
                }
                break;
            default: break;
        }
        // Reached when an object stands in the wrong place; "diff": {} gives: an object where
        // "diff" belongs.
        return Fail("an object where " + Expected(f) + " belongs");
    }
    bool end_object() override {
        // Closing an ignored container lowers the depth only; it never had a frame to pop.
        if (skipDepth > 0) return --skipDepth, true;
        stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (skipDepth > 0) return ++skipDepth, true;
        Field f = TakeField();
        switch (f) {
            case Field::Skip: return ++skipDepth, true;
            // Each list is emptied when it opens, so a repeated member replaces the earlier list
            // rather than adding to it.
            case Field::Chapters: collection.chapters.clear(); return Push(Kind::Chapters);
            case Field::Levels: CurrentChapter().levels.clear(); return Push(Kind::Levels);
            case Field::Questions: CurrentLevel().questions.clear(); return Push(Kind::Questions);
            case Field::Options: CurrentQuestion().options.clear(); return Push(Kind::Options);
            default: return Fail("a list where " + Expected(f) + " belongs");
        }
    }
    bool end_array() override {
        if (skipDepth > 0) return --skipDepth, true;
        stack.pop_back();
        return true;
    }
    bool key(string_t& name) override {
        if (skipDepth > 0) return true;
        Frame& frame = stack.back();
        const auto& names = Names(frame.kind);
        // names.size() stands for "not found" until one of the two searches sets an index.
        std::size_t found = names.size();
        bool exact = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (name == names[i]) {
                found = i;
                exact = true;
                break;
            }
        }
        if (!exact) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (EqualsIgnoreCase(name, names[i])) {
                    found = i;
                    break;
                }
            }
        }
        // An exact name wins over one that differs in case, wherever it stands.
        if (found == names.size() || (!exact && (frame.exactSeen & (1u << found)))) {
            // The value that follows is still parsed as JSON, but Scalar, start_object and
            // start_array drop it.
            pending = Field::Skip;
        } else {
            // Bit number found marks this member as seen by its exact name in this object. After
            // "cpt" a later "CPT" is skipped; if "CPT" comes first it is read, and "cpt" then
            // replaces it.
            if (exact) frame.exactSeen |= 1u << found;
            pending = FieldOf(frame.kind, found);
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        return Fail("not valid JSON at " + std::to_string(position) + ": " + e.what());
    }

private:
    // Kind says which container is open; Field says what role the next value plays in it.
    enum class Kind { Collection, Chapters, Chapter, Levels, Level, Questions, Question, Info, Options, Option };
    enum class Field { Root, Element, Skip, Chapters, Levels, Questions, Info, QuestionText, Options, Tip, Image, Difficulty, Answer, OptionText };
    enum class Value { Null, Bool, Int, String, Other };
    // One open object or list. exactSeen belongs to the frame, so every object starts with no
    // names seen.
    struct Frame {
        Kind kind;
        std::uint32_t exactSeen = 0;
    };

    static const std::vector<std::string_view>& Names(Kind kind) {
        // The position of a name is its index in FieldOf, so the two must change together. Lists
        // have no member names and fall to none.
        static const std::vector<std::string_view> collection = {"cpt"}, chapter = {"lev"}, level = {"que"},
                                                    question = {"info", "val", "opt"}, info = {"tip", "img", "diff"},
                                                    option = {"ans", "val"}, none = {};
        switch (kind) {
            case Kind::Collection: return collection;
            case Kind::Chapter: return chapter;
            case Kind::Level: return level;
            case Kind::Question: return question;
            case Kind::Info: return info;
            case Kind::Option: return option;
            default: return none;
        }
    }
    static Field FieldOf(Kind kind, std::size_t i) {
        switch (kind) {
            case Kind::Collection: return Field::Chapters;
            case Kind::Chapter: return Field::Levels;
            case Kind::Level: return Field::Questions;
            // The same name can mean different fields: "val" is the question text here and the
            // option text inside an option.
            case Kind::Question: return i == 0 ? Field::Info : i == 1 ? Field::QuestionText : Field::Options;
            case Kind::Info: return i == 0 ? Field::Tip : i == 1 ? Field::Image : Field::Difficulty;
            case Kind::Option: return i == 0 ? Field::Answer : Field::OptionText;
            default: return Field::Skip;
        }
    }
    static std::string Expected(Field f) {
        switch (f) {
            case Field::Root: return "the collection object";
            case Field::Element: return "a list element";
            case Field::Chapters: return "\"cpt\"";
            case Field::Levels: return "\"lev\"";
            case Field::Questions: return "\"que\"";
            case Field::Info: return "\"info\"";
            case Field::QuestionText: return "\"val\"";
            case Field::Options: return "\"opt\"";
            case Field::Tip: return "\"tip\"";
            case Field::Image: return "\"img\"";
            case Field::Difficulty: return "\"diff\"";
            case Field::Answer: return "\"ans\"";
            case Field::OptionText: return "\"val\"";
            default: return "a value";
        }
    }

    // The role of the value that comes next: a member's, a list element's or the root's.
    Field TakeField() {
        // No frame is open before the outermost value, which is how the root is recognised.
        if (stack.empty()) return Field::Root;
        switch (stack.back().kind) {
            case Kind::Chapters:
            case Kind::Levels:
            case Kind::Questions:
            case Kind::Options: return Field::Element;
            // Inside an object the parser reports a key before each value, so pending has been set
            // for this one and needs no reset.
            default: return pending;
        }
    }

    bool Push(Kind kind) {
        stack.push_back(Frame{kind});
        return true;
    }
    bool Fail(std::string message) {
        // The first message is kept, and returning false makes the parser stop.
        if (error.empty()) error = std::move(message);
        return false;
    }

    // These follow the last element at each depth. They are valid only while a frame of that depth
    // is open, because the element was appended before the frame and its list is not cleared until
    // the frame has closed.
    Chapter& CurrentChapter() { return collection.chapters.back(); }
    Level& CurrentLevel() { return CurrentChapter().levels.back(); }
    Question& CurrentQuestion() { return CurrentLevel().questions.back(); }
    Option& CurrentOption() { return CurrentQuestion().options.back(); }

    bool Scalar(Value v) {
        if (skipDepth > 0) return true;
        Field f = TakeField();
        switch (f) {
            case Field::Skip: return true;
            case Field::Chapters:
                // For a list, null means empty; any other plain value is an error.
                if (v != Value::Null) break;
                collection.chapters.clear();
                return true;
            case Field::Levels:
                if (v != Value::Null) break;
                CurrentChapter().levels.clear();
                return true;
            case Field::Questions:
                if (v != Value::Null) break;
                CurrentLevel().questions.clear();
                return true;
            case Field::Options:
                if (v != Value::Null) break;
                CurrentQuestion().options.clear();
                return true;
            case Field::Info:
                if (v != Value::Null) break;
                CurrentQuestion().info = Question::Info();
                return true;
            case Field::QuestionText:
            case Field::Image:
            case Field::OptionText: {
                // The three text fields share one rule: null empties the text, a string replaces
                // it, and anything else is refused.
                std::string* target = f == Field::QuestionText ? &CurrentQuestion().text
                                      : f == Field::Image      ? &CurrentQuestion().info.image
                                                               : &CurrentOption().text;
                if (v == Value::Null) target->clear();
                else if (v == Value::String) *target = std::move(*stringValue);
                else return Fail(Expected(f) + " is not a string");
                return true;
            }
            case Field::Tip:
            case Field::Answer:
                // Null is refused here, unlike for texts and lists; a flag that should keep its
                // default has to be left out.
                if (v != Value::Bool) return Fail(Expected(f) + " is not true or false");
                (f == Field::Tip ? CurrentQuestion().info.tip : CurrentOption().isAnswer) = boolValue;
                return true;
            case Field::Difficulty:
                // The range check comes before the narrowing cast: 2147483647 is taken, 2147483648
                // is an error instead of a wrapped number.
                if (v != Value::Int || !intInRange) return Fail("\"diff\" is not a 32-bit integer");
                CurrentQuestion().info.difficulty = static_cast<std::int32_t>(intValue);
                return true;
            default: break;
        }
        // Also reached by a plain value inside a list: a null among the questions gives: a null
        // where a list element belongs.
        return Fail(f == Field::Root ? std::string("level collection is not a JSON object")
                                     : "a " + std::string(v == Value::Null ? "null" : "plain value") + " where " + Expected(f) +
                                           " belongs");
    }

    LevelCollection& collection;
    std::vector<Frame> stack;
    Field pending = Field::Skip;
    // Number of ignored containers now open. For an unknown member holding {"a": [1]} it goes 1,
    // 2, 1, 0, and normal reading resumes at 0.
    int skipDepth = 0;
    bool boolValue = false;
    std::int64_t intValue = 0;
    bool intInRange = false;
    string_t* stringValue = nullptr;
    std::string error;
};

// An empty text is written as null, which the reader turns back into an empty text, so the round
// trip keeps it.
json StringOrNull(const std::string& s) { return s.empty() ? json(nullptr) : json(s); }

}  // namespace

LevelCollection LevelCollectionJson::FromJson(std::string_view text) {
    LevelCollection collection;
    CollectionReader reader(collection);
    // The parser also rejects text left over after the root value. On failure the partly filled
    // collection is dropped with the exception.
    if (!json::sax_parse(text.begin(), text.end(), &reader)) {
        throw ContentError("level collection: " + (reader.Error().empty() ? std::string("not valid JSON") : reader.Error()));
    }
    return collection;
}

std::string LevelCollectionJson::ToJson(const LevelCollection& collection) {
    using ojson = nlohmann::ordered_json;
    // The ordered type writes members in the order they were inserted; the default json type would
    // sort them by name.
    ojson chapters = ojson::array();
    for (const auto& chapter : collection.chapters) {
        ojson levels = ojson::array();
        for (const auto& level : chapter.levels) {
            ojson questions = ojson::array();
            for (const auto& q : level.questions) {
                ojson options = ojson::array();
                // Braces around name and value pairs make an object, not a list, because each pair
                // starts with a string.
                for (const auto& o : q.options) options.push_back(ojson{{"ans", o.isAnswer}, {"val", o.text}});
                ojson info = ojson::object();
                info["tip"] = q.info.tip;
                info["img"] = StringOrNull(q.info.image);
                info["diff"] = q.info.difficulty;
                ojson question = ojson::object();
                question["info"] = std::move(info);
                // Unlike "img", an empty question text is written as an empty string; both forms
                // read back the same.
                question["val"] = q.text;
                question["opt"] = std::move(options);
                questions.push_back(std::move(question));
            }
            levels.push_back(ojson{{"que", std::move(questions)}});
        }
        chapters.push_back(ojson{{"lev", std::move(levels)}});
    }
    ojson doc = ojson::object();
    doc["cpt"] = std::move(chapters);
    // Without an indent argument the output has no added whitespace. Texts must be valid UTF-8,
    // otherwise dump throws the library's own exception, not ContentError.
    return doc.dump();
}

LevelCollection LevelCollectionJson::ParseLevelCollectionData(std::span<const std::uint8_t> bytes, std::string_view password) {
    // Views the bytes as characters without copying them, so the caller's buffer must stay in
    // place during the call.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return FromJson(SafetyUtils::Decrypt(text, password));
}

LevelCollection LevelCollectionJson::ParseLevelCollectionData(std::span<const std::uint8_t> bytes) {
    return ParseLevelCollectionData(bytes, SafetyUtils::SecretKey());
}

// The inverse of ParseLevelCollectionData; reading the result back takes the same password.
std::string LevelCollectionJson::PackLevelCollectionData(const LevelCollection& collection, std::string_view password) {
    return SafetyUtils::Encrypt(ToJson(collection), password);
}

}  // namespace Brindle::Core
