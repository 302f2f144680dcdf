#pragma once
// What a player can read on the screen now: every text that is drawn (active, not faded
// out, inside the canvas and its masks), with the size it was laid out at, whether it fits
// its rectangle, and where its letters are. The checks find texts set too small, texts
// that spill out of their rectangle, texts that run into each other and letters without
// enough contrast against what lies behind them.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;
class RenderFrontend;
class Text;

struct ShownText {
    Text* text = nullptr;
    std::string path;
    int sizeUsed = 0;
    bool fits = true;
    float alpha = 1;  // the text's own alpha times its groups'
    Rect ink;         // the letters' bounds on the canvas, cut to the canvas and masks
    // Every visible letter: its box on the canvas (cut as `ink`) and its colour.
    struct Letter {
        Rect box;
        Color color;
    };
    std::vector<Letter> letters;
};

class TextAudit {
public:
    // Texts at least half opaque, in draw order, under `root` (the scene root when null),
    // leaving out the letters, or the part of them, that a later picture covers at half
    // opacity or more (a popup's backdrop or card over the screen below, a banner over the
    // bottom of a list), and the texts with nothing left.
    static std::vector<ShownText> Shown(GameObject* root = nullptr);

    // One line per fault: a text laid out below `minSize`, one that does not fit its
    // rectangle, and two texts whose letters overlap.
    static std::vector<std::string> CheckLayout(const std::vector<ShownText>& texts, int minSize);

    // One line per text whose letters reach less than `minRatio` (the WCAG contrast ratio)
    // against the picture behind them on nine pixels in ten. The frame is drawn once with
    // the texts hidden; a text with an opaque outline is measured against its outline.
    static std::vector<std::string> CheckContrast(RenderFrontend& frontend, const std::vector<ShownText>& texts,
                                                  double minRatio);

    // WCAG 2 relative luminance and contrast ratio (1 to 21) of opaque colours.
    static double Luminance(Color c);
    static double ContrastRatio(Color a, Color b);
};

}  // namespace Engine
