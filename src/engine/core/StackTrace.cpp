/*
 * Turns return addresses into readable lines, with dladdr for the symbol and the C++ ABI demangler
 * for its name. CaptureStackTrace walks the current stack, while TraceOfCurrentException reads the
 * frames that the throw hook recorded on this thread. LogCurrentException must run inside a catch
 * block, as it rethrows to learn the type.
 */
#include "engine/core/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ThrowHook.h"

namespace engine {

namespace {

constexpr int kMaxFrames = kMaxThrowFrames;

std::string Demangle(const char* symbol)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(symbol);
}

std::string FormatFrames(void* const* frames, int count, int skip)
{
    std::string trace;
    for (int i = skip; i < count; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) != 0 && info.dli_sname != nullptr)
            trace += fmt::format("  at {}\n", Demangle(info.dli_sname));
        else
            trace += fmt::format("  at {}\n", frames[i]);
    }
    return trace;
}

} // namespace

std::string CaptureStackTrace(int skip)
{
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // The extra frame is this function: with skip 1 from Log::Error, the trace starts at the
    // caller of Error.
    return FormatFrames(frames, count, skip + 1);
}

std::string TraceOfCurrentException()
{
    void* const* frames = nullptr;
    const int count = LastThrowFrames(&frames);
    return count > 0 ? FormatFrames(frames, count, 1) : std::string();
}

void LogCurrentException(std::string_view where)
{
    std::string what = "unknown exception";
    try {
        // A rethrow does not pass through __cxa_throw, so the recorded frames remain those of the
        // original throw.
        throw;
    } catch (const std::exception& e) {
        what = fmt::format("{}: {}", Demangle(typeid(e).name()), e.what());
    } catch (...) {
    }
    Log::Exception(fmt::format("{} (in {})", what, where), TraceOfCurrentException());
}

} // namespace engine
