#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// An allocator whose containers leave new elements of plain types uninitialised: a
// std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>> resized to a page of pixels
// that is written next in full does not clear megabytes first (resize(n, value) still fills).
template <typename T, typename Base = std::allocator<T>>
class DefaultInitAllocator : public Base {
  public:
    template <typename U>
    struct rebind {
        using other =
            DefaultInitAllocator<U, typename std::allocator_traits<Base>::template rebind_alloc<U>>;
    };

    using Base::Base;

    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        std::allocator_traits<Base>::construct(static_cast<Base&>(*this), at,
                                               std::forward<Args>(args)...);
    }
};

}  // namespace engine
