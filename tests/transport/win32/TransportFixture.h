#pragma once

#include <gmock/gmock.h>

#include "simulator/win32/Machine.h"
#include "tests/common/Bytes.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SleepRecorder.h"
#include "tests/transport/win32/Leaks.h"
#include "transport/IDruvCaller.h"

namespace test {

using Sleeps = std::vector<uint32_t>;

// Answers with the request backwards.
struct Mirror : sim::IFirmware {
    Bytes handle(sim::Client, uint32_t, const Bytes& request) override { return {request.rbegin(), request.rend()}; }
};

// A machine whose device takes messages of up to 4096 bytes, with this program attached to it.
template <sim::Machine::Relay relay>
struct TransportFixture : testing::Test {
    bool call(kobr::IDruvCaller& caller, kobr::DruvClientType client = kobr::DruvClientType::VexClient) {
        return caller.MalCommand(client, request.empty() ? nullptr : request.data(), request.size(), reply);
    }

    Mirror firmware;
    sim::Machine machine{{.hardware = {.rv7Interface = true},
                          .hub = &firmware,
                          .rv7 = &firmware,
                          .relay = relay,
                          .maxMessageLength = 4096}};
    sim::Attachment attachment;
    LogCapture log;
    Bytes request = hex("0a0b0c");
    kobr::Buffer reply;
};

using DeviceFixture = TransportFixture<sim::Machine::Relay::Absent>;
using RelayFixture = TransportFixture<sim::Machine::Relay::Running>;

}  // namespace test
