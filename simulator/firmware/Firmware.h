// The firmware of one platform, of any generation.
#pragma once

#include "simulator/Peers.h"
#include "simulator/firmware/FirmwareState.h"
#include "simulator/firmware/Platforms.h"

namespace sim {

// It starts provisioned and without permits, and is not thread-safe. Its messages are for a PermitServer, and it takes
// no others in return.
//
// A permit is listed from the moment that M3 is installed. An exchanged permit keeps its ID and its place. A
// pass-through to a listed class is answered with its payload in reverse order; up to QX8, a payload that begins with
// the 32-bit number 2, 3 or 4 is taken for the plug-in command of that number.
class Firmware : public IFirmware, public FirmwareState {
public:
    explicit Firmware(const Platform& platform);
    explicit Firmware(std::string_view platformName) : Firmware(platformNamed(platformName)) {}

    Bytes handle(Client client, uint32_t platform, const Bytes& request) override;

    const Platform& platform() const { return platform_; }

    // Whether M3 was installed and M5 is still missing.
    bool pending() const { return transaction && transaction->awaits == Transaction::Awaits::Confirmation; }

    // Adds a permit under the next ID, with the capability of capabilityFor(). The reference lasts until the next one.
    Permit& addPermit(uint16_t classId = defaultClass);

    // Adds a permit whose transaction is pending, as if its host had died after M3.
    Permit& addPendingPermit(uint16_t classId = defaultClass);

    // Null if the class has no permit of that ID.
    Permit* findPermit(uint16_t classId, uint32_t id);

private:
    Platform platform_;
    size_t lastFound_ = 0;
};

}  // namespace sim
