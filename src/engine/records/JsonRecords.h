/*
 * Turns described records into JSON text and back by choosing, at compile time, a JsonValue
 * specialization for each member's type. Write and Read start at the specialization for the whole
 * record, which walks the record's field list and hands each member on; records, optionals and
 * vectors recurse in the same way down to plain values. The two directions of a specialization
 * must agree on the JSON form. When reading, the first false return travels straight up and ends
 * the walk, and ReadDocument's result then carries the error to the caller.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/records/JsonReadResult.h"
#include "engine/records/JsonRecordFields.h"

namespace engine {

// Plain records (described with DescribeJsonRecord, see JsonRecordFields.h) as one compact JSON
// document and back, for saved progress kept as a text.
//
// Writing puts members in declaration order and never leaves a member out. Reading is strict:
// the document must hold every described member with a value of the right kind, or the result
// names what is wrong and where; nothing is filled in silently. Members the description does not
// name are ignored, so a save written by a version with an extra member still reads.
class JsonRecords {
public:
    static constexpr std::size_t kDefaultSizeLimit = 1 << 20; // 1 MiB

    template <DescribedJsonRecord T>
    [[nodiscard]] static std::string Write(const T& record)
    {
        JsonRecordWriter writer;
        JsonValue<T>::Write(writer, record);
        return writer.Take();
    }

    // Empty text (nothing ever saved) gives a NoDocument error, which callers usually treat as
    // "start fresh".
    template <DescribedJsonRecord T>
    [[nodiscard]] static JsonReadResult<T> Read(std::string_view text, std::size_t sizeLimit = kDefaultSizeLimit)
    {
        // Starts from T's defaults and is filled in place. After an error it may be half filled,
        // so only the error is returned and the record is dropped.
        T record{};
        auto error = JsonRecordReader::ReadDocument(text, sizeLimit, [&record](const JsonRecordReader& root) {
            return JsonValue<T>::Read(root, record);
        });
        if (error)
            return JsonReadResult<T>(std::move(*error));
        return JsonReadResult<T>(std::move(record));
    }
};

// How each kind of member is written and read.

template <DescribedJsonRecord R>
struct JsonValue<R> {
    // The description is built once per record type, on first use, and shared by later reads and
    // writes. Initialization of a local static is thread-safe, and the list is const afterwards.
    static const JsonRecordFields<R>& Fields()
    {
        static const JsonRecordFields<R> fields = [] {
            JsonRecordFields<R> described;
            DescribeJsonRecord(described);
            return described;
        }();
        return fields;
    }
    static void Write(JsonRecordWriter& out, const R& record)
    {
        out.BeginObject();
        for (const auto& entry : Fields().entries()) {
            out.Key(entry.name);
            entry.write(record, out);
        }
        out.EndObject();
    }
    static bool Read(const JsonRecordReader& in, R& record)
    {
        if (!in.ExpectObject())
            return false;
        // Looks members up by name, so their order in the document does not matter. Members read
        // before a failure stay changed in the record, so a caller that gets false must not use
        // it.
        for (const auto& entry : Fields().entries()) {
            const auto member = in.Member(entry.name);
            if (!member || !entry.read(record, *member))
                return false;
        }
        return true;
    }
};

template <>
struct JsonValue<bool> {
    static void Write(JsonRecordWriter& out, bool value) { out.Bool(value); }
    static bool Read(const JsonRecordReader& in, bool& value) { return in.ReadBool(value); }
};

// The standard traits count bool as integral, so it is excluded here; its own specialization
// writes true or false instead of a number.
template <typename I>
struct JsonValue<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    // Numbers travel as int64: the largest uint32_t, 4294967295, fits, while the upper half of
    // uint64_t would turn negative.
    static_assert(sizeof(I) < sizeof(std::int64_t) || std::is_signed_v<I>, "64-bit unsigned members are not supported");
    static void Write(JsonRecordWriter& out, I value) { out.Integer(static_cast<std::int64_t>(value)); }
    static bool Read(const JsonRecordReader& in, I& value)
    {
        std::int64_t number = 0;
        // The limits passed are those of I, so that the cast below cannot change the number. For
        // uint8_t they are 0 and 255; without them 300 would be cast to 44.
        if (!in.ReadInteger(number, static_cast<std::int64_t>(std::numeric_limits<I>::min()), static_cast<std::int64_t>(std::numeric_limits<I>::max())))
            return false;
        value = static_cast<I>(number);
        return true;
    }
};

template <typename F>
struct JsonValue<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Write(JsonRecordWriter& out, F value) { out.Float(value); }
    static bool Read(const JsonRecordReader& in, F& value)
    {
        double number = 0;
        // The number arrives as a double, so F's own maximum is passed as the limit: 1e39 is a
        // valid double but lies beyond float's range of about 3.4e38.
        if (!in.ReadFloat(number, static_cast<double>(std::numeric_limits<F>::max())))
            return false;
        value = static_cast<F>(number);
        return true;
    }
};

// Enums are stored as their underlying number, not their name, so renumbering the enumerators
// changes what existing saves mean.
template <typename E>
struct JsonValue<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Number = std::underlying_type_t<E>;
    static void Write(JsonRecordWriter& out, E value) { JsonValue<Number>::Write(out, static_cast<Number>(value)); }
    static bool Read(const JsonRecordReader& in, E& value)
    {
        Number number{};
        if (!JsonValue<Number>::Read(in, number))
            return false;
        value = static_cast<E>(number);
        return true;
    }
};

template <>
struct JsonValue<std::string> {
    static void Write(JsonRecordWriter& out, const std::string& value) { out.String(value); }
    static bool Read(const JsonRecordReader& in, std::string& value) { return in.ReadString(value); }
};

template <glm::length_t N>
struct JsonValue<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    // Indexed by component, so a vec2 uses x and y only, and the four names cover the largest glm
    // vector.
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    static void Write(JsonRecordWriter& out, const V& value)
    {
        out.BeginObject();
        for (glm::length_t i = 0; i < N; ++i) {
            out.Key(kNames[i]);
            out.Float(value[i]);
        }
        out.EndObject();
    }
    static bool Read(const JsonRecordReader& in, V& value)
    {
        if (!in.ExpectObject())
            return false;
        for (glm::length_t i = 0; i < N; ++i) {
            const auto member = in.Member(kNames[i]);
            if (!member || !JsonValue<float>::Read(*member, value[i]))
                return false;
        }
        return true;
    }
};

template <DescribedJsonRecord R>
struct JsonValue<std::optional<R>> {
    // An empty optional is written as a default R, which keeps the member in the document. Reading
    // that back gives an optional holding a default record, not an empty one.
    static void Write(JsonRecordWriter& out, const std::optional<R>& value) { JsonValue<R>::Write(out, value ? *value : R{}); }
    static bool Read(const JsonRecordReader& in, std::optional<R>& value)
    {
        R record{};
        if (!JsonValue<R>::Read(in, record))
            return false;
        // Assigned only after the whole record was read, so a failure leaves the caller's optional
        // as it was.
        value = std::move(record);
        return true;
    }
};

template <typename E>
struct JsonValue<std::vector<E>> {
    static void Write(JsonRecordWriter& out, const std::vector<E>& values)
    {
        out.BeginArray();
        for (const E& value : values)
            JsonValue<E>::Write(out, value);
        out.EndArray();
    }
    static bool Read(const JsonRecordReader& in, std::vector<E>& values)
    {
        std::size_t count = 0;
        if (!in.ExpectArray(count))
            return false;
        // Resizing alone would keep old elements: a vector that starts with three entries and
        // reads two would pass its old first two into the element reads. Clearing first makes each
        // one start from its default.
        values.clear();
        values.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            if (!JsonValue<E>::Read(in.Element(i), values[i]))
                return false;
        return true;
    }
};

} // namespace engine
