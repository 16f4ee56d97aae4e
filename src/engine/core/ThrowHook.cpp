// Records the throw site of every C++ exception so that the frame loop, which catches far from
// where a callback threw, can still log where it happened. This file includes no C++ runtime
// header, so its declaration of the runtime's throw entry cannot clash with theirs.
#include "engine/core/ThrowHook.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <stdlib.h>

namespace {
thread_local void* lastThrowFrames[engine::kMaxThrowFrames];
thread_local int lastThrowCount = 0;
} // namespace

int engine::LastThrowFrames(void* const** frames)
{
    *frames = lastThrowFrames;
    return lastThrowCount;
}

namespace std {
class type_info;
}

extern "C" {
using CxaThrow = void (*)(void*, std::type_info*, void (*)(void*));

[[noreturn]] void __cxa_throw(void* exception, std::type_info* type, void (*destructor)(void*))
{
    static CxaThrow realThrow = reinterpret_cast<CxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    lastThrowCount = backtrace(lastThrowFrames, engine::kMaxThrowFrames);
    realThrow(exception, type, destructor);
    abort();
}
}
