#include "engine/render/ColorOverride.h"

#include <algorithm>

namespace engine {

namespace {

Color Scaled(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a * by}; }
Color Sum(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

} // namespace

// Written as a weighted sum rather than a + (b - a) * t so that the two ends are exact.
Color ColorOverride::MainColor(Color material) const { return Sum(Scaled(material, 1.0f - weight), Scaled(towards, weight)); }

void ColorOverride::Replace(Color color)
{
    towards = color;
    weight = 1.0f;
}

// Leaning (1-W)·c + W·T by s towards t gives (1-s)(1-W)·c + ((1-s)W·T + s·t): again a mix of the
// material's colour c, with weight W' = 1 - (1-s)(1-W) towards ((1-s)W·T + s·t) / W'.
void ColorOverride::LeanTowards(Color target, float step)
{
    step = std::clamp(step, 0.0f, 1.0f);
    const float leaned = 1.0f - (1.0f - step) * (1.0f - weight);
    if (leaned <= 0.0f)
        return;
    towards = Scaled(Sum(Scaled(towards, (1.0f - step) * weight), Scaled(target, step)), 1.0f / leaned);
    weight = leaned;
}

} // namespace engine
