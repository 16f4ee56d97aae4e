// Scene files: the input is scenes/Fuzz.json beside the game's own prefabs and assets, loaded as
// the game loads a level. A broken file is logged and gives no scene; nothing may escape.

#include <cstddef>
#include <cstdint>

#include "engine/data/Content.h"
#include "support/ContentSandbox.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    static const fuzz::ContentSandbox sandbox;
    // The game's prefabs and assets stay cached from one input to the next, as in a run: no input
    // can be one of them, since a scene file is never a valid prefab or asset.
    sandbox.Write("scenes/Fuzz.json", fuzz::AsText(data, size));
    const std::optional<engine::SceneRoots> roots = engine::Content::LoadScene("Fuzz");
    return 0;
}
