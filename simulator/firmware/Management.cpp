// The two clients that tell whether the platform is set up for remote management.
#include "simulator/firmware/VexCommand.h"

namespace sim {
namespace {

constexpr uint32_t pybStateCommand = 0x04000011;
constexpr uint32_t connectivityCommand = 0x0900000D;

// Only the last block counts. What precedes it is not empty, so that a reader which loses its place shows.
Bytes connectivityData(bool provisioned) {
    Bytes data = noise(16, 1);
    const auto addNumber = [&](uint8_t value) { append(data, Bytes{value, 0, 0, 0}); };
    const auto addText = [&](uint8_t length) {
        append(data, Bytes{length, 0});
        append(data, Bytes(length, 'a'));
    };
    addText(5);
    addNumber(9);
    addText(3);
    addNumber(2);
    for (uint8_t entry = 1; entry <= 2; ++entry) {
        addNumber(entry);
        addText(entry);
    }
    append(data, provisioned ? noise(16, 2) : Bytes(16));
    return data;
}

}  // namespace

Bytes managementClient(Firmware& firmware, View request) {
    require(request.size() == 12 && get32(request, 0) == 0x0101 && get32(request, 8) == 0, status::badParameter,
            "wrong management header");
    const uint32_t command = get32(request, 4);
    require(command == pybStateCommand || command == connectivityCommand, status::notSupported,
            "no such management command");

    const Management state = command == pybStateCommand ? firmware.pyb : firmware.nefo;
    if (state == Management::Blocked) return {};
    const bool provisioned = state == Management::Provisioned;

    Bytes reply(16);
    append(reply, command == pybStateCommand ? Bytes{provisioned, 0, 0, 0} : connectivityData(provisioned));
    put32(reply, 0, 0x0101);
    put32(reply, 4, command | 0x00800000);
    put32(reply, 8, reply.size() - 12);
    return reply;
}

Bytes updateClient(Firmware& firmware, View request) {
    require(request.size() == 4 && get32(request, 0) == 8, status::badParameter, "no request of the update client");
    Bytes reply(52);
    put32(reply, 20, firmware.updateState);
    return reply;
}

}  // namespace sim
