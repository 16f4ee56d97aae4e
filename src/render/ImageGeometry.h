#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace render {

// The outline of what an image draws, in its element's own space (pivot at the origin), as a
// fan around its first point: a quad for plain images and straight fills, the centre and the
// sector's edge for radial fills. An empty list draws nothing (nothing filled).
[[nodiscard]] std::vector<glm::vec2> ImageOutline(const engine::Image& image);

// The sector `arc` of `rect`: the rect's centre, then the points where the sector's edges and
// the rect's corners between them lie. Angles are taken in the rect's unit square, so a quarter
// of a fill covers a quarter of any rectangle, as radial fills on stretched images do.
[[nodiscard]] std::vector<glm::vec2> RadialFan(const engine::Rect& rect, engine::Image::Arc arc);

// A point of `rect` as a texture coordinate: u from left to right, v from top to bottom.
[[nodiscard]] glm::vec2 TextureCoordinate(const engine::Rect& rect, glm::vec2 point);

} // namespace render
