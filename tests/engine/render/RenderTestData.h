#pragma once

#include <filesystem>

namespace engine::testing {

// Content for the rendering tests: materials and models under tests/engine/render/data.
// From the source tree, not __FILE__: a compiler cache may compile with paths relative to the
// build folder.
inline std::filesystem::path RenderTestContent() { return std::filesystem::path(SPELLHANDS_TESTS_DIR) / "engine/render/data"; }

} // namespace engine::testing
