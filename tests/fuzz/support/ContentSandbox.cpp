/*
 * Lays out a content folder inside the process's scratch folder, links the game's own content into
 * it and makes it the engine's content root, so inputs written later are read beside the real
 * assets.
 */
#include "support/ContentSandbox.h"

#include "engine/data/Content.h"
#include "support/FuzzSupport.h"

namespace fuzz {

namespace fs = std::filesystem;

ContentSandbox::ContentSandbox() : root_(ScratchFolder() / "content")
{
    const fs::path content = SPELLHANDS_CONTENT_DIR;
    try {
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "fuzz");
        // A linked scenes folder would send written inputs into the game's own content.
        for (const fs::directory_entry& entry : fs::directory_iterator(content))
            if (entry.path().filename() != "scenes")
                fs::create_symlink(entry.path(), root_ / entry.path().filename());
    } catch (const fs::filesystem_error& e) {
        Broken(std::string("cannot lay out the content sandbox: ") + e.what());
    }
    engine::Content::SetRoot(root_);
}

void ContentSandbox::Write(std::string_view relativePath, std::string_view bytes) const { WriteFile(root_ / relativePath, bytes); }

} // namespace fuzz
