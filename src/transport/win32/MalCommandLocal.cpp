#include "transport/win32/MalCommandLocal.h"

#include <algorithm>
#include <new>

#include "SupportCore/BufferWriter.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/Sleep.h"
#include "transport/QxiException.h"
#include "transport/win32/DruvWin.h"

namespace kobr {
namespace {

[[noreturn]] void failTransfer(const char* explanation) {
    LogItem("kobr::MalCommandLocal::ExecuteInternal") << explanation;
    throw QxiException(QxiException::GENERIC);
}

}  // namespace

void MalCommandLocal::Initialize(int32_t callRetryDelay, int32_t callAttempts, uint32_t sendTimeout,
                                 uint32_t receiveTimeout, PlatformType platform) {
    constexpr char origin[] = "kobr::MalCommandLocal::Initialize";
    LogItem(origin).debug() << "Starting initialization procedure. FirmwareCallAttempts=" << callAttempts
                            << ", FirmwareCallRetryDelay=" << callRetryDelay << "s, FirmwareSendTimeout=" << sendTimeout
                            << "ms, FirmwareReceiveTimeout=" << receiveTimeout << "ms.";
    if (callRetryDelay < 0) throw AssertException("Bad callRetryDelay parameter");
    if (callAttempts < 1) throw AssertException("Bad callAttempts parameter");

    retryDelay_ = callRetryDelay;
    attempts_ = callAttempts;
    sendTimeout_ = sendTimeout;
    receiveTimeout_ = receiveTimeout;
    platform_ = platform;
    LogItem(origin).debug() << "Initialization procedure finished.";
}

bool MalCommandLocal::MalCommand(DruvClientType client, const uint8_t* request, size_t length, Buffer& reply) {
    return ExecuteInternalWithRetries(request, length, reply, client);
}

bool MalCommandLocal::ExecuteInternalWithRetries(const uint8_t* request, size_t length, Buffer& reply,
                                                 DruvClientType client) {
    constexpr char origin[] = "kobr::MalCommandLocal::ExecuteInternalWithRetries";
    for (int32_t number = 1;; ++number) {
        try {
            if (attempt(request, length, reply, client)) return true;
        } catch (const QxiException& error) {
            LogItem(origin).debug() << "QxiException caught: " << error.getErrorReason();
        } catch (const Exception& error) {
            LogItem(origin).debug() << "Exception caught: " << error.what();
            return false;
        } catch (const std::bad_alloc&) {
            throw;  // or it would pass for a command that this firmware does not know
        } catch (...) {
            LogItem(origin).debug() << "Unknown exception occured";
            return false;
        }
        if (number == attempts_) return false;

        LogItem(origin).debug() << "Firmware call failed. Trying one more time after " << retryDelay_ << " second(s). ["
                                << number << "]";
        RealSleep().Sleep(retryDelay_ * 1000u);
    }
}

bool MalCommandLocal::attempt(const uint8_t* request, size_t length, Buffer& reply, DruvClientType client) {
    const ScopedLock lock(&commandMutex_);
    DruvWin device;
    device.Init(client, retryDelay_, attempts_, sendTimeout_, receiveTimeout_, platform_);
    const bool answered = ExecuteInternal(request, length, reply, device);
    device.Deinit();
    return answered;
}

bool MalCommandLocal::ExecuteInternal(const uint8_t* request, size_t length, Buffer& reply, DRUV& device) {
    if (!request) throw AssertException("Command buffer is NULL");
    LogItem() << "Sending command to FW";

    const uint32_t capacity = device.GetMaxMessageLength();
    LogItem() << "Allocated buffer for response size=[" << capacity << "]";
    if (capacity == 0) failTransfer("Error: Read buffer size is zero");
    Buffer buffer(capacity);

    LogItem() << "InBuff[" << length << "]=" << BytesToHexString({request, length});
    if (device.SendMessage(request, static_cast<uint32_t>(length)) != length) {
        failTransfer("Error: could not send data to DRUV client");
    }

    const uint32_t received = device.ReceiveMessage(buffer.data(), capacity);
    if (received == DRUV::transferFailed) {
        LogItem() << "QXI: Error: Could not read data from DRUV client";
        return false;
    }
    // The count is the driver's word, and is not yet known to lie within the buffer.
    const bool negative = static_cast<int32_t>(received) < 0;
    const ByteView message = BufferReader(buffer).read(negative ? 0 : std::min(received, capacity));
    LogItem() << "OutBuff[" << received << "]=" << BytesToHexString(message);
    if (negative) throw AssertException("Unexpected negative value returned by m_druvClient.ReceiveMessage");
    if (received > capacity) {
        LogItem() << "QXI: Error: Response too big: " << received;
        return false;
    }

    reply.Alloc(received);
    BufferWriter(reply).write(message);
    return true;
}

}  // namespace kobr
