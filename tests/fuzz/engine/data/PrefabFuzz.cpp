// Prefab files: the input is a prefab beside the game's own prefabs and assets, read and then
// instantiated (detached) as a level does. A broken file is logged and gives no prefab.

#include <cstddef>
#include <cstdint>

#include "engine/data/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/ContentSandbox.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    static const fuzz::ContentSandbox sandbox;
    sandbox.Write("fuzz/Input.json", fuzz::AsText(data, size));
    if (const engine::GameObject* prefab = engine::Content::Prefab("fuzz/Input.json")) {
        const std::unique_ptr<engine::GameObject> instance = engine::CloneDetached(*prefab);
    }
    // Emptied after each input, so that the next one is not handed this one from the cache and
    // each input frees what it read.
    engine::Content::ClearCache();
    return 0;
}
