// The commands that tell about the platform, its classes and its permits, and the classes' plug-ins.
#include "simulator/firmware/VexCommand.h"

namespace sim {
namespace {

bool hasPlugin(const Firmware& firmware, const VexCommand& command) {
    return std::any_of(firmware.classes.begin(), firmware.classes.end(), [&](const PermitClass& entry) {
        return entry.id == command.classId && entry.subClass == command.subClass && entry.pluginInstalled;
    });
}

void putTimes(Bytes& reply, size_t offset, const Permit& permit) {
    put32(reply, offset, permit.seconds);
    put32(reply, offset + 4, permit.fraction);
    put32(reply, offset + 8, permit.activationSeconds);
    put32(reply, offset + 12, permit.activationFraction);
}

void putOptions(Bytes& reply, size_t offset, const Permit& permit) {
    put8(reply, offset, permit.executionTime);
    put8(reply, offset + 1, permit.expiration);
}

Bytes activePermitId(const Firmware& firmware, const VexCommand& command) {
    require(command.body.size() == 12 && allZero(slice(command.body, 4, 8)), status::badParameter,
            "malformed question for the active permit");
    const Permit* active = activePermit(firmware, command.classId);
    Bytes reply = makeReply(command, 32);
    put32(reply, 24, active ? 0 : status::permitNotFound);
    put32(reply, 28, active ? active->id : 0);
    return reply;
}

Bytes approval(Firmware& firmware, const VexCommand& command, bool approve) {
    require(command.body.size() == 16 && get32(command.body, 4) == 4 && get32(command.body, 8) == 0,
            status::badParameter, "malformed approval command");
    require(command.classId == 2 && command.subClass == 0, status::invalidClass, "only class 2 knows approval");
    require(get32(command.body, 12) == firmware.cpuComplexId, status::badParameter, "another processor's ID");
    Bytes reply = makeReply(command, 28);
    put32(reply, 24,
          !firmware.awaitsApproval ? status::nothingToApprove
          : approve                ? status::approved
                                   : status::awaitsApproval);
    if (approve) firmware.awaitsApproval = false;
    return reply;
}

}  // namespace

const PermitClass* findClass(const Firmware& firmware, uint16_t classId) {
    for (const PermitClass& entry : firmware.classes) {
        if (entry.id == classId) return &entry;
    }
    return nullptr;
}

const Permit* activePermit(const Firmware& firmware, uint16_t classId) {
    const auto found = std::find_if(firmware.permits.rbegin(), firmware.permits.rend(),
                                    [&](const Permit& permit) { return permit.classId == classId; });
    return found == firmware.permits.rend() ? nullptr : &*found;
}

Bytes platformVersion(Firmware& firmware, const VexCommand& command) {
    Bytes reply = makeReply(command, 32);
    put8(reply, 16, 1);
    put8(reply, 17, firmware.platform().generation < Generation::Qx8 ? 2 : 3);
    return reply;
}

Bytes platformDetails(Firmware& firmware, const VexCommand& command) {
    const bool extended = command.code == 0x0E;
    require(!extended || firmware.knowsExtendedDetails, status::notSupported);

    struct Layout {
        size_t size, flags, classes, room;
    };
    Layout layout = {56, 52, 44, 2};
    if (command.generation >= Generation::Qx8) {
        layout = {88, 44, 48, 10};
    } else if (extended && (command.generation == Generation::Wul || firmware.classes.size() >= 3)) {
        layout = {60, 56, 44, 3};
    }

    Bytes reply = makeReply(command, layout.size);
    put16(reply, 16, pciVendor());
    put16(reply, 18, firmware.platform().controllerHub);
    put32(reply, 20, firmware.cpuComplexId);
    put8(reply, layout.flags, firmware.pending());
    const size_t count = std::min(firmware.classes.size(), layout.room);
    put8(reply, 40, count);
    for (size_t i = 0; i < count; ++i) {
        put16(reply, layout.classes + 4 * i, firmware.classes[i].id);
        put16(reply, layout.classes + 4 * i + 2, firmware.classes[i].subClass);
    }
    return reply;
}

// More permits than the generation's block holds make a longer reply, which only QX9 and later can receive.
Bytes permitIds(Firmware& firmware, const VexCommand& command) {
    std::vector<uint32_t> ids;
    for (const Permit& permit : firmware.permits) {
        if (permit.classId == command.classId && permit.subClass == command.subClass) ids.push_back(permit.id);
    }
    require(ids.size() <= UINT8_MAX, status::noResources);

    const size_t room = command.generation == Generation::Dov ? 5 : command.generation == Generation::Wul ? 3 : 10;
    Bytes reply = makeReply(command, 20 + 4 * std::max(room, ids.size()));
    put8(reply, 16, !hasPlugin(firmware, command));
    put8(reply, 17, ids.size());
    for (size_t i = 0; i < ids.size(); ++i) put32(reply, 20 + 4 * i, ids[i]);
    return reply;
}

Bytes permitInfo(Firmware& firmware, const VexCommand& command) {
    const Permit* permit = firmware.findPermit(command.classId, get32(command.body, 0));
    require(permit != nullptr, status::permitNotFound);

    const size_t size = permit->capability.size();
    const bool capabilityFirst = command.generation < Generation::Qx8;
    Bytes reply = makeReply(command, size + (capabilityFirst ? 48 : 44));
    put32(reply, 16, permit->flags);
    put(reply, capabilityFirst ? 24 : 44, permit->capability);
    const size_t times = capabilityFirst ? 24 + size : 24;
    putTimes(reply, times, *permit);
    putOptions(reply, times + 16, *permit);
    put32(reply, capabilityFirst ? 44 + size : 20, permit->attributes);
    return reply;
}

Bytes famPlatformInfo(Firmware& firmware, const VexCommand& command) {
    Bytes reply = makeReply(command, 32);
    put8(reply, 16, 1);
    put16(reply, 20, pciVendor());
    put16(reply, 22, firmware.platform().memoryHub);
    put16(reply, 24, firmware.platform().ioHub);
    put8(reply, 28, firmware.pending());
    return reply;
}

Bytes famPermitInfo(Firmware& firmware, const VexCommand& command) {
    const Permit* permit = activePermit(firmware, 0);
    require(permit != nullptr, status::permitNotFound);

    Bytes reply = makeReply(command, 52);
    put32(reply, 16, permit->flags);
    put(reply, 20, slice(permit->capability, 8, 4));  // the feature
    putTimes(reply, 24, *permit);
    put(reply, 40, slice(permit->capability, 14, 4));  // both hubs
    put32(reply, 44, 1);
    putOptions(reply, 48, *permit);
    return reply;
}

Bytes pluginCommand(Firmware& firmware, const VexCommand& command) {
    if (command.generation <= Generation::Qx8 && command.body.size() >= 4) {
        const uint32_t subCommand = get32(command.body, 0);
        if (subCommand == 2) return activePermitId(firmware, command);
        if (subCommand == 3 || subCommand == 4) return approval(firmware, command, subCommand == 4);
    }
    require(hasPlugin(firmware, command), status::invalidClass);
    return makeReply(command, Bytes(command.body.rbegin(), command.body.rend()));
}

}  // namespace sim
