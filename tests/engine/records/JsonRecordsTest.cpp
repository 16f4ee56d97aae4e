/*
 * Pins down how records become JSON text and come back. Each record type has a DescribeJsonRecord
 * overload that lists its keys and member pointers; writing follows that list, and reading checks
 * a text against it. The tests compare a written city with a fixed text, send a record of many
 * member kinds there and back, and feed the reader texts that are empty, malformed, of the wrong
 * shape, too long or too deep. A refused text yields an error with a kind, a path and a message,
 * so the tests check ok() before they use the value or the error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/records/JsonRecords.h"

namespace engine {
namespace {

// Records shaped like the city save: a building on a cell, cells in a city.
struct Sprite {};

// The default values matter: they are what a cell without a building is written with.
struct BuildingData {
    std::string buildingName;
    std::int32_t coinsPerTime = 0;
    std::int32_t miningMinutes = 0;
    std::string elementalName;
    const Sprite* buildingIcon = nullptr;
};

// An empty optional does not survive a round trip: it is written as a default building and read
// back as one.
struct CellData {
    glm::vec3 localPosition{0.0f};
    std::optional<BuildingData> buildingData;
};

struct CityData {
    std::int32_t currentSize = 0;
    std::vector<CellData> cellsData;
};

// The order of these calls is the order in the text, and the strings are its keys, so changing
// either changes the format and the expected document below. The icon goes through AssetReference:
// even a set pointer is written with instanceID 0, and reading leaves it null.
void DescribeJsonRecord(JsonRecordFields<BuildingData>& fields)
{
    fields.Field("buildingName", &BuildingData::buildingName)
        .Field("coinsPerTime", &BuildingData::coinsPerTime)
        .Field("miningMinutes", &BuildingData::miningMinutes)
        .Field("elementalName", &BuildingData::elementalName)
        .AssetReference("buildingIcon", &BuildingData::buildingIcon);
}

void DescribeJsonRecord(JsonRecordFields<CellData>& fields)
{
    fields.Field("localPosition", &CellData::localPosition).Field("buildingData", &CellData::buildingData);
}

void DescribeJsonRecord(JsonRecordFields<CityData>& fields)
{
    fields.Field("currentSize", &CityData::currentSize).Field("cellsData", &CityData::cellsData);
}

CityData CityWithOneBuildingAndOneFreeCell()
{
    // Static, so the pointer stored in the city stays valid after the function returns. It is not
    // null, to show that a set icon is written as id 0 as well.
    static const Sprite icon;
    CityData city;
    city.currentSize = 2;
    city.cellsData.push_back({{0, 0, 0}, BuildingData{"Mine", 50, 5, "FireElemental", &icon}});
    city.cellsData.push_back({{10, 0, 0.5f}, std::nullopt});
    return city;
}

// The pieces join into one text without any white space, and the comparison is exact. The second
// cell shows the default building that stands for an absent one.
constexpr const char* kCityDocument =
    R"({"currentSize":2,"cellsData":[)"
    R"({"localPosition":{"x":0,"y":0,"z":0},"buildingData":{"buildingName":"Mine","coinsPerTime":50,"miningMinutes":5,"elementalName":"FireElemental","buildingIcon":{"instanceID":0}}},)"
    R"({"localPosition":{"x":10,"y":0,"z":0.5},"buildingData":{"buildingName":"","coinsPerTime":0,"miningMinutes":0,"elementalName":"","buildingIcon":{"instanceID":0}}}]})";

TEST(JsonRecords, MembersAreWrittenInDeclarationOrderAndAnAbsentNestedRecordWithDefaultMembers)
{
    EXPECT_EQ(JsonRecords::Write(CityWithOneBuildingAndOneFreeCell()), kCityDocument);
}

TEST(JsonRecords, ADocumentReadsBackAsTheRecordsThatWroteIt)
{
    const auto read = JsonRecords::Read<CityData>(JsonRecords::Write(CityWithOneBuildingAndOneFreeCell()));
    ASSERT_TRUE(read.ok()) << read.error().message;
    const CityData& city = read.value();
    EXPECT_EQ(city.currentSize, 2);
    ASSERT_EQ(city.cellsData.size(), 2u);
    ASSERT_TRUE(city.cellsData[0].buildingData.has_value());
    EXPECT_EQ(city.cellsData[0].buildingData->buildingName, "Mine");
    EXPECT_EQ(city.cellsData[0].buildingData->coinsPerTime, 50);
    EXPECT_EQ(city.cellsData[0].buildingData->miningMinutes, 5);
    EXPECT_EQ(city.cellsData[0].buildingData->elementalName, "FireElemental");
    // The reference form is accepted but never turned back into an asset.
    EXPECT_EQ(city.cellsData[0].buildingData->buildingIcon, nullptr);
    EXPECT_EQ(city.cellsData[1].localPosition, glm::vec3(10, 0, 0.5f));
    // The free cell comes back as a building with an empty name, which is how a free cell reads.
    ASSERT_TRUE(city.cellsData[1].buildingData.has_value());
    EXPECT_EQ(city.cellsData[1].buildingData->buildingName, "");
    // The second cell now holds a building where the source held none, and still gives the same
    // text.
    EXPECT_EQ(JsonRecords::Write(city), kCityDocument);
}

// The text member is declared last but described first, so its place at the front of the output
// shows that the description sets the order.
struct Kinds {
    // 200 does not fit a signed byte, so it shows that the unsigned underlying type is respected;
    // the enum is written as a plain number.
    enum class Tint : std::uint8_t { Red = 1, Blue = 200 };
    bool flag = false;
    std::int64_t big = 0;
    float fraction = 0;
    double precise = 0;
    Tint tint = Tint::Red;
    glm::vec2 size{0.0f};
    glm::vec4 color{0.0f};
    std::vector<std::int32_t> counts;
    std::vector<std::string> names;
    std::vector<std::vector<float>> grid;
    std::string text;
};

void DescribeJsonRecord(JsonRecordFields<Kinds>& fields)
{
    fields.Field("text", &Kinds::text)
        .Field("flag", &Kinds::flag)
        .Field("big", &Kinds::big)
        .Field("fraction", &Kinds::fraction)
        .Field("precise", &Kinds::precise)
        .Field("tint", &Kinds::tint)
        .Field("size", &Kinds::size)
        .Field("color", &Kinds::color)
        .Field("counts", &Kinds::counts)
        .Field("names", &Kinds::names)
        .Field("grid", &Kinds::grid);
}

TEST(JsonRecords, EveryKindOfMemberRoundTripsAndFloatsAreWrittenAsTheirShortestText)
{
    Kinds kinds;
    kinds.text = "quote \" backslash \\ line\nbreak \xe4\xbd\xa0\xe5\xa5\xbd";
    kinds.flag = true;
    // Far outside 32 bits, so a detour through a smaller integer would lose it.
    kinds.big = -9'000'000'000'000;
    // Widened to double this would print as 0.10000000149011612; the shortest text that still
    // reads back as the same float is 0.1.
    kinds.fraction = 0.1f;
    kinds.precise = 1.0 / 3.0;
    kinds.tint = Kinds::Tint::Blue;
    kinds.size = {1.5f, -2};
    kinds.color = {0.25f, 0.5f, 0.75f, 1};
    kinds.counts = {3, -1, 0};
    kinds.names = {"a", ""};
    kinds.grid = {{1, 2}, {}, {0.5f}};

    const std::string text = JsonRecords::Write(kinds);
    EXPECT_NE(text.find(R"("fraction":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("tint":200,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("size":{"x":1.5,"y":-2})"), std::string::npos) << text;
    EXPECT_EQ(text.rfind(R"({"text":)", 0), 0u) << text;

    const auto read = JsonRecords::Read<Kinds>(text);
    ASSERT_TRUE(read.ok()) << read.error().message;
    const Kinds& back = read.value();
    EXPECT_EQ(back.text, kinds.text);
    EXPECT_EQ(back.flag, true);
    EXPECT_EQ(back.big, kinds.big);
    EXPECT_EQ(back.fraction, kinds.fraction);
    EXPECT_EQ(back.precise, kinds.precise);
    EXPECT_EQ(back.tint, Kinds::Tint::Blue);
    EXPECT_EQ(back.size, kinds.size);
    EXPECT_EQ(back.color, kinds.color);
    EXPECT_EQ(back.counts, kinds.counts);
    EXPECT_EQ(back.names, kinds.names);
    EXPECT_EQ(back.grid, kinds.grid);
}

TEST(JsonRecords, ValuesJsonCannotHoldAreWrittenSoTheDocumentStillReads)
{
    Log::ClearRecent();
    Kinds kinds;
    // JSON has no form for NaN or infinity, so both members come out as 0, and a warning naming
    // this one is looked for below.
    kinds.fraction = std::nanf("");
    kinds.precise = INFINITY;
    // The bytes 0xFF and 0xFE never occur in valid UTF-8. Only the part before them is checked
    // after reading, which leaves open what is put in their place.
    kinds.text = "broken \xff\xfe utf-8";
    const std::string text = JsonRecords::Write(kinds);
    EXPECT_NE(text.find(R"("fraction":0,"precise":0,)"), std::string::npos) << text;
    EXPECT_TRUE(Log::Contains(LogType::Warning, "'fraction'"));
    const auto read = JsonRecords::Read<Kinds>(text);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value().text.rfind("broken ", 0), 0u);
}

TEST(JsonRecords, TheReaderNamesWhatIsWrongAndWhereInsteadOfFillingDefaults)
{
    // An empty path stands for the document itself, and mentions holds only a piece of the
    // message.
    struct Case {
        const char* text;
        JsonReadErrorKind kind;
        const char* path;
        const char* mentions;
    };
    // A complete, valid cell. Put in front of the faulty one it moves the fault to index 1, so a
    // path that always said 0 would fail.
    const std::string cell = R"({"localPosition":{"x":0,"y":0,"z":0},"buildingData":{"buildingName":"","coinsPerTime":0,"miningMinutes":0,"elementalName":"","buildingIcon":{"instanceID":0}}})";
    // Leaves the array open after a comma; each text built from it adds its own second cell and
    // the closing brackets.
    const std::string withCell = R"({"currentSize":1,"cellsData":[)" + cell + ",";
    const std::string noIcon = withCell + R"({"localPosition":{"x":0,"y":0,"z":0},"buildingData":{"buildingName":"","coinsPerTime":0,"miningMinutes":0,"elementalName":"","buildingIcon":"icon.png"}}]})";
    const std::string emptyIcon = withCell + R"({"localPosition":{"x":0,"y":0,"z":0},"buildingData":{"buildingName":"","coinsPerTime":0,"miningMinutes":0,"elementalName":"","buildingIcon":{}}}]})";
    const std::string noBuilding = withCell + R"({"localPosition":{"x":0,"y":0,"z":0}}]})";
    const std::string nullBuilding = withCell + R"({"localPosition":{"x":0,"y":0,"z":0},"buildingData":null}]})";
    // The empty building lacks its members too, but the position is described first, so its error
    // is the one reported. The same holds for the next text, where 1e39 exceeds the largest float,
    // about 3.4e38.
    const std::string textCoordinate = withCell + R"({"localPosition":{"x":"1","y":0,"z":0},"buildingData":{}}]})";
    const std::string hugeCoordinate = withCell + R"({"localPosition":{"x":1,"y":1e39,"z":0},"buildingData":{}}]})";
    const std::string fractionCoins = R"({"currentSize":1,"cellsData":[{"localPosition":{"x":0,"y":0,"z":0},"buildingData":{"buildingName":"","coinsPerTime":1.5,"miningMinutes":0,"elementalName":"","buildingIcon":{"instanceID":0}}}]})";

    // Both 3000000000 and its negative lie outside the 32-bit range, whose upper end is
    // 2147483647, and are told apart from a wrong kind such as 2.5. The stray byte sits in an
    // unknown member and still spoils the document, since the whole text has to parse.
    const Case cases[] = {
        {"", JsonReadErrorKind::NoDocument, "", "empty"},
        {" \n\t ", JsonReadErrorKind::NoDocument, "", "empty"},
        {"{", JsonReadErrorKind::NotADocument, "", "not a JSON document"},
        {"PlayerCityProgress", JsonReadErrorKind::NotADocument, "", "not a JSON document"},
        {R"({"currentSize":1,"cellsData":[]} trailing)", JsonReadErrorKind::NotADocument, "", "not a JSON document"},
        {"{\"currentSize\":1,\"cellsData\":[],\"x\":\"\xff\"}", JsonReadErrorKind::NotADocument, "", "not a JSON document"},
        {"[1, 2]", JsonReadErrorKind::WrongKind, "", "the document is an array, expected an object"},
        {R"({"cellsData":[]})", JsonReadErrorKind::MissingMember, "", "has no member 'currentSize'"},
        {R"({"currentSize":"2","cellsData":[]})", JsonReadErrorKind::WrongKind, "currentSize", "member 'currentSize' is a text, expected a whole number"},
        {R"({"currentSize":2.5,"cellsData":[]})", JsonReadErrorKind::WrongKind, "currentSize", "a number with a fraction"},
        {R"({"currentSize":3000000000,"cellsData":[]})", JsonReadErrorKind::OutOfRange, "currentSize", "3000000000"},
        {R"({"currentSize":-3000000000,"cellsData":[]})", JsonReadErrorKind::OutOfRange, "currentSize", "-3000000000"},
        {R"({"currentSize":1,"cellsData":{}})", JsonReadErrorKind::WrongKind, "cellsData", "expected an array"},
        {R"({"currentSize":1,"cellsData":[7]})", JsonReadErrorKind::WrongKind, "cellsData[0]", "expected an object"},
        {noBuilding.c_str(), JsonReadErrorKind::MissingMember, "cellsData[1]", "member 'cellsData[1]' has no member 'buildingData'"},
        {nullBuilding.c_str(), JsonReadErrorKind::WrongKind, "cellsData[1].buildingData", "is null"},
        {textCoordinate.c_str(), JsonReadErrorKind::WrongKind, "cellsData[1].localPosition.x", "expected a number"},
        {hugeCoordinate.c_str(), JsonReadErrorKind::OutOfRange, "cellsData[1].localPosition.y", "too large"},
        {fractionCoins.c_str(), JsonReadErrorKind::WrongKind, "cellsData[0].buildingData.coinsPerTime", "expected a whole number"},
        {noIcon.c_str(), JsonReadErrorKind::WrongKind, "cellsData[1].buildingData.buildingIcon", "object reference"},
        {emptyIcon.c_str(), JsonReadErrorKind::WrongKind, "cellsData[1].buildingData.buildingIcon", "object reference"},
    };
    for (const Case& c : cases) {
        const auto read = JsonRecords::Read<CityData>(c.text);
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_EQ(read.error().kind, c.kind) << c.text;
        EXPECT_EQ(read.error().path, c.path) << c.text;
        EXPECT_NE(read.error().message.find(c.mentions), std::string::npos) << read.error().message;
    }
}

// Strictness goes one way: a missing member is an error, while an extra one is passed over, both
// in the record and inside the reference, whose id may be negative.
TEST(JsonRecords, AnAssetReferenceOfAnyIdAndUnknownMembersAreAccepted)
{
    const auto read = JsonRecords::Read<BuildingData>(
        R"({"version":3,"buildingName":"Mine","coinsPerTime":1,"miningMinutes":2,"elementalName":"E","buildingIcon":{"instanceID":-48210,"extra":1}})");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value().buildingName, "Mine");
}

TEST(JsonRecords, TextsOverTheSizeLimitAreRefusedBeforeTheyAreParsed)
{
    const std::string document = kCityDocument;
    // The limit itself is still allowed: a text of exactly that size reads, and one byte more is
    // refused.
    EXPECT_TRUE(JsonRecords::Read<CityData>(document, document.size()).ok());
    const auto over = JsonRecords::Read<CityData>(document, document.size() - 1);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().kind, JsonReadErrorKind::TooLarge);

    // A city of 4000 cells fits in the default limit; a text past one mebibyte does not.
    CityData big;
    // The reader does not compare this number with the count of cells: 64 beside 4000 cells reads
    // without error.
    big.currentSize = 64;
    big.cellsData.assign(4000, CellData{{1000.5f, 0, 2000.25f}, BuildingData{"Mine", 50, 5, "FireElemental", nullptr}});
    const std::string bigText = JsonRecords::Write(big);
    // Fatal, as the unsigned subtraction below would wrap around if the text were longer than the
    // limit.
    ASSERT_LT(bigText.size(), JsonRecords::kDefaultSizeLimit);
    EXPECT_TRUE(JsonRecords::Read<CityData>(bigText).ok());
    // Pads with spaces to one byte past the limit. White space after a document is valid JSON, so
    // size is the only cause left for the refusal.
    const std::string padded = bigText + std::string(JsonRecords::kDefaultSizeLimit - bigText.size() + 1, ' ');
    const auto tooLarge = JsonRecords::Read<CityData>(padded);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error().kind, JsonReadErrorKind::TooLarge);
    EXPECT_NE(tooLarge.error().message.find("1048576"), std::string::npos) << tooLarge.error().message;
}

TEST(JsonRecords, DeeplyNestedGarbageIsRejectedWithoutHarm)
{
    // These 200,000 characters stay below the default size limit of 1,048,576, so it is the depth
    // that gets them refused. A shallow array such as [1, 2] gives WrongKind instead.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const auto read = JsonRecords::Read<CityData>(deep);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, JsonReadErrorKind::NotADocument) << "refused while parsing, before anything walks it";
    EXPECT_NE(read.error().message.find("nested deeper than"), std::string::npos) << read.error().message;
}

} // namespace
} // namespace engine
