#pragma once

#include <windows.h>

#include <array>

#include "SupportCore/Buffer.h"
#include "SupportCore/Handle.h"
#include "transport/DRUV.h"

// Where DRUV.h was included before <windows.h>, the macro is back.
#undef SendMessage

// The connection through the Windows driver. All its I/O is overlapped, and what times out is cancelled.
class DruvWin final : public DRUV {
public:
    ~DruvWin() override;

    bool Init(kobr::DruvClientType client, uint32_t retryDelay, uint32_t attempts, uint32_t sendTimeout,
              uint32_t receiveTimeout, PlatformType platform) override;
    void Deinit() override;
    uint32_t ReceiveMessage(uint8_t* buffer, uint32_t capacity) override;
    uint32_t SendMessage(const uint8_t* data, uint32_t length) override;
    bool IsInitialized() const override { return device_ != nullptr; }
    uint32_t GetMaxMessageLength() const override { return maxMessageLength_; }
    kobr::DruvClientType GetClientType() const override { return clientType_; }

private:
    struct Control;
    struct TransferKind;
    using ControlReply = std::array<uint8_t, 5>;

    void open(PlatformType platform);

    // Closes the device and throws unless the driver fills the whole reply.
    ControlReply demand(const Control& control, kobr::ByteView input);

    // Returns the number of bytes that the driver gave, or -1.
    int32_t _doIoctl(uint32_t code, kobr::ByteView input, ControlReply& output);

    // Runs the one operation that `start` begins on the OVERLAPPED it is given.
    uint32_t transfer(const TransferKind& kind, uint32_t timeout, auto start);

    void CancelPendingIo(HANDLE event);

    kobr::Handle device_;
    uint32_t maxMessageLength_ = 0;
    kobr::DruvClientType clientType_ = kobr::DruvClientType::VexClient;
    uint32_t writeTimeout_ = INFINITE;
    uint32_t readTimeout_ = INFINITE;
};
