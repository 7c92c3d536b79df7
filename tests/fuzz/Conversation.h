#pragma once

#include <memory>

#include "QxiAccess/IQxiAccess.h"
#include "ovra/Config.h"
#include "simulator/firmware/Firmware.h"
#include "simulator/firmware/PermitServer.h"
#include "tests/fuzz/Transcript.h"

namespace fuzz {

// Whose messages come from the input. Hostile firmware brings a hostile server with it, because the simulated one
// answers nothing that was altered.
enum class Hostile { Server, FirmwareAndServer };

// One operation of the library with its two peers. An input is a Choice and then a transcript of the hostile ones.
class Conversation {
public:
    static bool replay(Hostile hostile, ByteView input);

    // Records the simulator in every operation, on each kind of platform that offers it.
    static std::vector<Seed> record(Hostile hostile);

    // A configuration that names the simulator's group files.
    static ovraUtils::Config& config();

    kobr::IQxiAccess& access() { return *access_; }
    Transcript::Message askServer(ByteView message);

    const uint16_t classId;
    sim::Firmware firmware;
    sim::PermitServer server;

private:
    struct Choice {
        uint8_t platform;
        uint8_t operation;
        uint8_t classId;
    };

    // Without a transcript, the simulator speaks for the hostile peers and is recorded.
    Conversation(Hostile hostile, Choice choice, std::optional<Transcript> transcript);

    bool hold();
    void connect();
    Transcript::Message hear(auto simulatedAnswer);

    Hostile hostile_;
    Choice choice_;
    std::optional<Transcript> transcript_;
    Bytes recording_;
    std::unique_ptr<kobr::IQxiAccess> access_;
};

}  // namespace fuzz
