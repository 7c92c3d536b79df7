// The provisioning of the group-signature identities.
#include "simulator/firmware/VexCommand.h"

namespace sim {
namespace {

constexpr uint32_t sigma10 = 0x00010005;
constexpr uint32_t sigma11 = 0x00030000;
constexpr uint32_t sigma20 = 0x00040000;

constexpr uint32_t noPublicKey = 2;
constexpr uint32_t alreadyProvisioned = 6;

bool speaks(const Platform& platform, uint32_t api) {
    if (api == sigma20) return platform.generation == Generation::Qx12;
    return api == (platform.speaksSigma10 ? sigma10 : sigma11);
}

uint32_t nextStateWord(Identity& identity, uint32_t api) {
    ++identity.queries;
    uint32_t state = identity.needsPublicKey ? noPublicKey : 0;
    if (identity.busyQueries > 0) {
        --identity.busyQueries;
        state = static_cast<uint32_t>(identity.busyState);
    }
    if (api == sigma10) return state;
    state |= identity.needsRekey ? 8 : 0;

    // Sigma 1.1 also reports on GRUM 1.0, in the low bits. That one never has a key, so reading the wrong bits shows.
    return api == sigma11 ? state << 3 | noPublicKey : state;
}

Bytes groupMaterial(uint32_t api, uint32_t groupId) {
    Bytes material = api == sigma20 ? group2Parameters() : groupParameters();
    if (api != sigma20) append(material, legacyCertificate(groupId));
    if (api == sigma10) return material;

    const Bytes der = certificate(groupId);
    const size_t padding = (4 - der.size() % 4) % 4;
    Bytes record(4 + der.size() + padding);
    put8(record, 0, 30);
    put8(record, 1, padding);
    put16(record, 2, record.size());
    put(record, 4, der);
    append(material, record);
    return material;
}

uint32_t provision(Identity& identity) {
    ++identity.certificateMessages;
    if (identity.certificateRefusal != 0) return identity.certificateRefusal;
    if (!identity.needsPublicKey) return alreadyProvisioned;
    identity.needsPublicKey = false;
    identity.busyQueries = identity.busyQueriesAfterCertificates;
    return 0;
}

}  // namespace

Bytes sessionManager(Firmware& firmware, const VexCommand& command) {
    require(command.body.size() >= 16, status::badSize, "shorter than a session manager's header");
    const uint32_t api = get32(command.body, 0);
    const uint32_t function = get32(command.body, 4);
    const View data = command.body.subspan(16);
    require(speaks(firmware.platform(), api), status::badVersion, "not this platform's Sigma version");
    require(function <= 1 && get32(command.body, 8) == 0, status::badParameter, "wrong session manager's header");
    require(get32(command.body, 12) == data.size(), status::badSize, "wrong length for the session manager");

    Identity& identity = api == sigma20 ? firmware.grum2 : firmware.grum1;
    const bool query = function == 0;
    Bytes reply = makeReply(command, query ? 40 : 32);
    put32(reply, 16, api);
    put32(reply, 20, function);
    put32(reply, 28, reply.size() - 32);
    if (query) {
        require(data.empty(), status::badSize, "a status query with data");
        put32(reply, 32, nextStateWord(identity, api));
        put32(reply, 36, identity.groupId);
    } else {
        require(same(data, groupMaterial(api, identity.groupId)), status::badParameter, "not this group's material");
        put32(reply, 24, provision(identity));
    }
    return reply;
}

}  // namespace sim
