#include "simulator/win32/demo/AttachedHost.h"

#include "simulator/win32/Handle.h"
#include "simulator/win32/Sibling.h"

namespace sim {
namespace {

// A new thread runs its queued procedures once the loader has finished and before the program's entry point.
// kernel32.dll has the same address in every process.
void loadBeforeEntry(HANDLE process, HANDLE thread, const std::wstring& library) {
    const size_t size = (library.size() + 1) * sizeof(wchar_t);
    void* path = check(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE), "VirtualAllocEx");
    check(WriteProcessMemory(process, path, library.c_str(), size, nullptr), "WriteProcessMemory");
    void* load = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW"));
    check(QueueUserAPC(reinterpret_cast<PAPCFUNC>(load), thread, reinterpret_cast<ULONG_PTR>(path)), "QueueUserAPC");
}

}  // namespace

uint32_t runAttachedHost(const std::wstring& program) {
    const std::filesystem::path attachment = sibling(L"ovraAttachment.dll");
    if (!exists(attachment)) fail("Finding ovraAttachment.dll", ERROR_FILE_NOT_FOUND);

    std::wstring command = L'"' + program + L'"';
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    check(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                         &started),
          "Starting the host");
    const Handle process(started.hProcess);
    const Handle thread(started.hThread);
    try {
        loadBeforeEntry(process.get(), thread.get(), attachment.wstring());
    } catch (...) {
        TerminateProcess(process.get(), EXIT_FAILURE);
        throw;
    }
    ResumeThread(thread.get());

    WaitForSingleObject(process.get(), INFINITE);
    DWORD status = 0;
    check(GetExitCodeProcess(process.get(), &status), "GetExitCodeProcess");
    return status;
}

}  // namespace sim
