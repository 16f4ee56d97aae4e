#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ImFont;

namespace render {

// The TrueType faces the window writes with, loaded into the current ImGui context's atlas:
// the Latin face, with the glyphs of every text in the localisation table (the "CN" column
// included) merged in from a CJK face. A missing face is logged and ImGui's own small font
// stands in, so text stays visible.
class Fonts {
public:
    // Glyphs are rasterised at this height and scaled to the size each text asks for.
    static constexpr float kBaseSize = 48.0f;

    void Load();

    [[nodiscard]] ImFont* main() const { return main_; }
    [[nodiscard]] bool hasLatinFace() const { return latin_; }
    [[nodiscard]] bool hasCjkFace() const { return cjk_; }

    // The first of `candidates` that exists, or an empty path.
    [[nodiscard]] static std::filesystem::path FirstExisting(const std::vector<std::filesystem::path>& candidates);

private:
    ImFont* main_ = nullptr;
    bool latin_ = false;
    bool cjk_ = false;
    std::vector<unsigned short> latinRanges_;
    std::vector<unsigned short> cjkRanges_;
};

} // namespace render
