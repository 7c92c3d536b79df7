#include "transport/win32/MalCommandSocket.h"

#include <new>

#include "Support/win32/HKeyContainer.h"
#include "Support/win32/ServiceManager.h"
#include "SupportCore/LogItem.h"
#include "transport/QxiException.h"
#include "transport/RelayMessage.h"
#include "transport/win32/RaiiSocket.h"

namespace kobr {
namespace {

constexpr char relayKey[] = "Software\\Quarn\\DruvServer";
constexpr int maxTries = 3;

}  // namespace

bool MalCommandSocket::MalCommand(DruvClientType client, const uint8_t* request, size_t length, Buffer& reply) {
    const auto logFailure = [this](const char* cause) {
        LogItem(this, "kobr::MalCommandSocket::MalCommand").error()
            << "kobr::MalCommandSocket::MalCommand: failed: " << cause;
    };
    try {
        if (!StartSocketDruvService()) return false;

        const ScopedLock lock(&commandMutex_);
        const Buffer message = relay::BuildRequest(this, client, platform_, {request, length});
        Buffer replyBuffer(relay::maxReplySize);
        const uint32_t size = SendRecieveWithRetry(message, replyBuffer);
        const ByteView received = BufferReader(replyBuffer).read(size);
        if (!relay::Check(this, received)) return false;
        relay::GetResponseBody(this, received, reply);
        return true;
    } catch (const QxiException& error) {
        logFailure(error.what());
    } catch (const Exception& error) {
        logFailure(error.what());
    } catch (const std::bad_alloc&) {
        throw;  // or it would pass for a command that this firmware does not know
    } catch (...) {
        logFailure("Unknown exception");
    }
    return false;
}

bool MalCommandSocket::StartSocketDruvService() {
    constexpr char function[] = "kobr::MalCommandSocket::StartSocketDruvService";
    HKeyContainer key;
    key.InitFromString(relayKey);
    std::string name;
    if (const int32_t status = key.GetValueString("SocketServiceName", &name)) {
        LogItem(this, function).error() << "Failed to retrieve service name from registry. Error code: " << status;
        return false;
    }
    LogItem(this, function) << "Socket Druv Server service name retrieved from registry: " << name;

    utils::ServiceManager services;
    for (int number = 1; number <= maxTries; ++number) {
        if (services.StartServiceByName(name)) {
            LogItem(this, function) << "Successfully started " << name;
            return true;
        }
        LogItem(this, function) << "Failed to start " << name << " on " << number << " try.";
    }
    LogItem(this, function).error() << "Failed to start " << name << " after " << maxTries << " retries.";
    return false;
}

uint16_t MalCommandSocket::GetSocketPort() {
    constexpr char function[] = "kobr::MalCommandSocket::GetSocketPort";
    constexpr char valueName[] = "SocketPort";
    HKeyContainer key;
    key.InitFromString(relayKey);
    uint32_t value = 0;
    if (const int32_t status = key.GetValueDword(valueName, &value)) {
        throw Exception(function) << "Failed to retrieve SocketDruvServer port from registry. Error: " << status;
    }
    const auto port = static_cast<uint16_t>(value);
    LogItem(this, function) << "Got SocketDruvServer port: " << port << " from " << valueName;
    if (port == 0) throw AssertException("SocketDruvServer port not initialized");
    return port;
}

uint32_t MalCommandSocket::SendRecieveWithRetry(const Buffer& request, Buffer& replyBuffer) {
    constexpr char function[] = "kobr::MalCommandSocket::SendRecieveWithRetry";
    const uint16_t port = GetSocketPort();
    for (int number = 1; number <= maxTries; ++number) {
        RaiiSocket connection("127.0.0.1", port);
        connection.Connect();
        connection.Send(request);
        try {
            return connection.Receive(replyBuffer);
        } catch (const Exception& error) {
            LogItem(this, function)
                << "kobr::MalCommandSocket::MalCommand: An Exception occurred while receiving data on try " << number
                << ". " << error.what();
        }
    }
    throw Exception(function) << "kobr::MalCommandSocket::MalCommand: Timeout reached after " << maxTries
                              << " retries.";
}

}  // namespace kobr
