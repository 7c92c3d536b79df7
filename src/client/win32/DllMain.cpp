#include <windows.h>

#include "client/ProcessState.h"
#include "firmware/win32/Libcrypto.h"

namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {

// The C++ run-time sets 71 KiB aside for throwing when memory is short, and by itself never frees them. This is the
// first of our static objects, so it ends after all that may still throw.
const struct ExceptionReserve {
    ~ExceptionReserve() { __gnu_cxx::__freeres(); }
} exceptionReserve;

// The run-time start-up builds it before DllMain runs.
const struct StartUp {
    StartUp() { createProcessState(); }
} startUp;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID processEnds) {
    if (reason == DLL_PROCESS_ATTACH) kobr::prepareLibcrypto();
    // When the process ends, a thread may have been killed inside libcrypto, with a lock held.
    if (reason == DLL_PROCESS_DETACH && !processEnds) kobr::releaseLibcrypto();
    return TRUE;
}
