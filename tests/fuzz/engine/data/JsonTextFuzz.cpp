// The shared reading of outside JSON: every text either parses or gives a LoadError (nothing the
// JSON library throws escapes), and a value's description for a log line stays short however
// large or deep the value.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"
#include "support/FuzzSupport.h"

namespace {

// A prefix of the text and the number of its characters, never more.
constexpr std::size_t kLongestDescription = 100;

void RequireShortDescription(const nlohmann::json& value)
{
    fuzz::Require(engine::DescribeJson(value).size() <= kLongestDescription, "a description for a log line stays short");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    nlohmann::json document;
    try {
        document = engine::ParseJson(fuzz::AsText(data, size), "fuzz.json");
    } catch (const engine::LoadError& e) {
        fuzz::Require(std::string_view(e.what()).starts_with("fuzz.json: "), "a load error names the file first");
        return 0;
    }
    RequireShortDescription(document);
    if (document.is_structured())
        for (const nlohmann::json& item : document)
            RequireShortDescription(item);
    return 0;
}
