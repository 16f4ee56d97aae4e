#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace engine::detail {

// Where tween states live: a free list per kind of state, so that the tweens a game starts every
// few frames (a gun going back to rest, a button's pulse) reuse the memory of the ones that
// ended instead of going to the heap. For std::allocate_shared, which puts the state and its
// reference counts in one block of the allocator's type. Main thread only, like the tweens;
// memory goes back to the list, never to the system, so the list is as long as the most tweens
// of that kind ever alive at once.
template <typename T>
class TweenPool {
public:
    using value_type = T;

    TweenPool() = default;
    template <typename U>
    TweenPool(const TweenPool<U>& /*other*/) noexcept
    {
    }

    [[nodiscard]] T* allocate(std::size_t count)
    {
        if (count != 1 || head_ == nullptr)
            return std::allocator<T>{}.allocate(count);
        FreeBlock* block = head_;
        head_ = block->next;
        return reinterpret_cast<T*>(block);
    }

    void deallocate(T* pointer, std::size_t count) noexcept
    {
        if (count != 1)
            return std::allocator<T>{}.deallocate(pointer, count);
        auto* block = reinterpret_cast<FreeBlock*>(pointer);
        block->next = head_;
        head_ = block;
    }

    template <typename U>
    bool operator==(const TweenPool<U>& /*other*/) const noexcept
    {
        return true;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static_assert(sizeof(T) >= sizeof(FreeBlock) && alignof(T) >= alignof(FreeBlock), "a freed block holds the link to the next");
    static inline FreeBlock* head_ = nullptr;
};

template <typename State, typename... Args>
[[nodiscard]] std::shared_ptr<State> MakePooledState(Args&&... args)
{
    return std::allocate_shared<State>(TweenPool<State>{}, std::forward<Args>(args)...);
}

} // namespace engine::detail
