#include "detection/PlatformDetection.h"

#include <algorithm>
#include <vector>

#include "SupportCore/LogItem.h"
#include "detection/DeviceIdText.h"
#include "detection/PlatformIdentifiers.h"
#include "detection/Processor.h"

namespace kobr {
namespace {

using enum PlatformType;
using identifiers::Prefix;

struct ChipsetList {
    const char* key;
    PlatformType platform;
};

// The first list that holds the chipset wins. FAM's holds pairs of hubs, and all others platform controller hubs.
constexpr ChipsetList chipsetLists[] = {
    {"AvloChipsets", FAM},  {"BrennChipsets", DOV},  {"CudraChipsets", WUL}, {"DervoChipsets", KIV},
    {"EskoChipsets", ZEF},  {"HadsoChipsets", JOM},  {"FalunChipsets", MOQ}, {"GimraChipsets", HOZ},
    {"KelmoChipsets", RUP}, {"IlvarChipsets", VUN},  {"MorskChipsets", WIZ}, {"JorviChipsets", NEH},
    {"LurvaChipsets", YOF}, {"OprelChipsets", RAV},  {"NaltoChipsets", KUF}, {"QueboChipsets", FAZ},
    {"PaskoChipsets", BOM}, {"SelvoChipsets", MUZ},  {"RudnaChipsets", GOJ}, {"UlmerChipsets", HAJ},
    {"ZemkoChipsets", PEV}, {"WedraChipsets", ROSU}, {"VarkoChipsets", TOB},
};

bool matches(const string_t& deviceId, const Prefix& prefix) {
    switch (prefix.kind) {
        case Prefix::Kind::Hex:
            return hasHexPrefix(deviceId, prefix.first);
        case Prefix::Kind::HexRange:
            return hasHexPrefixInRange(deviceId, prefix.first, prefix.last);
        case Prefix::Kind::Literal:
            return startsWith(deviceId, prefix.text);
        default:
            return false;
    }
}

}  // namespace

PlatformType detect(IConfig& config, const string_t& jqd, const string_t& zov, const string_t& nlb) {
    LogItem("kobr::detect").info() << "Detecting platform type based on: JQD=" << jqd << ", ZOV=" << zov
                                   << ", NLB=" << nlb;
    for (const ChipsetList& list : chipsetLists) {
        const std::string key = list.key;
        if (isConfigSettingMissing(config, key)) continue;
        const bool listed = list.platform == FAM ? isDeviceEligible(config, key, jqd, zov, {})
                                                 : isDeviceEligible(config, key, {}, {}, nlb);
        if (listed) return list.platform;
    }
    return detectByDeviceId(jqd, zov, nlb);
}

PlatformType detectByDeviceId(const string_t& jqd, const string_t& zov, const string_t& nlb) {
    if (matches(toLower(jqd), identifiers::famMemoryHub) && matches(toLower(zov), identifiers::famIoHub)) return FAM;

    const string_t hub = toLower(nlb);
    for (const identifiers::HubRow& row : identifiers::hubRows) {
        for (const Prefix& prefix : row.prefixes) {
            if (matches(hub, prefix)) return static_cast<PlatformType>(row.platformType);
        }
    }
    return detectByCpu();
}

PlatformType detectByCpu() {
    return platformOfProcessor(readProcessorId());
}

bool isConfigSettingMissing(IConfig& config, const std::string& key) {
    std::string value;
    return !config.getString(key, &value, nullptr, nullptr) || value.empty();
}

bool isDeviceEligible(IConfig& config, const std::string& key, const string_t& jqd, const string_t& zov,
                      const string_t& nlb) {
    std::string value;
    if (!config.getString(key, &value, nullptr, nullptr)) {
        LogItem() << "Configuration setting " << key << " is missing (this may be OK).";
        return false;
    }
    std::vector<string_t> entries;
    splitToWideTokens(value, entries);
    if (entries.empty()) {
        LogItem() << "List of eligible device identifiers is empty (this may be OK).";
        return false;
    }
    for (string_t& entry : entries) entry = toLower(std::move(entry));

    const string_t memoryHub = toLower(firstToken(jqd));
    const string_t ioHub = toLower(firstToken(zov));
    const string_t platformHub = toLower(firstToken(nlb));
    const string_t pair = memoryHub.empty() || ioHub.empty() ? string_t() : memoryHub + L':' + ioHub;
    if (!pair.empty()) LogItem() << "JQD:ZOV DID=" << wideToNarrow(pair);
    if (!platformHub.empty()) LogItem().info() << "NLB DID=" << wideToNarrow(platformHub);

    // No entry is empty, so a missing hub matches none.
    const auto isListed = [&](const string_t& word) { return std::ranges::find(entries, word) != entries.end(); };
    if (isListed(pair)) {
        LogItem() << "JQD:ZOV device found on the list of eligible devices.";
        return true;
    }
    if (isListed(platformHub)) {
        LogItem() << "NLB device found on the list of eligible devices.";
        return true;
    }
    LogItem() << "JQD:ZOV / NLB device NOT found on the list of eligible devices.";
    return false;
}

}  // namespace kobr
