#pragma once

#include "engine/clock/DateTime.h"

namespace game {

// The saved side of the daily reward: when it was last collected, and whether this run of the
// app has already looked at the offer.
//
// The date is written in the culture-independent form. Older versions wrote the device's local
// form, which is still read. A text that is neither is logged and counts as never collected,
// and so does a date in the last day of the representable range (a day added to it would not
// fit). A date later than now (the device clock moved back after collecting) counts as now: it
// pays nothing early. Since the offer is looked at once a run and the store holds nothing but
// the date, the next offer then waits until the clock is a day past the stored date; the
// stored text stays until the next collection writes it.
//
// "Shown this run" must not outlive the run: platforms end suspended apps without a quit
// notice, so the boot clears it as well as the quit.
class DailyReward {
public:
    [[nodiscard]] static engine::DateTime LastRewardDate(engine::DateTime now);
    // More than a day has passed since the last collection.
    [[nodiscard]] static bool IsDue(engine::DateTime now);
    static void StoreRewardDate(engine::DateTime now);

    [[nodiscard]] static bool IsShownThisRun();
    static void MarkShownThisRun();
    static void ForgetShownThisRun();

    // Developer operation: forgets the launches and the date, so the offer comes again after the
    // next launch.
    static void ResetDailyRewardDate();
};

} // namespace game
