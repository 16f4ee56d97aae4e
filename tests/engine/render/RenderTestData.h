#pragma once

#include <filesystem>

namespace engine::testing {

// Content for the rendering tests: materials and models under tests/engine/render/data.
inline std::filesystem::path RenderTestContent() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

} // namespace engine::testing
