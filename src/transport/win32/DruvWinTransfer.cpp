// Writing, reading and I/O control: one overlapped operation, with a row of data for each.
#include "transport/win32/DruvWin.h"

#include "Support/SystemError.h"
#include "SupportCore/LogItem.h"

// What is logged at each turn that an operation can take. Null logs nothing.
struct DruvWin::TransferKind {
    const char* noEvent;
    const char* refused = nullptr;
    const char* pending = nullptr;
    const char* timedOut;
    bool logsTimeout = false;
    const char* unfinished;
    bool awaitsResult;
};

namespace {

constexpr uint32_t controlTimeoutFactor = 30;

// It must not throw: unwinding would take away an OVERLAPPED that the driver still owns.
void logSystemError(const char* text, DWORD error) noexcept {
    LogItem line;
    line << text << NumberMode::Hex << error;
    try {
        line << kobr::utils::GetErrorString(error);
    } catch (...) {
        // The number alone has to do.
    }
}

}  // namespace

uint32_t DruvWin::transfer(const TransferKind& kind, uint32_t timeout, auto start) {
    const auto fail = [this](const char* text, DWORD error) {
        if (text) LogItem() << text << error;
        Deinit();
        return transferFailed;
    };

    const kobr::Handle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!event) return fail(kind.noEvent, GetLastError());
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();

    if (!start(&overlapped)) {
        if (const DWORD error = GetLastError(); error != ERROR_IO_PENDING) return fail(kind.refused, error);
        if (kind.pending) LogItem() << kind.pending;
    }
    if (WaitForSingleObject(event.get(), timeout) == WAIT_TIMEOUT) {
        if (kind.logsTimeout) {
            LogItem() << kind.timedOut << timeout;
        } else {
            LogItem() << kind.timedOut;
        }
        CancelPendingIo(event.get());
        return transferFailed;
    }
    DWORD count = 0;
    if (!GetOverlappedResult(device_.get(), &overlapped, &count, kind.awaitsResult)) {
        return fail(kind.unfinished, GetLastError());
    }
    return count;
}

uint32_t DruvWin::SendMessage(const uint8_t* data, uint32_t length) {
    static constexpr TransferKind write = {
        .noEvent = "Cannot create write event. Error: ",
        .refused = "Write to device failed. Return code: 0 Error: ",
        .timedOut = "Timeout occured while writing to druv device.",
        .unfinished = "Write function fail to finish. Error: ",
        .awaitsResult = false,
    };
    return transfer(write, writeTimeout_, [&](OVERLAPPED* overlapped) {
        return WriteFile(device_.get(), data, length, nullptr, overlapped);
    });
}

uint32_t DruvWin::ReceiveMessage(uint8_t* buffer, uint32_t capacity) {
    static constexpr TransferKind read = {
        .noEvent = "Cannot create read event. Error: ",
        .timedOut = "Timeout occured while reading from druv device.",
        .unfinished = "Read function fail to finish. Error: ",
        .awaitsResult = true,
    };
    return transfer(read, readTimeout_, [&](OVERLAPPED* overlapped) {
        return ReadFile(device_.get(), buffer, capacity, nullptr, overlapped);
    });
}

int32_t DruvWin::_doIoctl(uint32_t code, kobr::ByteView input, ControlReply& output) {
    static constexpr TransferKind control = {
        .noEvent = "Cannot create io event. Error: ",
        .refused = "I/O control failed. Return code: 0 Error: ",
        .pending = "Asynchronous I/O operation pending. Waiting for the result...",
        .timedOut = "Timeout occured while writing to druv device. Timeout was set to: ",
        .logsTimeout = true,
        .unfinished = "I/O function fail to finish. Error: ",
        .awaitsResult = true,
    };
    constexpr char origin[] = "DruvWin::_doIoctl";
    LogItem(origin).debug() << "InBuff[" << input.size() << "]=" << BytesToHexString(input);
    if (!device_) return -1;

    // Without a limit on writes the product wraps round, to some 49 days.
    const uint32_t count = transfer(control, writeTimeout_ * controlTimeoutFactor, [&](OVERLAPPED* overlapped) {
        return DeviceIoControl(device_.get(), code, const_cast<uint8_t*>(input.data()),
                               static_cast<DWORD>(input.size()), output.data(), sizeof output, nullptr, overlapped);
    });
    if (count == transferFailed) return -1;
    LogItem(origin).debug() << "OutBuff[" << output.size() << "]=" << BytesToHexString(output);
    return static_cast<int32_t>(count);
}

void DruvWin::CancelPendingIo(HANDLE event) {
    LogItem() << "Trying to cancel IO...";
    const BOOL cancelled = CancelIo(device_.get());
    const DWORD cancelError = GetLastError();
    LogItem() << "IO cancelation result: " << cancelled;
    if (!cancelled) logSystemError("Close IO error code: 0x", cancelError);

    // The driver owns the OVERLAPPED until the cancellation completes, so this wait has no limit.
    LogItem() << "Waiting for background IO operations...";
    const DWORD result = WaitForSingleObject(event, INFINITE);
    const DWORD waitError = GetLastError();
    LogItem() << "All background IO operations completed with result: 0x" << NumberMode::Hex << result
              << ", will now deinitialize";
    if (result == WAIT_FAILED) {
        logSystemError("WaitForSingleObject returned WAIT_FAILED: Extended error code: 0x", waitError);
    }
    Deinit();
}
