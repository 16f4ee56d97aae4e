// Coroutine frames of timed sequences come from free lists by size, so that a sequence started
// every shot or every hit reuses the frame of one that ended instead of allocating. Frames are
// made and destroyed on the game thread only, as sequences are; the lists are never shrunk, so
// they hold as many frames of a size as were ever alive at once.

#include <array>
#include <cstddef>
#include <new>

#include "engine/sequence/Sequence.h"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false; // the address sanitizer must see every frame come and go
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kLargestPooled = 4096;
constexpr std::size_t kClasses = kLargestPooled / kGranule;

struct FreeFrame {
    FreeFrame* next;
};

class FrameLists {
public:
    static FrameLists& Get()
    {
        // Never destroyed: frames of sequences still held at exit are given back after statics go.
        static FrameLists* lists = new FrameLists();
        return *lists;
    }

    void* Take(std::size_t size)
    {
        const std::size_t index = ClassOf(size);
        if (FreeFrame* frame = heads_[index]) {
            heads_[index] = frame->next;
            return frame;
        }
        return ::operator new((index + 1) * kGranule);
    }

    void Give(void* memory, std::size_t size) noexcept
    {
        const std::size_t index = ClassOf(size);
        auto* frame = static_cast<FreeFrame*>(memory);
        frame->next = heads_[index];
        heads_[index] = frame;
    }

    [[nodiscard]] static bool Pools(std::size_t size) { return kPooled && size > 0 && size <= kLargestPooled; }

private:
    static std::size_t ClassOf(std::size_t size) { return (size - 1) / kGranule; }

    std::array<FreeFrame*, kClasses> heads_{};
};

} // namespace

void* Sequence::promise_type::operator new(std::size_t size)
{
    return FrameLists::Pools(size) ? FrameLists::Get().Take(size) : ::operator new(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    if (FrameLists::Pools(size))
        FrameLists::Get().Give(frame, size);
    else
        ::operator delete(frame);
}

} // namespace engine
