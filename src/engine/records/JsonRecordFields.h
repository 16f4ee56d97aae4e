#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/records/JsonRecordReader.h"
#include "engine/records/JsonRecordWriter.h"

namespace engine {

template <typename M, typename Enable = void>
struct JsonValue;

// The members of a plain record in declaration order, as JsonRecords writes and reads them.
// Describe a record once, next to it, with a function found by argument-dependent lookup:
//
//     void DescribeJsonRecord(engine::JsonRecordFields<MiningBuildingData>& fields)
//     {
//         fields.Field("buildingName", &MiningBuildingData::buildingName)
//             .Field("coinsPerTime", &MiningBuildingData::coinsPerTime)
//             .AssetReference("buildingIcon", &MiningBuildingData::buildingIcon);
//     }
//
// Field types: bool, integers up to 64 bits, float, double, std::string, enumerations (as their
// number), glm::vec2/3/4 ({"x","y","z","w"}), other described records, std::optional of a record
// (an absent one is written with default members and always reads back present) and
// std::vector of any of these.
template <typename T>
class JsonRecordFields {
public:
    template <typename C, typename M>
    JsonRecordFields& Field(std::string_view name, M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the record or a base");
        entries_.push_back({std::string(name),
                            [member](const T& record, JsonRecordWriter& out) { JsonValue<M>::Write(out, record.*member); },
                            [member](T& record, const JsonRecordReader& in) { return JsonValue<M>::Read(in, record.*member); }});
        return *this;
    }

    // A reference to an asset (a picture): written as {"instanceID":0}; reading checks that form
    // and leaves the member as it was.
    template <typename C, typename M>
    JsonRecordFields& AssetReference(std::string_view name, [[maybe_unused]] M C::*member)
    {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the record or a base");
        entries_.push_back({std::string(name), [](const T&, JsonRecordWriter& out) { out.ObjectReference(); },
                            [](T&, const JsonRecordReader& in) { return in.ReadObjectReference(); }});
        return *this;
    }

    struct Entry {
        std::string name;
        std::function<void(const T&, JsonRecordWriter&)> write;
        std::function<bool(T&, const JsonRecordReader&)> read;
    };
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

template <typename T>
concept DescribedJsonRecord = requires(JsonRecordFields<T>& fields) { DescribeJsonRecord(fields); };

} // namespace engine
