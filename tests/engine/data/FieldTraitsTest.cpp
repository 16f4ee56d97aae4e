/*
 * Feeds JSON text through the field loader for a given C++ type and checks what comes back. A
 * helper turns both results, a value read or a load error thrown, into one string, so a single
 * table can hold successes and failures across integer, floating, vector and colour fields. The
 * table sits on the edges of the ranges, where a plain cast would wrap or give infinity.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/data/FieldTraits.h"

namespace engine::testing {
namespace {

// What reading `text` into a field of type T gives: its value as text, or the load error.
template <typename T>
std::string Outcome(const char* text)
{
    // The context and its scope are declared outside the try so that both outlive the load. The
    // named scope keeps "field" on the path until return, which is where "/field" in the expected
    // messages comes from.
    LoadContext context("file.json");
    const auto scope = context.Enter("field");
    try {
        T field{};
        // A text that is not valid JSON would throw the parser's own exception, which the catch
        // below does not take, so the table must hold well-formed JSON.
        FieldTraits<T>::Load(field, nlohmann::json::parse(text), context);
        // Unary plus promotes a byte-sized field to int, so it is formatted as a number. Vectors
        // and colours are not arithmetic and report just "read".
        if constexpr (std::is_arithmetic_v<T>)
            return "read " + fmt::format("{}", +field);
        else
            return "read";
    } catch (const LoadError& e) {
        return e.what();
    }
}

TEST(FieldTraits, ANumberOutsideWhatItsFieldHoldsIsALoadErrorAtItsPathNeverAWrappedOrInfiniteValue)
{
    // An unchecked cast would turn 2^64 - 1 into -1 for an int, 256 into 0 for a byte and -1 into
    // 4294967295 for an unsigned. 1e39 lies above the largest float, about 3.4e38, but fits a
    // double. Inside an array the path gains the zero-based index, so the second component fails
    // at /field/1.
    const struct {
        const char* what;
        std::function<std::string()> read;
        const char* expected;
    } cases[] = {
        {"the largest int", [] { return Outcome<int>("2147483647"); }, "read 2147483647"},
        {"the smallest int", [] { return Outcome<int>("-2147483648"); }, "read -2147483648"},
        {"2^64 - 1 for an int", [] { return Outcome<int>("18446744073709551615"); },
         "file.json: /field: the number 18446744073709551615 is out of range: expected a whole number from -2147483648 to 2147483647"},
        {"one past the int range", [] { return Outcome<int>("2147483648"); }, "file.json: /field: the number 2147483648 is out of range"},
        {"one below the int range", [] { return Outcome<int>("-2147483649"); }, "file.json: /field: the number -2147483649 is out of range"},
        {"a fraction for an int", [] { return Outcome<int>("2.5"); }, "file.json: /field: expected a whole number, not the number 2.5"},
        {"a text for an int", [] { return Outcome<int>("\"7\""); }, "file.json: /field: expected a whole number"},
        {"-1 for an unsigned", [] { return Outcome<unsigned>("-1"); }, "file.json: /field: the number -1 is out of range: expected a whole number from 0 to 4294967295"},
        {"256 for a byte", [] { return Outcome<std::uint8_t>("256"); }, "file.json: /field: the number 256 is out of range: expected a whole number from 0 to 255"},
        {"2^64 - 1 for a 64-bit int", [] { return Outcome<std::int64_t>("18446744073709551615"); }, "file.json: /field: the number 18446744073709551615 is out of range"},
        {"2^64 - 1 for a 64-bit unsigned", [] { return Outcome<std::uint64_t>("18446744073709551615"); }, "read 18446744073709551615"},
        {"1e39 for a float", [] { return Outcome<float>("1e39"); }, "file.json: /field: the number 1e+39 is out of range"},
        {"-1e39 for a float", [] { return Outcome<float>("-1e39"); }, "file.json: /field: the number -1e+39 is out of range"},
        {"1e39 for a double", [] { return Outcome<double>("1e39"); }, "read 1e+39"},
        {"1e39 inside a vector", [] { return Outcome<glm::vec3>("[0, 1e39, 0]"); }, "file.json: /field/1: the number 1e+39 is out of range"},
        {"1e39 inside a colour", [] { return Outcome<Color>("[1, 1, 1, 1e39]"); }, "file.json: /field/3: the number 1e+39 is out of range"},
    };
    for (const auto& c : cases) {
        const std::string outcome = c.read();
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test: a row may leave out the tail of a long message.
        EXPECT_EQ(outcome.rfind(c.expected, 0), 0u) << c.what << "\n  got: " << outcome;
    }
}

} // namespace
} // namespace engine::testing
