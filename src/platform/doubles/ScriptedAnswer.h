#pragma once

namespace platform {

// How a test double answers a call that has an answer. Whatever the mode, answers come at the
// begin of a later frame, never inside the call.
enum class ScriptedAnswer {
    Succeed, // as a working service would
    Fail,    // with the call's failure; a call that has no failure answer never answers
    Never,   // not at all
    Twice,   // as Succeed, and once more on the frame after (a faulty SDK)
    Manual,  // held until the test releases it, so answers can come in any order it chooses
};

} // namespace platform
