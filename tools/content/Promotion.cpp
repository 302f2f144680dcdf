/*
 * Draws one icon per entry of a fixed app list with cairo, writes each as a PNG, and then writes
 * the JSON configuration that lists them. BuildPromotion runs the whole job: for each app it takes
 * the encoded image from DrawTile, saves it under the package name and records its size in the
 * list. The configuration is written after the loop, because it needs the size of every tile. Only
 * when all drawing is done are the font caches released.
 */
#include "tools/content/Promotion.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "tools/content/Build.h"

namespace ContentTool {

namespace {

// Matches ItemWidth and ItemHeight in the panel settings below, so the two must be changed
// together.
constexpr int kTileSize = 220;

// packageName is also the tile's file name. The symbol is UTF-8 text, and the colours are packed
// as 0xRRGGBB.
struct SampleApp {
    const char* packageName;
    const char* symbol;
    const char* name;
    unsigned top;     // gradient, top colour
    unsigned bottom;  // and bottom
};

// Made-up sister apps, each in one of the game's accents.
const SampleApp kApps[] = {
    {"com.brindle.sums", "+", "Sums", 0x2F6FDE, 0x0F2A80},
    {"com.brindle.times", "\xC3\x97", "Times", 0xE2684D, 0xB35A00},
    {"com.brindle.roots", "\xE2\x88\x9A", "Roots", 0x2E7D1A, 0x16357F},
    {"com.brindle.shapes", "\xE2\x96\xB3", "Shapes", 0x29D3E8, 0x1E4FB0},
};

// Unpacks the three bytes and scales each to 0..1: the red of 0x2F6FDE is 0x2F = 47, so 47 / 255 =
// 0.18.
void SetColor(cairo_t* cr, unsigned rgb, double alpha = 1) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Drawing text leaves a current point behind, and without a new sub-path the first arc would
    // be joined to it by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void CenteredText(cairo_t* cr, const char* text, double cx, double baseline) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Centres the ink and not the advance width. With cx 110, width 60 and bearing 5 the pen
    // starts at 75, so the ink spans 80 to 140.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
    cairo_show_text(cr, text);
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::string*>(closure);
    out->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// An app icon: a rounded gradient square with the app's sign and its name on a white ribbon.
std::string DrawTile(const SampleApp& app) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTileSize, kTileSize);
    cairo_t* cr = cairo_create(surface);
    const double s = kTileSize;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(gradient, 0, ((app.top >> 16) & 0xFF) / 255.0, ((app.top >> 8) & 0xFF) / 255.0,
                                     (app.top & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(gradient, 1, ((app.bottom >> 16) & 0xFF) / 255.0,
                                     ((app.bottom >> 8) & 0xFF) / 255.0, (app.bottom & 0xFF) / 255.0);
    RoundedRect(cr, 6, 6, s - 12, s - 12, 44);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);

    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 120);
    // The shadow goes first, 4 pixels right and down, so that the white sign covers most of it.
    SetColor(cr, 0x0B1F66, 0.35);
    CenteredText(cr, app.symbol, s / 2 + 4, 134);
    SetColor(cr, 0xFFFFFF);
    CenteredText(cr, app.symbol, s / 2, 130);

    RoundedRect(cr, 24, 152, s - 48, 48, 24);
    SetColor(cr, 0xFFFFFF);
    cairo_fill(cr);
    cairo_set_font_size(cr, 34);
    SetColor(cr, 0x16357F);
    CenteredText(cr, app.name, s / 2, 188);

    cairo_destroy(cr);
    std::string png;
    const auto status = cairo_surface_write_to_png_stream(surface, &Append, &png);
    // Released before the status is tested, so the exception does not leak the surface.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot encode a promotion tile");
    return png;
}

}  // namespace

std::string BuildPromotion(const std::string& outDir) {
    const std::string folder = outDir + "/WordServer/CrossPromote_Pin4HP/";
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& app : kApps) {
        const std::string png = DrawTile(app);
        WriteBytes(folder + app.packageName, png);
        // The size in bytes is stored as a double, so the JSON shows it with a decimal point.
        list.push_back({{"packageName", app.packageName},
                        {"assetSize", static_cast<double>(png.size())},
                        {"PushMode_Install", false}});
    }
    nlohmann::ordered_json config;
    config["PushList"] = list;
    config["PanelSetting"] = {{"PanelWidth", 1080}, {"PanelHeight", 300}, {"ItemWidth", 220},
                              {"ItemHeight", 220},  {"SpacingWidth", 40}, {"SpaceHeight", 40}};
    config["minPushCount"] = 1;
    config["PushMode_random"] = false;
    config["PushMode_Install"] = false;
    WriteBytes(folder + "PushConfig", config.dump(2) + "\n");
    // The font caches of text drawing live as long as the process; released for a clean exit.
    cairo_debug_reset_static_data();
    // cairo has to drop its cached fonts before fontconfig shuts down, since those caches hold
    // fontconfig objects. No text may be drawn between the two calls.
    FcFini();
    return "promotion: " + std::to_string(std::size(kApps)) + " tiles in " + folder;
}

}  // namespace ContentTool
