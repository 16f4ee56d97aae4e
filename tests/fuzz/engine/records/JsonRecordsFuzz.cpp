// JSON records: the input is a saved document read into a record that uses every kind of member
// the records support. A text that reads must survive writing and reading back unchanged, the
// promise a save makes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/JsonRecords.h"
#include "support/FuzzSupport.h"

namespace {

// The gap between 0 and 3 lets an input hold a number that fits the 16-bit type but names no
// enumerator.
enum class Element : std::int16_t { Fire = 0, Ice = 3 };

// Needs no members: a record only points to an Icon and never looks inside it.
struct Icon {};

struct Reward {
    std::string item;
    std::int64_t coins = 0;
    std::uint16_t count = 0;
    bool doubled = false;
    const Icon* icon = nullptr;

    // Compares every member, the icon by address, so reading back must find the very same object.
    friend bool operator==(const Reward&, const Reward&) = default;
};

struct Slot {
    glm::vec2 offset{0.0f};
    glm::vec3 position{0.0f};
    glm::vec4 tint{0.0f};
    std::int8_t tier = 0;
    // An empty optional is not equal to a Reward full of defaults, so the round trip must keep the
    // two apart.
    std::optional<Reward> reward;

    friend bool operator==(const Slot&, const Slot&) = default;
};

// The root of the document. It brings in lists of records, of texts and of lists, so nesting is
// exercised as well as single values.
struct Save {
    std::int32_t level = 0;
    std::uint32_t seed = 0;
    double playedSeconds = 0;
    float volume = 0;
    Element element = Element::Fire;
    std::vector<Slot> slots;
    std::vector<std::string> names;
    std::vector<std::vector<std::int32_t>> grid;

    friend bool operator==(const Save&, const Save&) = default;
};

// Each member must be listed here. One left out would not be written, and the round trip below
// would pass without testing it. The icon is registered as an asset reference because it points to
// an object outside the record.
void DescribeJsonRecord(engine::JsonRecordFields<Reward>& fields)
{
    fields.Field("item", &Reward::item)
        .Field("coins", &Reward::coins)
        .Field("count", &Reward::count)
        .Field("doubled", &Reward::doubled)
        .AssetReference("icon", &Reward::icon);
}

void DescribeJsonRecord(engine::JsonRecordFields<Slot>& fields)
{
    fields.Field("offset", &Slot::offset)
        .Field("position", &Slot::position)
        .Field("tint", &Slot::tint)
        .Field("tier", &Slot::tier)
        .Field("reward", &Slot::reward);
}

void DescribeJsonRecord(engine::JsonRecordFields<Save>& fields)
{
    fields.Field("level", &Save::level)
        .Field("seed", &Save::seed)
        .Field("playedSeconds", &Save::playedSeconds)
        .Field("volume", &Save::volume)
        .Field("element", &Save::element)
        .Field("slots", &Save::slots)
        .Field("names", &Save::names)
        .Field("grid", &Save::grid);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    const engine::JsonReadResult<Save> read = engine::JsonRecords::Read<Save>(fuzz::AsText(data, size));
    // Most random inputs may well end here; being refused is a proper outcome as long as the error
    // carries a message.
    if (!read) {
        fuzz::Require(!read.error().message.empty(), "a failed read says what is wrong");
        return 0;
    }
    // The comparison starts from this text and not from the input, which may hold the same values
    // with other spacing or key order.
    const std::string written = engine::JsonRecords::Write(read.value());
    const engine::JsonReadResult<Save> again = engine::JsonRecords::Read<Save>(written);
    // Comes before the value is used, since a failed read has no record to compare.
    fuzz::Require(again.ok(), "a record's own text reads back");
    fuzz::Require(again.value() == read.value(), "a record read back from its own text is the same record");
    // Equal records can still hide a difference, as 0.0 == -0.0 is true in C++; comparing the two
    // texts can reveal it.
    fuzz::Require(engine::JsonRecords::Write(again.value()) == written, "writing a record read back gives the same text");
    return 0;
}
