/*
 * Arguments are turned into Options in one pass from left to right, and the first bad one ends the
 * parse with a message in error. Each value is checked as it is read, but rules between options
 * wait until the loop is over, because the options may come in any order. The date of --now is
 * only stored as text by that pass; ParseNow turns it into a date-time and checks its range in a
 * separate call.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "GameFramework/Runtime/Localization/Language.h"
#include "app/SimulatedLearner.h"
#include "game/Strategy/Category/TagType.h"
#include "game/UI/Ads/AdsPreview.h"

namespace App {
namespace {

// A finite number: "nan" and "inf" are no chance and no duration.
bool ParseDouble(const std::string& text, double& out) {
    // std::stod throws both when there is no number and when the number is out of range; either
    // way the result is false and out keeps its old value.
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // Trailing text is refused by comparing lengths: "0.5x" yields 0.5 with 3 characters used
        // out of 4.
        if (used != text.size() || !std::isfinite(value)) return false;
        out = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    // std::stoull accepts a minus sign and wraps the value, so "-1" would become
    // 18446744073709551615 without this test.
    if (text.empty() || text[0] == '-') return false;
    try {
        std::size_t used = 0;
        // out is written before the length check, so "12x" returns false but leaves 12 behind.
        // Callers may use out only after true.
        out = std::stoull(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::string HelpText() {
    // This text is kept by hand beside the chain of options in ParseCommandLine; a new option has
    // to be added to both.
    return "usage: brindle [options]\n"
           "  --headless             run without a window (software drawing, virtual clock)\n"
           "  --data-dir DIR         where preferences, logs and caches live\n"
           "                         (default $XDG_DATA_HOME/brindle)\n"
           "  --resources DIR        the content directory (default: beside the program, or\n"
           "                         the installed ../share/brindle)\n"
           "  --settings FILE        JSON settings (server addresses, pass phrase, ...)\n"
           "  --now ISO8601          start the calendar clock at this date-time (years 1970..2199)\n"
           "  --seed N               seed of the random source, for a replay (default: a new\n"
           "                         one every start; the log names it)\n"
           "  --language L           language at first start (English, Spanish, Portuguese,\n"
           "                         French, German)\n"
           "  --autoplay N           play N levels through the screens and quit\n"
           "  --bot-accuracy P       chance (0..1) that the autoplay bot taps the right option\n"
           "  --bot-videos           the autoplay bot watches a rewarded video on every level\n"
           "                         (without it, it never watches one)\n"
           "  --tag T                the autoplay bot plays the practice tag T (such as\n"
           "                         Multiplication_1by1Digits) from the category home screen\n"
           "  --difficulty D         with --tag: its levels draw only difficulty D (1 easiest..3)\n"
           "  --bot-skill SPEC       the autoplay bot answers as a learner: a skill (0..1) per\n"
           "                         category and how fast it learns, such as\n"
           "                         Addition=0.9,Multiplication=0.3,learn=0.01\n"
           "  --adaptive             with --autoplay: play mixed practice (with --difficulty D:\n"
           "                         every kind of question at difficulty D alike, to compare)\n"
           "  --export-progress FILE.csv  write every kept answer as CSV and exit\n"
           "  --run-for SECONDS      quit after this much game time\n"
           "  --screenshot FILE.png  write the last frame as a PNG when quitting\n"
           "  --ads-preview KIND     once home is shown, show an ad of this kind as soon as one\n"
           "                         has loaded, whatever the ad policy says (interstitial,\n"
           "                         rewarded, rewarded-interstitial, native, banner, app-open)\n"
           "  --tour DIR             write a picture of every screen and popup into DIR\n"
           "                         (DIR/<View>[-<variant>].png; on data of its own) and exit\n"
           "  --debug                show the debug overlay: frame rate, the in-game log and\n"
           "                         tools (gems, levels, hint) behind its corner button\n"
           "                         (for play in person: not with --autoplay or --tour)\n"
           "  --demo-scene           show the engine's demo scene instead of the game\n"
           "  --version              print the version and exit\n"
           "  --help                 print this help and exit\n";
}

bool ParseNow(const std::string& text, FrameworkTools::DateTime& out, std::string& error) {
    if (!FrameworkTools::DateTime::TryParseIso8601(text, out)) {
        error = "--now needs an ISO 8601 date-time such as 2026-12-23T09:15:00, not '" + text + "'";
        return false;
    }
    // Both end years are accepted, so 2199 passes and 2200 does not. The text was a valid date by
    // this point, which is why the message names the range instead of the format.
    if (out.Year() < kEarliestNowYear || out.Year() > kLatestNowYear) {
        error = "--now takes a date-time from the year " + std::to_string(kEarliestNowYear) + " to " +
                std::to_string(kLatestNowYear) + ", not '" + text + "'";
        return false;
    }
    return true;
}

// Nothing is rolled back on failure: options read before the bad one stay set in out. When an
// option is given twice, the later value replaces the earlier one. The arguments must come without
// the program's name, which would be reported as an unknown option.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Stepping i here makes the loop skip the value on its next round, while a still refers to
        // the option's own name for the messages. The next argument is taken as it is, even with
        // leading dashes, so "--run-for -5" reaches the range check of --run-for.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // Holds the raw text of numeric options until it is converted; text options are written
        // straight into their field.
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(out.resourcesDir)) return false;
        } else if (a == "--settings") {
            if (!value(out.settingsFile)) return false;
        } else if (a == "--now") {
            if (!value(out.now)) return false;
        } else if (a == "--language") {
            if (!value(out.language)) return false;
            // The parsed language is used only to check the name; Options keeps the text.
            GameFramework::Localization::Language language{};
            if (!GameFramework::Localization::TryParse(out.language, language)) {
                error = "--language takes English, Spanish, Portuguese, French or German, not '" + out.language + "'";
                return false;
            }
        } else if (a == "--debug") {
            out.debug = true;
        } else if (a == "--demo-scene") {
            out.demoScene = true;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--seed") {
            std::uint64_t s;
            if (!value(v)) return false;
            if (!ParseUnsigned(v, s)) {
                error = "--seed needs a non-negative integer, not '" + v + "'";
                return false;
            }
            out.seed = s;
        } else if (a == "--autoplay") {
            std::uint64_t n;
            if (!value(v)) return false;
            // The upper limit also keeps the cast to int below from losing anything. Zero passes
            // and equals the default, so "--autoplay 0" means no bot and fails the later checks of
            // options that need one.
            if (!ParseUnsigned(v, n) || n > 100000) {
                error = "--autoplay needs a level count, not '" + v + "'";
                return false;
            }
            out.autoplay = static_cast<int>(n);
        } else if (a == "--bot-accuracy") {
            if (!value(v)) return false;
            // The range test relies on ParseDouble refusing "nan": NaN is neither below 0 nor
            // above 1 and would pass both comparisons.
            if (!ParseDouble(v, out.botAccuracy) || out.botAccuracy < 0 || out.botAccuracy > 1) {
                error = "--bot-accuracy needs a number from 0 to 1, not '" + v + "'";
                return false;
            }
        } else if (a == "--tag") {
            if (!value(out.tag)) return false;
            Brindle::Strategy::Category::TagType tag{};
            // Normal is refused even if its name parses, because it stands for the standard levels
            // and not for a practice tag.
            if (!Brindle::Strategy::Category::TryParse(out.tag, tag) || tag == Brindle::Strategy::Category::TagType::Normal) {
                error = "--tag needs the name of a practice tag (such as Addition_2Digits), not '" + out.tag + "'";
                return false;
            }
        } else if (a == "--difficulty") {
            std::uint64_t d;
            if (!value(v)) return false;
            // Zero is kept out because in Options it means that no difficulty was asked for, which
            // the check after the loop relies on.
            if (!ParseUnsigned(v, d) || d < 1 || d > 3) {
                error = "--difficulty needs 1, 2 or 3, not '" + v + "'";
                return false;
            }
            out.difficulty = static_cast<int>(d);
        } else if (a == "--bot-skill") {
            if (!value(out.botSkill)) return false;
            // This learner is thrown away; parsing here only makes a bad specification fail at the
            // command line. The message is left to Parse, which receives error.
            SimulatedLearner learner;
            if (!SimulatedLearner::Parse(out.botSkill, learner, error)) return false;
        } else if (a == "--adaptive") {
            out.adaptive = true;
        } else if (a == "--export-progress") {
            if (!value(out.exportProgress)) return false;
        } else if (a == "--bot-videos") {
            out.botVideos = true;
        } else if (a == "--tour") {
            if (!value(out.tourDir)) return false;
        } else if (a == "--ads-preview") {
            if (!value(out.adsPreview)) return false;
            // Only whether the kind parses matters here; the text itself is what Options carries
            // on.
            if (!Brindle::UI::Ads::AdsPreview::Parse(out.adsPreview)) {
                error = std::string("--ads-preview takes ") + Brindle::UI::Ads::AdsPreview::Names() + ", not '" +
                        out.adsPreview + "'";
                return false;
            }
        } else if (a == "--run-for") {
            if (!value(v)) return false;
            // A negative duration is reserved for the default, which means until quit, so it
            // cannot be typed in. Zero is accepted.
            if (!ParseDouble(v, out.runFor) || out.runFor < 0) {
                error = "--run-for needs a number of seconds, not '" + v + "'";
                return false;
            }
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    // A difficulty needs something to apply to: the levels of one tag or mixed practice.
    // "--difficulty 2 --tag T" and "--tag T --difficulty 2" both pass, since the check runs after
    // the whole line is read.
    if (out.difficulty != 0 && out.tag.empty() && !out.adaptive) {
        error = "--difficulty goes with --tag or --adaptive";
        return false;
    }
    // Two conflicts share this branch, and the message is chosen by the first that applies: with
    // both no --autoplay and a --tag, the missing --autoplay is named.
    if (out.adaptive && (out.autoplay == 0 || !out.tag.empty())) {
        error = out.autoplay == 0 ? "--adaptive goes with --autoplay" : "--adaptive plays every tag; leave out --tag";
        return false;
    }
    if (!out.botSkill.empty() && out.autoplay == 0) {
        error = "--bot-skill goes with --autoplay";
        return false;
    }
    // The overlay is for a person at the game; it would cover the tour's pictures and the
    // bot plays without a screen to see it on.
    if (out.debug && (out.autoplay > 0 || !out.tourDir.empty())) {
        // When both --autoplay and --tour are given, the message names --autoplay.
        error = out.autoplay > 0 ? "--debug is for playing in person, not with --autoplay"
                                 : "--debug is for playing in person, not with --tour";
        return false;
    }
    return true;
}

}  // namespace App
