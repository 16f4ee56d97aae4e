/*
 * Fills ImGui's font atlas for the window's text. Load puts in one Latin face first, then gathers
 * the characters the localisation table uses and merges only those glyphs from a CJK face into the
 * same font. Each face is the first file that exists in a fixed list of Linux font paths. If no
 * Latin face loads, ImGui's built-in font takes its place and the CJK step is skipped; if only the
 * CJK face is missing, the Latin one stays in use.
 */
#include "render/Fonts.h"

#include <imgui.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/data/LoadContext.h"

namespace render {

namespace {

// Tried in order, so the first path that exists wins; the rest cover systems that install the face
// elsewhere.
const std::vector<std::filesystem::path> kLatinFaces = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

const std::vector<std::filesystem::path> kCjkFaces = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};

// Latin with its first extension, dashes, dots, the euro, arrows, squares and circles, stars
// and ticks: what game texts use, kept short so the atlas stays small.
constexpr ImWchar kLatinRanges[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x2190, 0x2193,
                                    0x25A0, 0x25CF, 0x2605, 0x2606, 0x2713, 0x2717, 0};

// Every text of the localisation table: only what the game can show is rasterised, which keeps
// the atlas small however many characters the CJK face has.
void AddTableTexts(ImFontGlyphRangesBuilder& builder)
{
    try {
        const nlohmann::json table = engine::Content::ReadJson("Localization.json");
        const auto entries = table.find("localization");
        if (entries == table.end() || !entries->is_object())
            return;
        for (const auto& [key, languages] : entries->items()) {
            if (!languages.is_object())
                continue;
            for (const auto& [language, text] : languages.items())
                if (text.is_string())
                    builder.AddText(text.get_ref<const std::string&>().c_str());
        }
    } catch (const engine::LoadError& e) {
        engine::Log::Error("Fonts: the localisation table could not be read for its characters: {}", e.what());
    }
}

} // namespace

std::filesystem::path Fonts::FirstExisting(const std::vector<std::filesystem::path>& candidates)
{
    // The error_code overload keeps an unreadable path from throwing; such a candidate simply
    // counts as missing.
    std::error_code error;
    for (const auto& candidate : candidates)
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    return {};
}

void Fonts::Load()
{
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    // ImGui reads the ranges as first-last pairs up to a zero. The loop stops before that zero, so
    // it is put back after it.
    for (const ImWchar* range = kLatinRanges; *range != 0; ++range)
        latinRanges_.push_back(*range);
    latinRanges_.push_back(0);

    const std::filesystem::path latinFace = FirstExisting(kLatinFaces);
    if (!latinFace.empty())
        main_ = atlas.AddFontFromFileTTF(latinFace.c_str(), kBaseSize, nullptr, latinRanges_.data());
    latin_ = main_ != nullptr;
    if (!latin_) {
        engine::Log::Error("Fonts: no Latin TrueType face found (install fonts-dejavu-core); using the built-in bitmap font");
        ImFontConfig config;
        config.SizePixels = kBaseSize;
        main_ = atlas.AddFontDefault(&config);
        return;
    }

    ImFontGlyphRangesBuilder builder;
    AddTableTexts(builder);
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    // ImGui keeps the pointer to the ranges until the atlas is built, which happens after this
    // function returns. The local vector would be gone by then, so the member holds a copy.
    cjkRanges_.assign(ranges.begin(), ranges.end());
    const std::filesystem::path cjkFace = FirstExisting(kCjkFaces);
    if (cjkFace.empty()) {
        engine::Log::Error("Fonts: no CJK TrueType face found (install fonts-wqy-microhei); Chinese texts show as '?'");
        return;
    }
    // Merge mode adds the glyphs to the font added last, so this has to follow the Latin face;
    // main_ then covers both.
    ImFontConfig merge;
    merge.MergeMode = true;
    merge.FontNo = 0;
    cjk_ = atlas.AddFontFromFileTTF(cjkFace.c_str(), kBaseSize, &merge, cjkRanges_.data()) != nullptr;
    if (!cjk_)
        engine::Log::Error("Fonts: the CJK face {} could not be read; Chinese texts show as '?'", cjkFace.string());
}

} // namespace render
