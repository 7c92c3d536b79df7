// ovraAttachment.dll: the launcher has it loaded into the host, after the host's imports and before its first line.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "simulator/win32/Attachment.h"
#include "simulator/win32/ImportPatch.h"

namespace {

std::optional<sim::Attachment> attachment;
std::optional<sim::ImportPatch> sleepPatch;

// The library gives a real firmware many seconds to work, and the simulated one needs none.
void WINAPI sleepBriefly(DWORD milliseconds) {
    Sleep(std::min<DWORD>(milliseconds, 100));
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    try {
        HMODULE library = nullptr;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"ovraClientCore.dll", &library)) {
            throw std::runtime_error("The host is not linked with ovraClientCore.dll");
        }
        attachment.emplace(library);
        sleepPatch.emplace(library, "Sleep", sleepBriefly);
        return TRUE;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "ovraSimulator: %s\n", failure.what());
        std::fflush(stderr);
        ExitProcess(EXIT_FAILURE);
    }
}
