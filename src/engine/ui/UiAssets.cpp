/*
 * Answers whether a named asset exists through one replaceable lookup shared by the whole process.
 */
#include "engine/ui/UiAssets.h"

#include <filesystem>
#include <system_error>

#include "engine/data/Content.h"

namespace engine {

namespace {

bool FileUnderContent(UiAssetKind, const std::string& name)
{
    const auto path = Content::Resolve(name);
    std::error_code error;
    // Passing an error code keeps a file system failure from throwing; it counts as missing.
    return path.has_value() && std::filesystem::is_regular_file(*path, error);
}

UiAssets::Lookup& Current()
{
    static UiAssets::Lookup lookup = FileUnderContent;
    return lookup;
}

} // namespace

void UiAssets::SetLookup(Lookup lookup) { Current() = lookup ? std::move(lookup) : Lookup(FileUnderContent); }

bool UiAssets::Exists(UiAssetKind kind, const std::string& name) { return Current()(kind, name); }

} // namespace engine
