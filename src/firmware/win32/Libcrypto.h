// The life of the libcrypto that is linked into the DLL.
#pragma once

namespace kobr {

// Gives it a reserve of memory to fall back on. It leaks when an allocation fails, and when that happens in its
// one-time set-up it stays unusable until the next load. Call this before any other use of it.
void prepareLibcrypto() noexcept;

// Frees all that it holds. Nothing may use it afterwards.
void releaseLibcrypto() noexcept;

}  // namespace kobr
