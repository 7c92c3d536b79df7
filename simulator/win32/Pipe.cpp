#include "simulator/win32/Pipe.h"

namespace sim {
namespace {

constexpr DWORD pipeCapacity = 128 * 1024;
constexpr DWORD busyTimeout = 10'000;

}  // namespace

Pipe::Pipe(Handle pipe, HANDLE stop) : pipe_(std::move(pipe)), stop_(stop) {}

Pipe Pipe::create(const wchar_t* name, HANDLE stop, bool first) {
    const DWORD access = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    HANDLE pipe = CreateNamedPipeW(name, access, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_REJECT_REMOTE_CLIENTS,
                                   PIPE_UNLIMITED_INSTANCES, pipeCapacity, pipeCapacity, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) fail("CreateNamedPipeW (is another simulator running?)");
    return Pipe(Handle(pipe), stop);
}

std::optional<Pipe> Pipe::open(const wchar_t* name) {
    do {
        HANDLE opened =
            CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (opened != INVALID_HANDLE_VALUE) {
            Handle pipe(opened);
            DWORD mode = PIPE_READMODE_MESSAGE;
            check(SetNamedPipeHandleState(opened, &mode, nullptr, nullptr), "SetNamedPipeHandleState");
            return Pipe(std::move(pipe), nullptr);
        }
    } while (GetLastError() == ERROR_PIPE_BUSY && WaitNamedPipeW(name, busyTimeout));
    return std::nullopt;
}

bool Pipe::accept() {
    OVERLAPPED overlapped = begin();
    DWORD unused = 0;
    const DWORD error = finish(ConnectNamedPipe(pipe_.get(), &overlapped), overlapped, unused);
    // The last two mean that the client was quicker, and that it has even left again.
    return error == ERROR_SUCCESS || error == ERROR_PIPE_CONNECTED || error == ERROR_NO_DATA;
}

void Pipe::disconnect() {
    DisconnectNamedPipe(pipe_.get());
}

std::optional<Bytes> Pipe::read() {
    Bytes message;
    DWORD error = ERROR_MORE_DATA;
    while (error == ERROR_MORE_DATA) {
        uint8_t piece[16384];
        DWORD size = 0;
        OVERLAPPED overlapped = begin();
        error = finish(ReadFile(pipe_.get(), piece, sizeof piece, nullptr, &overlapped), overlapped, size);
        message.insert(message.end(), piece, piece + size);
    }
    if (error != ERROR_SUCCESS) return std::nullopt;
    return message;
}

bool Pipe::write(std::span<const uint8_t> message) {
    OVERLAPPED overlapped = begin();
    DWORD written = 0;
    const auto size = static_cast<DWORD>(message.size());
    return finish(WriteFile(pipe_.get(), message.data(), size, nullptr, &overlapped), overlapped, written) ==
           ERROR_SUCCESS;
}

std::optional<Bytes> Pipe::ask(std::span<const uint8_t> message) {
    return write(message) ? read() : std::nullopt;
}

OVERLAPPED Pipe::begin() const {
    OVERLAPPED overlapped = {};
    overlapped.hEvent = done_.get();
    return overlapped;
}

DWORD Pipe::finish(BOOL succeeded, OVERLAPPED& overlapped, DWORD& transferred) {
    const DWORD error = succeeded ? ERROR_SUCCESS : GetLastError();
    if (error == ERROR_IO_PENDING) {
        const HANDLE events[] = {done_.get(), stop_};
        if (WaitForMultipleObjects(stop_ ? 2 : 1, events, FALSE, INFINITE) != WAIT_OBJECT_0) CancelIo(pipe_.get());
    } else if (error != ERROR_SUCCESS && error != ERROR_MORE_DATA) {
        return error;
    }
    return GetOverlappedResult(pipe_.get(), &overlapped, &transferred, TRUE) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace sim
