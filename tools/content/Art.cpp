/*
 * Turns a JSON list of sprites into PNG files and atlases in three passes. BuildArt makes a job
 * per entry, with the SVG template's placeholders already filled in; the jobs are then rasterised
 * in parallel in a temporary directory; last, each sheet's images are packed onto one picture with
 * a manifest beside it, and single sprites are copied as they are. The passes share one job vector
 * by index, and packing needs the png paths that rasterising sets. Errors travel as exceptions,
 * and the temporary directory is removed on the way out.
 */
#include "tools/content/Art.h"

#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/content/Build.h"
#include "tools/content/Catalogue.h"
#include "tools/content/Evaluator.h"

// POSIX leaves this declaration to the program; it is passed on so that the converter inherits our
// environment.
extern char** environ;

namespace ContentTool {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

#ifndef RSVG_CONVERT
// The build may define a full path instead; a bare name is looked up on PATH by posix_spawnp.
#define RSVG_CONVERT "rsvg-convert"
#endif

namespace {

// MakeJob fills everything but `png`, which RasteriseAll sets. `border` and `pivot` stay null when
// the source has none, and the manifest then omits them.
struct SpriteJob {
    std::string name;  // sprite name or resource path
    std::string svgText;
    int w = 0, h = 0;
    Json border, pivot;
    fs::path png;  // rasterised file
};

// Whole numbers print without a point and others with three decimals, so 5/2 gives "2.500" and 1/3
// gives "0.333".
std::string FormatNumber(const Rational& r) {
    if (r.IsInteger()) return std::to_string(r.Num());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(r.Num()) / static_cast<double>(r.Den()));
    return buf;
}

// Fills {NAME} from the variables and {expression} by arithmetic over the numeric ones.
std::string Substitute(const std::string& text, const std::map<std::string, std::string>& vars, int w, int h) {
    Bindings numbers{{"W", Number{Rational(w), 0}}, {"H", Number{Rational(h), 0}}};
    // Only one-character names can take part in expressions. A value that does not evaluate, such
    // as a colour, is skipped here but can still be inserted as text by the lookup below.
    for (const auto& [k, v] : vars) {
        if (k.size() != 1) continue;
        try {
            numbers[k] = Evaluate(v);
        } catch (const EvalError&) {
        }
    }
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '{') {
            out += text[i++];
            continue;
        }
        // The first closing brace ends the placeholder, so braces do not nest. With w = 200, {W}
        // gives "200" and {W/2} goes to the evaluator and gives "100".
        const auto end = text.find('}', i);
        if (end == std::string::npos) throw std::runtime_error("unclosed { in an SVG template");
        const std::string inner = text.substr(i + 1, end - i - 1);
        if (inner == "W") out += std::to_string(w);
        else if (inner == "H") out += std::to_string(h);
        else if (auto it = vars.find(inner); it != vars.end()) out += it->second;
        else {
            try {
                out += FormatNumber(Evaluate(inner, numbers).coef);
            } catch (const EvalError& e) {
                throw std::runtime_error("SVG template value {" + inner + "}: " + e.what());
            }
        }
        // Scanning resumes after the placeholder in the source text, so braces inside an inserted
        // value are not expanded again.
        i = end + 1;
    }
    return out;
}

// Runs rsvg-convert without a shell.
void Rasterise(const fs::path& svg, const fs::path& png, int w, int h) {
    std::vector<std::string> args{RSVG_CONVERT, "-w", std::to_string(w), "-h", std::to_string(h), "-f", "png",
                                  "-o", png.string(), svg.string()};
    // These pointers refer to the strings in `args`, which must stay alive and unchanged until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number directly rather than setting errno; zero means that the child was
    // started.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot run rsvg-convert");
    int status = 0;
    waitpid(pid, &status, 0);
    // An end by signal counts as a failure, just like a non-zero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("rsvg-convert failed on " + svg.string());
}

// Writes all SVG files first, then splits the jobs over eight threads by stride: with 20 jobs,
// thread 3 takes 3, 11 and 19. With fewer than eight jobs the spare threads find nothing to do.
void RasteriseAll(std::vector<SpriteJob>& jobs, const fs::path& tmp) {
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const fs::path svg = tmp / ("sprite" + std::to_string(i) + ".svg");
        jobs[i].png = tmp / ("sprite" + std::to_string(i) + ".png");
        WriteBytes(svg.string(), jobs[i].svgText);
    }
    std::vector<std::string> failures(jobs.size());
    const std::size_t workers = 8;
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < workers; ++t) {
        pool.emplace_back([&, t] {
            for (std::size_t i = t; i < jobs.size(); i += workers) {
                // An exception leaving a thread would end the process, so its text is kept. Each
                // job has its own slot, which is why no lock is needed, and the failure reported
                // is the first in job order.
                try {
                    Rasterise(tmp / ("sprite" + std::to_string(i) + ".svg"), jobs[i].png, jobs[i].w, jobs[i].h);
                } catch (const std::exception& e) {
                    failures[i] = e.what();
                }
            }
        });
    }
    for (auto& th : pool) th.join();
    for (const auto& f : failures)
        if (!f.empty()) throw std::runtime_error(f);
}

// Owns one cairo surface and releases it on scope exit, also when an exception passes. Copying is
// deleted because two owners would destroy the same surface twice.
struct Surface {
    cairo_surface_t* s = nullptr;
    explicit Surface(cairo_surface_t* surface) : s(surface) {}
    ~Surface() {
        if (s) cairo_surface_destroy(s);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// Shelf packing, tallest first; the manifest keeps the order of the sources.
void PackAtlas(const std::vector<SpriteJob>& jobs, const std::string& outBase) {
    constexpr int kPad = 2, kWidth = 2048;
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices, not jobs, so `pos` can be filled in packing order and read back in source
    // order. The stable sort keeps equal sizes in source order, which keeps the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (jobs[a].h != jobs[b].h) return jobs[a].h > jobs[b].h;
        return jobs[a].w > jobs[b].w;
    });
    // The sheet is as wide as one row of all the sprites, held between 512 and 2048. Ten sprites
    // 300 wide need 3020 and so get 2048.
    const int width = std::max(kWidth / 4, std::min(kWidth, [&] {
        int sum = 0;
        for (const auto& j : jobs) sum += j.w + kPad;
        return sum;
    }()));
    std::vector<std::pair<int, int>> pos(jobs.size());
    int x = 0, y = 0, shelf = 0;
    for (std::size_t i : order) {
        // The test leaves out the padding, so a sprite may end exactly at the right edge. In a
        // 2048 sheet, sprites 300 wide start at 0, 302 and so on to 1510; a seventh would end at
        // 2112 and opens a new shelf.
        if (x + jobs[i].w > width) {
            x = 0;
            y += shelf + kPad;
            shelf = 0;
        }
        pos[i] = {x, y};
        x += jobs[i].w + kPad;
        shelf = std::max(shelf, jobs[i].h);
    }
    const int height = y + shelf;
    // A new image surface starts fully transparent, so the padding between sprites stays empty.
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(sheet.s);
    Json sprites = Json::object();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Surface img(cairo_image_surface_create_from_png(jobs[i].png.c_str()));
        if (cairo_surface_status(img.s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + jobs[i].png.string());
        cairo_set_source_surface(cr, img.s, pos[i].first, pos[i].second);
        cairo_paint(cr);
        Json e{{"x", pos[i].first}, {"y", pos[i].second}, {"w", jobs[i].w}, {"h", jobs[i].h}};
        if (!jobs[i].border.is_null()) e["border"] = jobs[i].border;
        if (!jobs[i].pivot.is_null()) e["pivot"] = jobs[i].pivot;
        sprites[jobs[i].name] = e;
    }
    cairo_destroy(cr);
    fs::create_directories(fs::path(outBase).parent_path());
    if (cairo_surface_write_to_png(sheet.s, (outBase + ".png").c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + outBase + ".png");
    Json manifest;
    manifest["sprites"] = sprites;
    WriteBytes(outBase + ".atlas.json", manifest.dump(1) + "\n");
}

// Anything but an object, such as the null default the callers pass, gives an empty map. Values
// must be JSON strings; another type throws.
std::map<std::string, std::string> Vars(const Json& j) {
    std::map<std::string, std::string> out;
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = it.value().get<std::string>();
    return out;
}

SpriteJob MakeJob(const Json& e, const std::string& templates, std::map<std::string, std::string> vars,
                  const std::string& name) {
    SpriteJob job;
    job.name = name;
    job.w = e.at("w").get<int>();
    job.h = e.at("h").get<int>();
    std::string svg = e.at("svg").get<std::string>();
    // The file name may itself depend on the language: "title_{LANGUAGE}.svg" becomes
    // "title_English.svg". The 10 is the length of the placeholder, and only its first occurrence
    // is replaced.
    if (auto it = vars.find("LANGUAGE"); it != vars.end()) {
        const auto p = svg.find("{LANGUAGE}");
        if (p != std::string::npos) svg.replace(p, 10, it->second);
    }
    job.svgText = Substitute(ReadBytes(templates + "/" + svg), vars, job.w, job.h);
    if (e.contains("border")) job.border = e.at("border");
    if (e.contains("pivot")) job.pivot = e.at("pivot");
    return job;
}

}  // namespace

std::string BuildArt(const std::string& contentDir, const std::string& outDir) {
    const std::string templates = contentDir + "/art/templates";
    const Json doc = Json::parse(ReadBytes(contentDir + "/art/sprites.json"));
    // The process id keeps builds running at the same time apart; leftovers under the same id are
    // cleared first.
    const fs::path tmp = fs::temp_directory_path() / ("brindle-art-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    struct TmpGuard {
        fs::path p;
        ~TmpGuard() {
            // The error_code overload keeps the destructor from throwing during unwinding; a
            // failed removal is ignored.
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    } guard{tmp};

    // Every sprite of every sheet is rasterised in one batch.
    std::vector<SpriteJob> jobs;
    // Ranges are half-open and hold indices, because `jobs` keeps growing and may move its
    // elements.
    std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> sheets;  // out base -> job range
    int atlasSprites = 0;
    for (auto it = doc.at("atlases").begin(); it != doc.at("atlases").end(); ++it) {
        const std::size_t from = jobs.size();
        for (const auto& e : it.value()) jobs.push_back(MakeJob(e, templates, Vars(e.value("vars", Json())), e.at("name")));
        atlasSprites += static_cast<int>(jobs.size() - from);
        sheets.push_back({outDir + "/Brindle/Atlases/" + it.key(), {from, jobs.size()}});
    }
    for (const auto& lang : kLanguages) {
        const std::string language(lang.name);
        const std::size_t from = jobs.size();
        for (const auto& e : doc.at("localized")) {
            auto vars = Vars(e.value("vars", Json()));
            if (e.contains("vars_by_language"))
                for (auto& [k, v] : Vars(e.at("vars_by_language").at(language))) vars[k] = v;
            vars["LANGUAGE"] = language;
            jobs.push_back(MakeJob(e, templates, vars, e.at("name")));
        }
        sheets.push_back({outDir + "/Brindle/Localizations/Sprites/" + language, {from, jobs.size()}});
    }
    const std::size_t singlesFrom = jobs.size();
    for (const auto& e : doc.at("sprites"))
        jobs.push_back(MakeJob(e, templates, Vars(e.value("vars", Json())), e.at("path")));

    RasteriseAll(jobs, tmp);
    // Must follow RasteriseAll, since these copies carry the png paths it filled in.
    for (const auto& [base, range] : sheets)
        PackAtlas(std::vector<SpriteJob>(jobs.begin() + static_cast<std::ptrdiff_t>(range.first),
                                         jobs.begin() + static_cast<std::ptrdiff_t>(range.second)),
                  base);
    for (std::size_t i = singlesFrom; i < jobs.size(); ++i) {
        const std::string target = outDir + "/Brindle/Sprites/" + jobs[i].name + ".png";
        fs::create_directories(fs::path(target).parent_path());
        fs::copy_file(jobs[i].png, target, fs::copy_options::overwrite_existing);
    }
    return std::to_string(atlasSprites) + " atlas sprites, " + std::to_string(kLanguages.size()) +
           " language atlases, " + std::to_string(jobs.size() - singlesFrom) + " single sprites";
}

void CopyFonts(const std::string& outDir) {
    // A bold rounded face for everything, and a fallback that has every math glyph.
    const std::string rounded = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    const std::string full = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Without the rounded face both outputs hold the same font. The full face has no substitute,
    // so ReadBytes throws if it is absent.
    WriteBytes(outDir + "/Brindle/Fonts/Main.ttf", ReadBytes(fs::exists(rounded) ? rounded : full));
    WriteBytes(outDir + "/Brindle/Fonts/Fallback.ttf", ReadBytes(full));
}

}  // namespace ContentTool
