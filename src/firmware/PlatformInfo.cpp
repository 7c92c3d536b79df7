#include "firmware/PlatformInfo.h"

#include "SupportCore/LogItem.h"
#include "firmware/dumps/Dump.h"

void PrintPlatformInfo(const PlatformInfo& info) {
    kobr::Dump dump;
    dump.line("PlatformInfo:")
        .dec("  Version:          ", info.Version)
        .hex("  VendorID:         0x", info.VendorID)
        .hex("  DeviceID_JQD:     0x", info.DeviceID_JQD)
        .hex("  DeviceID_ZOV:     0x", info.DeviceID_ZOV)
        .hex("  DeviceID_NLB:     0x", info.DeviceID_NLB)
        .hex("  CPUComplexID:     0x", info.CPUComplexID)
        .line("  Pending message:  ", info.PendingMessage ? "true" : "false")
        .line("  Type:             ", toText(info.Type))
        .hex("  Plugins count:    ", info.Plugins.size());
    for (const PluginClass& plugin : info.Plugins) {
        dump.line("    oVRA plugin: class=", toHex(plugin.classId) + ", subclass=" + toHex(plugin.subClassId));
    }
    LogItem("PrintPlatformInfo").info() << dump.finish();
}
