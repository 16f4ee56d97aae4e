#pragma once

#include <filesystem>
#include <string_view>

namespace fuzz {

// A content folder that holds the game's own content (linked, read only) with a scenes/ and a
// fuzz/ folder of its own, set as the content root: an input written there is read with every
// prefab and asset it names at hand, the way the game reads its files.
class ContentSandbox {
public:
    ContentSandbox();

    // Writes the input under the sandbox at a path relative to the content root ("scenes/Fuzz.json",
    // "fuzz/Input.json").
    void Write(std::string_view relativePath, std::string_view bytes) const;

private:
    std::filesystem::path root_;
};

} // namespace fuzz
