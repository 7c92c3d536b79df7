#pragma once

#include <winsock2.h>

#include <cstdint>
#include <string>

#include "SupportCore/Buffer.h"

namespace kobr {

// One TCP connection for one exchange, with its own share of the Windows Sockets start-up. No call has a time limit,
// and every failure throws Exception.
class RaiiSocket {
public:
    RaiiSocket(std::string host, uint16_t port) : host_(std::move(host)), port_(port) {}
    RaiiSocket(const RaiiSocket&) = delete;
    RaiiSocket& operator=(const RaiiSocket&) = delete;
    virtual ~RaiiSocket();

    // To be called once.
    void Connect();

    void Send(ByteView data);

    // Fills `reply` from its start until the connection ends, and returns the number of bytes. It fails only when
    // nothing came or not all fits: whether a reply is whole is for the caller to judge.
    uint32_t Receive(Buffer& reply);

private:
    void InitializeWinSock();

    SOCKET socket_ = INVALID_SOCKET;
    std::string host_;
    uint16_t port_;
    bool winSockStarted_ = false;
};

}  // namespace kobr
