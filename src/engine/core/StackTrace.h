#pragma once

#include <exception>
#include <string>

namespace engine {

// A readable stack trace of the calling thread, one frame a line, skipping `skip` frames.
[[nodiscard]] std::string CaptureStackTrace(int skip = 0);

// The trace captured where the exception currently being handled was thrown (empty when the
// throw happened outside our code's reach).
[[nodiscard]] std::string TraceOfCurrentException();

// Logs the exception being handled as kind Exception with the trace of its throw site.
// `where` names the callback it escaped from, e.g. "Update of Player (Rotator)".
void LogCurrentException(std::string_view where);

} // namespace engine
