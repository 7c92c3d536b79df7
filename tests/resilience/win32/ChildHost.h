#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "simulator/win32/Handle.h"
#include "simulator/win32/Sibling.h"

namespace test {

// One run of child_host.exe, which does not outlive the object.
class ChildHost {
public:
    static constexpr DWORD killed = 0xDEAD;

    // The process stands still until resume(), so that a hook can be told of it first.
    explicit ChildHost(const std::wstring& arguments) {
        std::wstring command = L'"' + sim::sibling(L"child_host.exe").wstring() + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child = {};
        sim::check(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                                  &startup, &child),
                   "CreateProcessW");
        process_.reset(child.hProcess);
        thread_.reset(child.hThread);
    }
    ~ChildHost() { kill(); }

    void resume() const { ResumeThread(thread_.get()); }

    // The process has gone when this returns.
    void kill() const {
        TerminateProcess(process_.get(), killed);
        exitCode();
    }

    // Waits for the end. Nothing means that the process hangs.
    std::optional<DWORD> exitCode() const {
        if (WaitForSingleObject(process_.get(), patience) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }

private:
    static constexpr DWORD patience = 240'000;

    sim::Handle process_;
    sim::Handle thread_;
};

}  // namespace test
