// The reply of the relay service.
#include <algorithm>

#include "simulator/firmware/Message.h"
#include "tests/fuzz/Harness.h"
#include "transport/RelayMessage.h"

namespace fuzz {
namespace {

constexpr size_t headerSize = 20;

// All of a good header but its last field, the platform, which may be anything.
Bytes goodStart(size_t payloadSize) {
    return test::join({test::hex("01000000 00000000 00000000"), test::le32(static_cast<uint32_t>(payloadSize))});
}

}  // namespace

bool run(ByteView input) {
    const bool accepted = kobr::relay::Check(nullptr, input);
    require(input.size() >= headerSize, "a reply without a whole header throws");
    const ByteView payload = input.subspan(headerSize);
    require(accepted == (test::bytesOf(input.first(16)) == goodStart(payload.size())), "just the good headers pass");
    if (!accepted) return false;

    kobr::Buffer body;
    kobr::relay::GetResponseBody(nullptr, input, body);
    require(std::ranges::equal(body, payload), "the body is all that follows the header");
    return true;
}

std::vector<Seed> seeds() {
    const auto reply = [](const Bytes& payload) {
        return test::join({goodStart(payload.size()), test::le32(12), payload});
    };
    return {{"empty", reply({})}, {"message", reply(sim::bareMessage(sim::Generation::Qx11))}};
}

}  // namespace fuzz
