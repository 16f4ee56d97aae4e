#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

// Text built from the game's message patterns and numbers, the same on every device: nothing
// here depends on a locale.
class TextFormat {
public:
    // Positional placeholders over fmt: Format("x{0}", 3) is "x3", Format("{1} of {0}", a, b).
    // Integers print plainly and floats as their shortest round-trip text ("10", "0.5"). A
    // pattern that does not fit its arguments (a localised text with "{2}" and one argument) is
    // logged and comes back as it is.
    template <typename... Args>
    [[nodiscard]] static std::string Format(std::string_view pattern, const Args&... args)
    {
        try {
            return fmt::vformat(pattern, fmt::make_format_args(args...));
        } catch (const fmt::format_error& error) {
            LogBrokenPattern(pattern, error.what());
            return std::string(pattern);
        }
    }

    // Number text for keys and saved texts: the shortest text that reads back as the same value,
    // with '.' as the decimal point (10 gives "10", 0.5 gives "0.5", -0 gives "0"; only very
    // large or small magnitudes take an exponent: "1e+20", "7e-08"); "NaN", "Infinity" and
    // "-Infinity" for the values that are not numbers.
    [[nodiscard]] static std::string Number(float value);
    [[nodiscard]] static std::string Number(double value);
    [[nodiscard]] static std::string Number(std::int64_t value) { return fmt::format("{}", value); }
    [[nodiscard]] static std::string Number(int value) { return fmt::format("{}", value); }

private:
    static void LogBrokenPattern(std::string_view pattern, std::string_view reason);
};

} // namespace engine
