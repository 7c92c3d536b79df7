#include "firmware/win32/Libcrypto.h"

#include <windows.h>

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kobr {
namespace {

// The set-up keeps some 110 KiB, and a certificate needs far less.
constexpr size_t reserveSize = 0x80000;

// A heap with all of its pages committed. The machine-wide lock covers its creation, as it does all use of libcrypto.
HANDLE reserve = nullptr;

// Stands before each block.
struct alignas(16) Header {
    size_t size;
    bool inReserve;
};

Header* headerOf(void* block) {
    return static_cast<Header*>(block) - 1;
}

void* allocate(size_t size, const char*, int) {
    if (size == 0 || size > SIZE_MAX - sizeof(Header)) return nullptr;
    if (!reserve) reserve = HeapCreate(0, reserveSize, reserveSize);

    void* memory = std::malloc(sizeof(Header) + size);
    const bool inReserve = !memory && reserve;
    if (inReserve) memory = HeapAlloc(reserve, 0, sizeof(Header) + size);
    return memory ? new (memory) Header{size, inReserve} + 1 : nullptr;
}

void release(void* block, const char*, int) {
    if (!block) return;
    if (Header* header = headerOf(block); header->inReserve) {
        HeapFree(reserve, 0, header);
    } else {
        std::free(header);
    }
}

void* reallocate(void* block, size_t size, const char* file, int line) {
    void* moved = allocate(size, file, line);
    if (!moved && size != 0) return nullptr;
    if (moved && block) std::memcpy(moved, block, std::min(size, headerOf(block)->size));
    release(block, file, line);
    return moved;
}

}  // namespace

void prepareLibcrypto() noexcept {
    CRYPTO_set_mem_functions(allocate, reallocate, release);
}

void releaseLibcrypto() noexcept {
    OPENSSL_cleanup();
    if (reserve) HeapDestroy(reserve);
}

}  // namespace kobr
