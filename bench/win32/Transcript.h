#pragma once

#include <optional>
#include <vector>

#include "tests/host/win32/Calls.h"
#include "tests/host/win32/World.h"

namespace bench {

// All that one installation sends and receives, in its order.
struct Transcript {
    struct Exchange {
        std::optional<sim::Client> client;  // none for the permit server
        test::Bytes request;                // on the relay, with its header
        test::Bytes reply;                  // without any
    };
    std::vector<Exchange> exchanges;
};

// Firmware and server in one, which gives the recorded replies over and over without looking at the requests.
class Playback : public sim::IFirmware, public sim::IServer {
public:
    explicit Playback(const Transcript& transcript) : exchanges_(transcript.exchanges) {}

    test::Bytes handle(sim::Client, uint32_t, const test::Bytes&) override { return nextReply(); }
    Answer answer(const test::Bytes&) override { return {.message = nextReply()}; }

private:
    const test::Bytes& nextReply() { return exchanges_[count_++ % exchanges_.size()].reply; }

    const std::vector<Transcript::Exchange>& exchanges_;
    size_t count_ = 0;
};

// Puts the firmware back to where the next installation gets the same replies as the last.
void rewind(test::World& world);

// Runs one installation and notes it.
Transcript recordInstallation(test::World& world, const test::Library& library);

}  // namespace bench
