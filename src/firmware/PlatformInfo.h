#pragma once

#include <cstdint>
#include <vector>

#include "detection/PlatformType.h"
#include "ovra/ovraClient.h"

// A permit class for which the firmware has a plug-in.
using PluginClass = ovraPermitClassInfo;

// The platform as its firmware reports it. What a generation does not report stays 0.
struct PlatformInfo {
    uint8_t Version = 0;  // of the firmware's messages: 2 for QX7, 3 from QX8 on
    uint16_t VendorID = 0;
    uint16_t DeviceID_JQD = 0;
    uint16_t DeviceID_ZOV = 0;
    uint16_t DeviceID_NLB = 0;
    uint32_t CPUComplexID = 0;
    bool PendingMessage = false;  // an interrupted transaction waits to be recovered
    PlatformType Type = PlatformType::UNKNOWN_PLATFORM;
    std::vector<PluginClass> Plugins = {};
};

// Logs the record.
void PrintPlatformInfo(const PlatformInfo& info);
