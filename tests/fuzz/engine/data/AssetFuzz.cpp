// Data asset files: the input is an asset beside the game's own prefabs and assets, of any type
// the game registers. A broken file is logged and gives no asset.

#include <cstddef>
#include <cstdint>

#include "engine/data/Content.h"
#include "support/ContentSandbox.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    static const fuzz::ContentSandbox sandbox;
    sandbox.Write("fuzz/Input.json", fuzz::AsText(data, size));
    [[maybe_unused]] const engine::Object* asset = engine::Content::Asset("fuzz/Input.json");
    // Emptied after each input, so that the next one is not handed this one from the cache and
    // each input frees what it read.
    engine::Content::ClearCache();
    return 0;
}
