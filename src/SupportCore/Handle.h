#pragma once

#include <memory>

namespace kobr {

struct HandleCloser {
    void operator()(void* handle) const;
};

// Owns a kernel handle. It is empty when there is none: INVALID_HANDLE_VALUE goes through adoptHandle.
using Handle = std::unique_ptr<void, HandleCloser>;

// Takes the result of a call that reports failure by either null or INVALID_HANDLE_VALUE. Keeps the last error.
Handle adoptHandle(void* handle);

// Owns any other pointer-typed resource that one function releases: `Owned<HKEY, RegCloseKey>`.
template <auto release>
struct Releaser {
    void operator()(auto* resource) const { release(resource); }
};
template <typename Pointer, auto release>
using Owned = std::unique_ptr<std::remove_pointer_t<Pointer>, Releaser<release>>;

}  // namespace kobr
