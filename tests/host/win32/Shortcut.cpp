#include "tests/host/win32/Shortcut.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "client/ProxyInterface.h"

namespace test {
namespace {

struct {
    sim::IFirmware* firmware;
    sim::IServer* server;
    sim::Bytes reply;
} peers;

// Stands for the device and for each of its events. Calls on any other handle go to the system.
const HANDLE standIn = &peers;

BOOL complete(OVERLAPPED* overlapped, size_t count) {
    overlapped->InternalHigh = count;
    return TRUE;
}

HANDLE WINAPI openFile(LPCWSTR path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD how, DWORD flags,
                       HANDLE model) {
    return flags & FILE_FLAG_OVERLAPPED ? standIn : CreateFileW(path, access, share, security, how, flags, model);
}

HANDLE WINAPI makeEvent(SECURITY_ATTRIBUTES*, BOOL, BOOL, LPCWSTR) {
    return standIn;
}

// The same five bytes do for the driver's version and for a client that takes messages of 16 KiB.
BOOL WINAPI control(HANDLE, DWORD, void*, DWORD, void* output, DWORD, DWORD*, OVERLAPPED* overlapped) {
    std::memcpy(output, "\x00\x40\x00\x00\x01", 5);
    return complete(overlapped, 5);
}

BOOL WINAPI writeTo(HANDLE file, const uint8_t* bytes, DWORD size, DWORD* count, OVERLAPPED* overlapped) {
    if (file != standIn) return WriteFile(file, bytes, size, count, overlapped);
    peers.reply = peers.firmware->handle(sim::Client::Vex, 0, {bytes, bytes + size});
    return complete(overlapped, size);
}

BOOL WINAPI readFrom(HANDLE file, uint8_t* buffer, DWORD size, DWORD* count, OVERLAPPED* overlapped) {
    if (file != standIn) return ReadFile(file, buffer, size, count, overlapped);
    std::copy_n(peers.reply.begin(), std::min<size_t>(peers.reply.size(), size), buffer);
    return complete(overlapped, peers.reply.size());
}

DWORD WINAPI wait(HANDLE object, DWORD timeout) {
    return object == standIn ? WAIT_OBJECT_0 : WaitForSingleObject(object, timeout);
}

BOOL WINAPI outcome(HANDLE, OVERLAPPED* overlapped, DWORD* count, BOOL) {
    *count = static_cast<DWORD>(overlapped->InternalHigh);
    return TRUE;
}

BOOL WINAPI release(HANDLE object) {
    return object == standIn || CloseHandle(object);
}

ovraMessageResult carry(ovraMessageParams* params) {
    ovraMessageBuffer& message = *params->message;
    const sim::IServer::Answer answer = peers.server->answer({message.data, message.data + message.length});
    if (answer.status == 0) {
        std::copy_n(answer.message.begin(), std::min<size_t>(answer.message.size(), message.capacity), message.data);
        message.length = static_cast<uint16_t>(answer.message.size());
    }
    return {static_cast<ovraStatus>(answer.status), static_cast<ovraError>(answer.error)};
}

void* WINAPI findEntry(HMODULE module, LPCSTR name) {
    return name == std::string_view("ovraMessage_Ex") ? reinterpret_cast<void*>(carry)
                                                      : reinterpret_cast<void*>(GetProcAddress(module, name));
}

}  // namespace

Shortcut::Shortcut(const Library& library, sim::IFirmware& firmware, sim::IServer& server) {
    peers = {&firmware, &server, {}};
    patches_.emplace_back(library.module(), "CreateFileW", openFile);
    patches_.emplace_back(library.module(), "CreateEventW", makeEvent);
    patches_.emplace_back(library.module(), "DeviceIoControl", control);
    patches_.emplace_back(library.module(), "WriteFile", writeTo);
    patches_.emplace_back(library.module(), "ReadFile", readFrom);
    patches_.emplace_back(library.module(), "WaitForSingleObject", wait);
    patches_.emplace_back(library.module(), "GetOverlappedResult", outcome);
    patches_.emplace_back(library.module(), "CloseHandle", release);
    patches_.emplace_back(library.module(), "GetProcAddress", findEntry);
}

}  // namespace test
