#include "simulator/win32/SharedState.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

SharedState::SharedState()
    : mapping_(check(
          CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block), L"ovraSimulator.state"),
          "CreateFileMappingW")),
      block_(static_cast<Block*>(check(MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, 0), "MapViewOfFile"))) {}

void SharedState::publish(const Hardware& hardware) const {
    if (hardware.devices.size() > std::size(block_->devices)) throw std::length_error("Too many PCI devices");
    block_->hubInterface = hardware.hubInterface;
    block_->rv7Interface = hardware.rv7Interface;
    block_->deviceCount = 0;
    for (const PciDevice& device : hardware.devices) {
        if (device.property.size() > sizeof Device::property) throw std::length_error("The property is too long");
        Device& shared = block_->devices[block_->deviceCount++];
        shared.present = device.present;
        shared.propertySize = static_cast<uint32_t>(device.property.size());
        std::copy(device.property.begin(), device.property.end(), shared.property);
    }
}

}  // namespace sim
