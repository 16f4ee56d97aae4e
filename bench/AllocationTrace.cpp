/*
 * Records the call stacks of allocations made while a trace is open and prints the most frequent
 * ones at exit. Stacks first go to a pending list, emptied when a trace opens; closing the trace
 * either adds them to a hash table of distinct stacks, if it was kept, or drops them. A spin lock
 * guards recording and closing, and a thread-local flag stops the recorder from entering itself.
 * The report turns return addresses into source lines by running addr2line on the program's own
 * executable.
 */
#include "AllocationTrace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

namespace {

// ---- allocation stacks -----------------------------------------------------------------------
// The tracer lives in fixed static storage and never allocates while it records: it runs inside
// operator new.

constexpr int kDepth = 24;             // return addresses kept per stack
constexpr int kRecorderFrames = 2;     // RecordAllocation() and operator new
constexpr std::size_t kStacks = 4096;  // distinct stacks; a power of two (open addressing)
constexpr std::size_t kPending = 2048; // stacks of one trace before it is kept or dropped

struct Stack {
    std::uint64_t hash = 0;
    int depth = 0;
    std::array<void*, kDepth> frames{};
};

// One row of the hash table. A count of zero marks the row as empty, which both Tabulate and
// PrintReport rely on.
struct Tally {
    Stack stack;
    std::size_t count = 0;
    std::size_t bytes = 0;
};

struct Tracer {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    std::array<Tally, kStacks> table{};
    std::size_t distinct = 0;
    std::size_t unrecorded = 0; // table full, or a trace overflowed its pending list
    // Entry i here and entry i of pendingBytes belong to the same allocation; only the first
    // pendingCount entries of either are valid.
    std::array<Stack, kPending> pending{};
    std::array<std::size_t, kPending> pendingBytes{};
    std::size_t pendingCount = 0;
    std::size_t pendingOverflow = 0;
};

Tracer& TheTracer()
{
    static Tracer tracer;
    return tracer;
}

// Set while this thread records or reports. Both can allocate, and operator new would then call
// RecordAllocation again from within itself.
thread_local bool insideTracer = false;

// Scoped spin lock on the tracer. It is not recursive, so code that holds it must not allocate:
// the allocation could reach RecordAllocation, which would wait for a lock its own thread holds.
class Busy {
public:
    explicit Busy(Tracer& tracer) : tracer_(tracer)
    {
        while (tracer_.busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Busy() { tracer_.busy.clear(std::memory_order_release); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    Tracer& tracer_;
};

// Mixes in the first depth frames in order. Two different stacks may still share a hash, so
// Tabulate confirms a match with SameFrames.
std::uint64_t HashOf(const Stack& stack)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < stack.depth; ++i) {
        hash ^= reinterpret_cast<std::uintptr_t>(stack.frames[static_cast<std::size_t>(i)]);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool SameFrames(const Stack& a, const Stack& b)
{
    return a.depth == b.depth && std::equal(a.frames.begin(), a.frames.begin() + a.depth, b.frames.begin());
}

// Finds the stack's row by linear probing and adds the allocation to it; the caller holds the
// lock. The mask works as a modulo because kStacks is a power of two: hash 4097 starts at row 1
// (4097 & 4095), then tries 2, 3 and so on. Rows are never freed, so the first empty one proves
// that the stack is new.
void Tabulate(Tracer& tracer, const Stack& stack, std::size_t bytes)
{
    for (std::size_t probe = 0; probe < kStacks; ++probe) {
        Tally& slot = tracer.table[(stack.hash + probe) & (kStacks - 1)];
        if (slot.count == 0) {
            // Stops at 4095 stacks, leaving one row empty. Stacks already in the table are still
            // counted after that; new ones go to unrecorded.
            if (tracer.distinct + 1 >= kStacks)
                break;
            slot.stack = stack;
            ++tracer.distinct;
        } else if (slot.stack.hash != stack.hash || !SameFrames(slot.stack, stack)) {
            continue;
        }
        ++slot.count;
        slot.bytes += bytes;
        return;
    }
    ++tracer.unrecorded;
}

} // namespace

std::atomic<int> bench::detail::openAllocationTraces{0};

// Must keep a frame of its own, since kRecorderFrames counts it among the frames to strip.
[[gnu::noinline]] void bench::detail::RecordAllocation(std::size_t bytes)
{
    if (insideTracer)
        return;
    Tracer& tracer = TheTracer();
    insideTracer = true;
    std::array<void*, kDepth + kRecorderFrames> raw{};
    // Room for 26 addresses, of which the first two are the recorder's own, leaves 24 to keep. A
    // capture of fewer than two gives depth 0, not a negative count.
    const int captured = backtrace(raw.data(), static_cast<int>(raw.size()));
    Stack stack;
    stack.depth = std::max(0, captured - kRecorderFrames);
    std::copy(raw.begin() + kRecorderFrames, raw.begin() + kRecorderFrames + stack.depth, stack.frames.begin());
    stack.hash = HashOf(stack);
    {
        // The stack is captured and hashed before the lock is taken, so other threads wait only
        // for a copy.
        const Busy busy(tracer);
        if (tracer.pendingCount < kPending) {
            tracer.pending[tracer.pendingCount] = stack;
            tracer.pendingBytes[tracer.pendingCount] = bytes;
            ++tracer.pendingCount;
        } else {
            ++tracer.pendingOverflow;
        }
    }
    insideTracer = false;
}

namespace {

// ---- the report --------------------------------------------------------------------------------

std::string ExecutablePath()
{
    std::array<char, 4096> path{};
    // readlink writes no terminator, so the string is built from the returned length. On failure
    // it is empty, and SourceLines then gives up.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

// Source lines (with inlined callers) of addresses in the executable, by one addr2line run.
std::map<std::uintptr_t, std::vector<std::string>> SourceLines(const std::vector<std::uintptr_t>& offsets)
{
    std::map<std::uintptr_t, std::vector<std::string>> lines;
    const std::string exe = ExecutablePath();
    if (offsets.empty() || exe.empty())
        return lines;
    std::string command = "addr2line -a -C -f -i -p -e '" + exe + "'";
    for (std::uintptr_t offset : offsets) {
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), " 0x%lx", static_cast<unsigned long>(offset));
        command += text.data();
    }
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    std::array<char, 2048> buffer{};
    std::uintptr_t current = 0;
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        std::string line(buffer.data());
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // Only the first line for an address starts with it, as in "0x1234: function at
        // file:line". Lines for inlined callers follow without one and are filed under the same
        // address.
        if (line.rfind("0x", 0) == 0) {
            current = static_cast<std::uintptr_t>(std::strtoull(line.c_str(), nullptr, 16));
            const auto colon = line.find(": ");
            line = colon == std::string::npos ? line : line.substr(colon + 2);
        }
        lines[current].push_back(line);
    }
    pclose(pipe);
    return lines;
}

bool IsLibraryInternals(const std::string& line)
{
    return line.find("/usr/include/c++/") != std::string::npos || line.find("operator new") != std::string::npos
        || line.find("AllocationCounter.cpp") != std::string::npos;
}

void PrintReport()
{
    Tracer& tracer = TheTracer();
    // The strings and vectors built below would otherwise be recorded too if a trace were still
    // open.
    insideTracer = true;
    const char* setting = std::getenv("SPELLHANDS_ALLOC_TRACE");
    const long wanted = std::max(1L, setting != nullptr ? std::strtol(setting, nullptr, 10) : 0L);
    const std::size_t shown = static_cast<std::size_t>(wanted > 1 ? wanted : 20);

    std::vector<const Tally*> tallies;
    std::size_t total = 0;
    for (const Tally& tally : tracer.table)
        if (tally.count > 0) {
            tallies.push_back(&tally);
            total += tally.count;
        }
    // The total is already summed, so the headline also covers the stacks cut off here.
    std::sort(tallies.begin(), tallies.end(), [](const Tally* a, const Tally* b) { return a->count > b->count; });
    tallies.resize(std::min(tallies.size(), shown));

    // The load address of this module tells its own frames, which addr2line can resolve, from
    // those of shared libraries, which are printed by symbol name only.
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&PrintReport), &self);
    std::vector<std::uintptr_t> offsets;
    for (const Tally* tally : tallies)
        for (int i = 0; i < tally->stack.depth; ++i) {
            Dl_info info{};
            const auto address = reinterpret_cast<std::uintptr_t>(tally->stack.frames[static_cast<std::size_t>(i)]);
            // With the module loaded at 0x5000, return address 0x5124 gives offset 0x123, which
            // falls inside the call instruction.
            if (dladdr(tally->stack.frames[static_cast<std::size_t>(i)], &info) != 0 && info.dli_fbase == self.dli_fbase)
                offsets.push_back(address - reinterpret_cast<std::uintptr_t>(self.dli_fbase) - 1); // the call, not the return
        }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    const auto sources = SourceLines(offsets);

    std::fprintf(stderr, "\n==== allocations in traced frames: %zu in %zu stacks (%zu not recorded) ====\n", total, tracer.distinct, tracer.unrecorded);
    for (const Tally* tally : tallies) {
        std::fprintf(stderr, "\n-- %zu allocations, %zu bytes\n", tally->count, tally->bytes);
        bool shownInternals = false;
        bool reachedCaller = false;
        int printed = 0;
        for (int i = 0; i < tally->stack.depth && printed < 16; ++i) {
            void* frame = tally->stack.frames[static_cast<std::size_t>(i)];
            Dl_info info{};
            if (dladdr(frame, &info) == 0 || info.dli_fbase != self.dli_fbase) {
                std::fprintf(stderr, "   %s (%s)\n", info.dli_sname != nullptr ? info.dli_sname : "?", info.dli_fname != nullptr ? info.dli_fname : "?");
                ++printed;
                continue;
            }
            // Must be the same formula as above, or the lookup in sources finds nothing.
            const auto offset = reinterpret_cast<std::uintptr_t>(frame) - reinterpret_cast<std::uintptr_t>(self.dli_fbase) - 1;
            const auto found = sources.find(offset);
            if (found == sources.end())
                continue;
            for (const std::string& line : found->second) {
                // One line of library internals says what allocated; the rest is noise.
                if (IsLibraryInternals(line)) {
                    if (shownInternals || line.find("AllocationCounter.cpp") != std::string::npos)
                        continue;
                    shownInternals = true;
                }
                std::fprintf(stderr, "   %s\n", line.c_str());
                ++printed;
                reachedCaller = reachedCaller || line.find("/bench/") != std::string::npos;
            }
            // Above the benchmark's own code the stack is the same for every allocation.
            if (reachedCaller)
                break;
        }
    }
    std::fflush(stderr);
}

} // namespace

bool bench::AllocationTrace::Requested()
{
    static const bool requested = std::getenv("SPELLHANDS_ALLOC_TRACE") != nullptr;
    return requested;
}

bench::AllocationTrace::AllocationTrace()
{
    if (!Requested())
        return;
    // A static initialiser runs once per process, so the report is registered once however many
    // traces are opened.
    static const bool prepared = [] {
        // backtrace() loads its unwinder on first use, which allocates: do it outside any trace.
        std::array<void*, 4> warmUp{};
        backtrace(warmUp.data(), static_cast<int>(warmUp.size()));
        std::atexit(PrintReport);
        return true;
    }();
    Tracer& tracer = TheTracer();
    {
        const Busy busy(tracer);
        tracer.pendingCount = 0;
        tracer.pendingOverflow = 0;
    }
    active_ = prepared;
    // Comes last, so that nothing allocated during the set-up above is recorded.
    detail::openAllocationTraces.fetch_add(1, std::memory_order_relaxed);
}

bench::AllocationTrace::~AllocationTrace()
{
    if (!active_)
        return;
    Tracer& tracer = TheTracer();
    detail::openAllocationTraces.fetch_sub(1, std::memory_order_relaxed);
    const Busy busy(tracer);
    if (keep_) {
        for (std::size_t i = 0; i < tracer.pendingCount; ++i)
            Tabulate(tracer, tracer.pending[i], tracer.pendingBytes[i]);
        tracer.unrecorded += tracer.pendingOverflow;
    }
    tracer.pendingCount = 0;
    tracer.pendingOverflow = 0;
}
