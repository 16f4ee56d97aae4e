#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"

namespace game {

// Plays `clip` once from a sound emitter of the "AudioSource" pool put at `position`, at a
// pitch in [0.9, 1.1] and a volume in [0.9, 1], and gives the emitter back after the clip's
// length. Without a clip, a pooler or a free emitter nothing is played.
void PlayPooledOneShot(glm::vec3 position, const engine::AudioClipPtr& clip);

} // namespace game
