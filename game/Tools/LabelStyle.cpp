/*
 * Maps each label role to a fixed text style through one table indexed by the role's numeric
 * value. The small helpers build a row from a base style and layer a shadow, an outline or an
 * alignment on top. LabelStyle::For is the way in: it turns the role into an index and returns a
 * reference into the table, with the Body style for a value outside it. The order of the rows must
 * therefore match the order of the LabelRole enum exactly.
 */
#include "game/Tools/LabelStyle.h"

#include <array>

#include "game/Tools/Palette.h"

namespace Brindle::Tools {

namespace {

using Engine::TextAlignment;

// Sets the four basics and leaves shadow, outline and alignment as a new LabelStyle has them.
// Wrapping is on unless a row passes false, as rows meant for a single line do. In the table
// minSize is either 0 or no larger than size.
LabelStyle Style(int size, int minSize, Engine::Color color, bool wrap = true) {
    LabelStyle s;
    s.size = size;
    s.minSize = minSize;
    s.color = color;
    s.wrap = wrap;
    return s;
}

// Takes the style by value and returns the changed copy, so calls can be nested. TagName, for
// example, starts as a white 46 style, gains a shadow offset by {0, -5} and is then aligned to the
// left.
LabelStyle Shadowed(LabelStyle s, Engine::Color color, Engine::Vec2 offset) {
    s.shadow = color;
    s.shadowOffset = offset;
    return s;
}

// Touches just the outline fields, and the other two helpers touch none of these, so the order in
// which they are nested makes no difference.
LabelStyle Outlined(LabelStyle s, Engine::Color color, float width) {
    s.outline = color;
    s.outlineWidth = width;
    return s;
}

// A row that does not pass through here keeps the alignment a LabelStyle starts with.
LabelStyle Aligned(LabelStyle s, TextAlignment alignment) {
    s.alignment = alignment;
    return s;
}

// In the order of LabelRole.
const std::array<LabelStyle, 53>& Table() {
    // Built once, on the first call, and kept until the program ends, which is why references into
    // it can be handed out. With fewer than 53 rows the array would still compile and fill the
    // rest with default styles, so a missing row shows up as a plain label and not as an error.
    static const std::array<LabelStyle, 53> table{
        Style(72, 32, Palette::Ink),                                                      // Title
        Style(46, 32, Palette::White, false),                                             // Heading
        Style(44, 32, Palette::Ink),                                                      // Body
        Style(44, 32, Palette::White),                                                    // Message
        Shadowed(Style(52, 32, Palette::White), Palette::CaptionShadow, {0, -4}),         // Caption
        Style(32, 32, Palette::FaintWhite),                                               // Fineprint
        Shadowed(Style(80, 32, Palette::White, false), Palette::ButtonLabelShadow, {0, -5}),  // Button
        Style(52, 32, Palette::White, false),                                             // Counter
        Style(52, 0, Palette::Ink),                                                       // Score
        Outlined(Style(56, 32, Palette::White, false), Palette::Ink, 4),                 // ItemCount
        Shadowed(Style(60, 32, Palette::White), Palette::NumberShadow, {0, -3}),          // LevelNumber
        Outlined(Style(100, 0, Palette::White, false), Palette::Ink, 5),                  // TimerNumber
        Style(44, 0, Palette::AccentBlue),                                                // QuestionIndex
        Style(84, 32, Palette::Ink),                                                      // Question
        Style(120, 0, Palette::RightGreen),                                               // Verdict
        Style(66, 32, Palette::Ink, false),                                               // Option
        Aligned(Style(58, 0, Palette::Ink), TextAlignment::MiddleLeft),                   // OptionLetter
        Outlined(Style(76, 36, Palette::White, false), Palette::BannerEdge, 4),           // Banner
        Style(64, 32, Palette::White),                                                    // Review
        Style(56, 32, Palette::Lemon),                                                    // ReviewAnswer
        Outlined(Style(60, 32, Palette::White, false), Palette::Ink, 5),                  // GiftCount
        Shadowed(Style(40, 32, Palette::White, false), Palette::NumberShadow, {0, -3}),   // Mark
        Style(68, 32, Palette::White, false),                                             // ScreenTitle
        Aligned(Style(56, 32, Palette::Ink), TextAlignment::MiddleLeft),                  // CardTitle
        Style(42, 32, Palette::Ink),                                                      // CardHeading
        Aligned(Style(60, 32, Palette::Ink, false), TextAlignment::MiddleLeft),           // RowTitle
        Aligned(Style(40, 32, Palette::Ink, false), TextAlignment::MiddleLeft),           // RowDetail
        Aligned(Style(40, 32, Palette::Ink), TextAlignment::MiddleLeft),                  // RowName
        Aligned(Style(50, 32, Palette::Ink, false), TextAlignment::MiddleLeft),           // LevelName
        Style(44, 0, Palette::White, false),                                              // Tab
        Aligned(Shadowed(Style(46, 32, Palette::White, false), Palette::ButtonLabelShadow, {0, -5}),
                TextAlignment::MiddleLeft),                                               // TagName
        Aligned(Shadowed(Style(52, 32, Palette::White, false), Palette::CaptionShadow, {0, -4}),
                TextAlignment::MiddleLeft),                                               // TagExample
        Aligned(Shadowed(Style(40, 32, Palette::White, false), Palette::ButtonLabelShadow, {0, -5}),
                TextAlignment::MiddleLeft),                                               // CategoryName
        Shadowed(Style(46, 32, Palette::White, false), Palette::ButtonLabelShadow, {0, -5}),  // SmallButton
        Outlined(Style(38, 32, Palette::White, false), Palette::BannerEdge, 3),           // GiftTitle
        Style(36, 32, Palette::White, false),                                             // DayName
        Style(52, 32, Palette::Ink),                                                      // DayValue
        Style(36, 32, Palette::MutedInk),                                                 // Hint
        Style(34, 32, Palette::MutedInk),                                                 // Aside
        Style(36, 32, Palette::Ink, false),                                               // Cell
        Outlined(Style(34, 32, Palette::White), Palette::Ink, 3),                         // BarLabel
        Aligned(Style(38, 32, Palette::Ink), TextAlignment::MiddleRight),                 // LineName
        Aligned(Style(38, 32, Palette::MutedInk), TextAlignment::MiddleLeft),             // LineDetail
        Style(34, 32, Palette::Ink),                                                      // AdChip
        Style(48, 32, Palette::MutedInk),                                                 // AdBody
        Style(32, 32, Palette::MutedInk),                                                 // AdAdvertiser
        Aligned(Style(54, 32, Palette::Ink), TextAlignment::MiddleLeft),                  // AdHeadline
        Aligned(Style(38, 32, Palette::Ink), TextAlignment::MiddleLeft),                  // AdLine
        Aligned(Style(32, 32, Palette::MutedInk), TextAlignment::MiddleLeft),             // AdSponsored
        Aligned(Style(34, 32, Palette::MutedInk), TextAlignment::MiddleLeft),             // AdDetail
        Aligned(Style(40, 32, Palette::Ink), TextAlignment::MiddleLeft),                  // StripHeadline
        Aligned(Style(32, 32, Palette::Ink), TextAlignment::MiddleLeft),                  // StripLine
        Shadowed(Style(44, 32, Palette::White), Palette::ButtonLabelShadow, {0, -5}),     // StripAction
    };
    return table;
}

// Ties the last role to the last index, so adding or removing a role stops the build until this is
// updated. It does not compare the rows with the role names: a new role goes at the same position
// in the enum and the table, and both 53 and 52 rise by one.
static_assert(static_cast<int>(LabelRole::StripAction) == 52, "one style per role, in order");

}  // namespace

// The reference points at the shared entry. A caller that wants a variation copies it first, as
// the debug overlay does for its own labels.
const LabelStyle& LabelStyle::For(LabelRole role) {
    // Question is 13, for instance, and picks the row of size 84. A negative value turns into a
    // very large index here, so the single comparison below covers both ends.
    const auto i = static_cast<std::size_t>(role);
    const auto& table = Table();
    return i < table.size() ? table[i] : table[static_cast<std::size_t>(LabelRole::Body)];
}

}  // namespace Brindle::Tools
