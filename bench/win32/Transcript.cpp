#include "bench/win32/Transcript.h"

#include "bench/win32/Ratio.h"

namespace bench {

void rewind(test::World& world) {
    const auto lock = world.machine.lock();
    static_cast<sim::FirmwareState&>(world.firmware) = {};
}

Transcript recordInstallation(test::World& world, const test::Library& library) {
    Transcript transcript;
    world.machine.onCommand([&](const sim::Command& command, sim::Reply& reply) {
        transcript.exchanges.push_back({command.client, test::join({command.header, command.request}), reply.bytes});
    });
    world.machine.onProxyCall([&](const sim::ProxyCall& call, sim::ProxyReply& reply) {
        transcript.exchanges.push_back({std::nullopt, call.message, reply.answer.message});
    });
    rewind(world);
    require(test::install(library) == STATUS_OK, "the recorded installation");
    world.machine.onCommand({});
    world.machine.onProxyCall({});
    return transcript;
}

}  // namespace bench
