#include "simulator/firmware/Platforms.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "src/detection/PlatformIdentifiers.h"

namespace sim {
namespace {

namespace ids = kobr::identifiers;

template <class Char>
constexpr uint32_t parseHex(const Char* text) {
    uint32_t value = 0;
    for (; *text != 0; ++text) {
        value = value * 16 + static_cast<uint32_t>(*text <= '9' ? *text - '0' : (*text | 0x20) - 'a' + 10);
    }
    return value;
}

// The prefix, filled up to four digits that end in 1.
constexpr uint16_t deviceWith(const ids::Prefix& prefix) {
    const uint32_t digits = prefix.kind == ids::Prefix::Kind::Literal ? parseHex(prefix.text) : prefix.first;
    return static_cast<uint16_t>(digits << (digits > 0xFF ? 4 : 8) | 1);
}

constexpr Platform row(std::string_view name, uint32_t code, Generation generation) {
    const bool refinesWul = code == 5;
    Platform platform = {name, code, refinesWul ? 3 : code, generation};
    for (const ids::HubRow& hub : ids::hubRows) {
        if (hub.platformType == platform.detectedCode) platform.controllerHub = deviceWith(hub.prefixes[0]);
    }
    if (generation == Generation::Fam) {
        platform.memoryHub = deviceWith(ids::famMemoryHub);
        platform.ioHub = deviceWith(ids::famIoHub);
    }
    platform.served = code <= 27;
    platform.speaksSigma10 = refinesWul || name == "HOZ";
    platform.answersWulProbe = name == "WUL_QX8";
    return platform;
}

constexpr Platform catalogue[] = {
    row("FAM", 1, Generation::Fam),           row("DOV", 2, Generation::Dov),
    row("WUL", 3, Generation::Wul),           row("KIV", 4, Generation::Qx8),
    row("WUL_QX8", 5, Generation::Qx8),       row("WUL_QX8_LITE", 5, Generation::Qx8),
    row("ZEF", 6, Generation::Qx9),           row("MOQ", 7, Generation::Qx8),
    row("HOZ", 8, Generation::Qx8),           row("RUP", 9, Generation::Qx9),
    row("JOM", 10, Generation::Qx10),         row("VUN", 11, Generation::Qx8),
    row("NEH", 12, Generation::Qx11),         row("FEQ", 13, Generation::Qx11),
    row("WIZ", 14, Generation::Qx11),         row("YOF", 15, Generation::Qx11),
    row("RAV", 16, Generation::Qx11),         row("KUF", 17, Generation::Qx11),
    row("FAZ", 18, Generation::Qx12),         row("BOM", 19, Generation::Qx12),
    row("MUZ", 20, Generation::Qx12),         row("GOJ", 22, Generation::Qx12),
    row("HAJ", 23, Generation::Qx12),         row("PEV", 24, Generation::Qx12),
    row("ROSU", 25, Generation::Qx11),        row("TOB", 26, Generation::Qx12),
    row("RV7", 27, Generation::Qx11),         row("UNSERVED_28", 28, Generation::Qx12),
    row("UNSERVED_29", 29, Generation::Qx12),
};

}  // namespace

std::span<const Platform> platforms() {
    return catalogue;
}

const Platform* findPlatform(std::string_view name) {
    const auto sameLetter = [](unsigned char given, unsigned char known) { return std::toupper(given) == known; };
    for (const Platform& platform : catalogue) {
        if (std::equal(name.begin(), name.end(), platform.name.begin(), platform.name.end(), sameLetter)) {
            return &platform;
        }
    }
    return nullptr;
}

const Platform& platformNamed(std::string_view name) {
    if (const Platform* platform = findPlatform(name)) return *platform;
    throw std::invalid_argument("no platform is named " + std::string(name));
}

uint16_t pciVendor() {
    return static_cast<uint16_t>(parseHex(ids::pciVendorId));
}

}  // namespace sim
