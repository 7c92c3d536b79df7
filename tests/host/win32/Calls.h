// Whole uses of the library, as a host would write them.
#pragma once

#include <cstdint>
#include <vector>

#include "ovra/ovraClient.h"
#include "simulator/Peers.h"
#include "tests/common/Bytes.h"
#include "tests/host/win32/Library.h"

namespace test {

// An ovraBinary of the host's own.
class Binary {
public:
    Binary(const Bytes& bytes = {}) : block_(join({le16(static_cast<uint16_t>(bytes.size())), bytes})) {}

    ovraBinary* get() { return reinterpret_cast<ovraBinary*>(block_.data()); }
    Bytes bytes() { return {get()->data, get()->data + get()->size}; }

private:
    Bytes block_;
};

// An ovraMessageBuffer of the host's own.
class Message {
public:
    explicit Message(uint16_t capacity = 8192) : block_(join({le16(0), le16(capacity), zeros(capacity)})) {}

    ovraMessageBuffer* get() { return reinterpret_cast<ovraMessageBuffer*>(block_.data()); }
    Bytes bytes() { return {get()->data, get()->data + get()->length}; }
    void set(const Bytes& bytes);

private:
    Bytes block_;
};

// The arguments of an installation; by default those for a new chipset permit.
struct Order {
    ovraPermitInfoDescriptor descriptor = {{0, 0}, OVRA_NO_PERMIT, 0, 0, 0};
    Binary capability = hex("04001400 00000000 01000000 a1f50000 00000000");
    ovraProgressCallback callback = nullptr;
    ovraConfig* config = nullptr;
};

inline void* const caid = reinterpret_cast<void*>(0xCA1D);

ovraStatus install(const Library& library, Order order = {});

// One call of the indirect installation, and the whole loop with `server` as the host's way to the permit server.
ovraStatus installStep(const Library& library, Message& message, Order order = {});
ovraStatus installIndirectly(const Library& library, sim::IServer& server, const Order& order = {});

struct Listing {
    ovraStatus status;
    std::vector<uint32_t> permitIds = {};
};

// Lists the permits and gives the array back.
Listing listPermits(const Library& library);

// Reads the platform record and gives it back.
ovraStatus readPlatform(const Library& library);

// Passes three bytes through to the chipset class.
ovraStatus passThrough(const Library& library);

}  // namespace test
