// What the C++ run-time inside the DLL needs for threads, built on what Windows gives without memory or handles.
//
// The compiler's own support allocates on a thread's first exception and on a lock's first use, and ends the process
// when that fails; and with every load it takes two handles and a TLS slot that it never gives back. The DLL's link
// options lead the run-time's calls here.
#include <windows.h>

// NOLINTBEGIN(bugprone-reserved-identifier): the linker chooses these names.
extern "C" const IMAGE_TLS_DIRECTORY _tls_used;
extern "C" ULONG _tls_index;

namespace {

// One lock stands for all of the run-time's mutexes, since it holds each for a moment only and never two at a time.
// This would not do for a std::mutex, so the library has none.
SRWLOCK lock = SRWLOCK_INIT;
CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;

// The run-time asks for one-time functions while it holds a mutex.
SRWLOCK onceLock = SRWLOCK_INIT;
CONDITION_VARIABLE onceDone = CONDITION_VARIABLE_INIT;

// The layout is that of the C++ ABI. The loader gives each thread a copy of this section.
struct ExceptionState {
    void* caught;
    unsigned uncaught;
};
[[gnu::section(".tls$")]] ExceptionState exceptionState = {};

}  // namespace

extern "C" {

void* __wrap___cxa_get_globals() {
    char* const* sections;
    asm volatile("movq %%gs:0x58, %0" : "=r"(sections));  // the thread's table of those copies
    return sections[_tls_index] + (reinterpret_cast<ULONG_PTR>(&exceptionState) - _tls_used.StartAddressOfRawData);
}

void* __wrap___cxa_get_globals_fast() {
    return __wrap___cxa_get_globals();
}

int __wrap_pthread_mutex_lock(void*) {
    AcquireSRWLockExclusive(&lock);
    return 0;
}

int __wrap_pthread_mutex_unlock(void*) {
    ReleaseSRWLockExclusive(&lock);
    return 0;
}

int __wrap_pthread_cond_wait(void*, void*) {
    SleepConditionVariableSRW(&changed, &lock, INFINITE, 0);
    return 0;
}

int __wrap_pthread_cond_broadcast(void*) {
    WakeAllConditionVariable(&changed);
    return 0;
}

// None of the run-time's one-time functions throws.
int __wrap_pthread_once(long* state, void (*function)()) {
    enum { NotBegun, Running, Done };
    AcquireSRWLockExclusive(&onceLock);
    while (*state == Running) SleepConditionVariableSRW(&onceDone, &onceLock, INFINITE, 0);
    if (*state == NotBegun) {
        *state = Running;
        ReleaseSRWLockExclusive(&onceLock);
        function();
        AcquireSRWLockExclusive(&onceLock);
        *state = Done;
        WakeAllConditionVariable(&onceDone);
    }
    ReleaseSRWLockExclusive(&onceLock);
    return 0;
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
