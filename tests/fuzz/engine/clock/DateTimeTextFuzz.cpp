// Date texts: the input is a saved date ("LastDailyRewardDate" and the like), read in both forms.
// Parsing is strict, so a text that reads is exactly what writing its date gives.

#include <cstddef>
#include <cstdint>

#include "engine/clock/DateTimeText.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    const std::string_view text = fuzz::AsText(data, size);
    if (const auto invariant = engine::DateTimeText::ParseInvariant(text))
        fuzz::Require(engine::DateTimeText::Invariant(*invariant) == text, "an invariant date reads only in its exact form");
    if (const auto local = engine::DateTimeText::ParseLocal(text))
        fuzz::Require(engine::DateTimeText::Local(*local) == text, "a local date reads only in its exact form");
    (void)engine::DateTimeText::ParseLocalOrEarliest(text, "fuzz");
    return 0;
}
