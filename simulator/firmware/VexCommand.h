// What the handlers of the firmware's commands share. Tests need none of it.
#pragma once

#include "simulator/firmware/Firmware.h"
#include "simulator/firmware/Wire.h"

namespace sim {

namespace status {
inline constexpr uint32_t invalidClass = 1;
inline constexpr uint32_t invalidMessageHeader = 2;
inline constexpr uint32_t invalidMessage = 3;
inline constexpr uint32_t permitNotFound = 7;
inline constexpr uint32_t notSupported = 10;
inline constexpr uint32_t messageNotFound = 11;
inline constexpr uint32_t pendingMessageFound = 12;
inline constexpr uint32_t nothingToApprove = 17;
inline constexpr uint32_t awaitsApproval = 18;
inline constexpr uint32_t approved = 19;
inline constexpr uint32_t sigmaSessionError = 23;
inline constexpr uint32_t badParameter = 26;
inline constexpr uint32_t badVersion = 27;
inline constexpr uint32_t noResources = 31;
inline constexpr uint32_t badSize = 33;
}  // namespace status

// Thrown by a handler, and turned into the generation's form of a refusal in one place.
struct Refusal {
    uint32_t status;
    const char* complaint = nullptr;  // null where the request was not the library's fault
};

inline void require(bool condition, uint32_t status, const char* complaint = nullptr) {
    if (!condition) throw Refusal{status, complaint};
}

// A request to the licensing client whose header was found sound.
struct VexCommand {
    Generation generation;  // of the format, which is Wul's while a QX8 firmware answers the probe
    uint8_t code;
    uint16_t classId;
    uint16_t subClass;
    View body;
};

// A reply of `size` bytes, zero behind its status.
Bytes makeReply(const VexCommand& command, size_t size, uint32_t status = 0);
Bytes makeReply(const VexCommand& command, View payload, uint32_t status = 0);

// Null if there is none.
const PermitClass* findClass(const Firmware& firmware, uint16_t classId);
const Permit* activePermit(const Firmware& firmware, uint16_t classId);

Bytes platformVersion(Firmware& firmware, const VexCommand& command);
Bytes platformDetails(Firmware& firmware, const VexCommand& command);
Bytes permitIds(Firmware& firmware, const VexCommand& command);
Bytes permitInfo(Firmware& firmware, const VexCommand& command);
Bytes famPlatformInfo(Firmware& firmware, const VexCommand& command);
Bytes famPermitInfo(Firmware& firmware, const VexCommand& command);
Bytes pluginCommand(Firmware& firmware, const VexCommand& command);

Bytes licensingMessage(Firmware& firmware, const VexCommand& command);
Bytes pendingMessage(Firmware& firmware, const VexCommand& command);

Bytes sessionManager(Firmware& firmware, const VexCommand& command);

Bytes getSystemIntegrator(Firmware& firmware, const VexCommand& command);
Bytes setSystemIntegrator(Firmware& firmware, const VexCommand& command);

// The other clients have formats of their own.
Bytes kernelClient(Firmware& firmware, View request);
Bytes managementClient(Firmware& firmware, View request);
Bytes updateClient(Firmware& firmware, View request);

}  // namespace sim
