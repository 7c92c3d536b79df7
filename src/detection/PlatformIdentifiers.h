// Every value that belongs to the platform, its driver and its firmware. The values here are stand-ins: whoever owns
// a real platform changes this file and nothing else. The simulator reads it too, so it includes no other header of
// the library.
#pragma once

#include <array>
#include <cstdint>

namespace kobr::identifiers {

// A GUID in the layout that Windows gives it in memory.
struct Guid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    std::array<uint8_t, 8> data4;

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

inline constexpr char pciVendorId[] = "F5A1";  // in upper case, as Windows writes it
inline constexpr uint32_t feqProcessorModel = 0xF1;

// The built-in values of two chipset lists of the configuration.
inline constexpr char dervoChipsets[] = "b401 b402";
inline constexpr char falunChipsets[] = "b701";

// A chipset permit for one of the two first-generation hubs names the other one.
inline constexpr uint16_t firstGenerationHubs[] = {0xE201, 0xE202};

// On FAM, a permit for this feature names the memory hub that the upgrade turns the present one into.
struct MemoryHubUpgrade {
    uint32_t featureId;
    uint16_t from;
    uint16_t to;
};
inline constexpr MemoryHubUpgrade famMemoryHubUpgrade = {2, 0xE001, 0xE002};

// The driver's device-interface classes.
inline constexpr Guid nlbInterface = {0xB4986E55, 0xA68B, 0x43D3, {0xA8, 0xFA, 0xA0, 0x26, 0xF9, 0xF2, 0x61, 0xDC}};
inline constexpr Guid rv7Interface = {0x1C1AB701, 0xCE53, 0x4ED5, {0x87, 0x28, 0x16, 0xD2, 0xD9, 0xE4, 0xB3, 0x41}};

// The firmware's clients.
inline constexpr Guid vexClient = {0x8554C94F, 0xCCE1, 0x4B6E, {0x8C, 0xB6, 0xE2, 0x3B, 0x6E, 0x2B, 0xBB, 0x9A}};
inline constexpr Guid wobeClient = {0x13E10FED, 0x67DE, 0x4704, {0xA5, 0xBB, 0x10, 0x23, 0xF8, 0xCC, 0x73, 0xBC}};
inline constexpr Guid tarfClient = {0xE1A63CA9, 0x60DC, 0x4D9D, {0x99, 0x18, 0x83, 0xC3, 0x34, 0x01, 0x44, 0xF1}};
inline constexpr Guid boxuClient = {0xE92C79D0, 0x9A20, 0x4D83, {0xA2, 0x7B, 0xDA, 0x0B, 0xDC, 0x19, 0x16, 0x3C}};
inline constexpr Guid zunkClient = {0x0B689212, 0xF614, 0x4DB7, {0x88, 0x13, 0x1A, 0xF0, 0xEC, 0xC0, 0x75, 0x5C}};

// Where the log goes: the ETW provider "ovraClient", and the code within the event log's event identifier.
inline constexpr Guid etwProvider = {0x690306FA, 0xD29C, 0x4870, {0xB6, 0x5F, 0x24, 0x9C, 0x99, 0xA4, 0x4F, 0x3D}};
inline constexpr uint16_t eventLogCode = 1;

// How a device identifier, in lower case, may begin.
struct Prefix {
    enum class Kind { Unused, Hex, HexRange, Literal };
    Kind kind = Kind::Unused;
    uint32_t first = 0;
    uint32_t last = 0;
    const wchar_t* text = nullptr;
};
constexpr Prefix prefix(uint32_t digits) {
    return {Prefix::Kind::Hex, digits, digits};
}
constexpr Prefix range(uint32_t first, uint32_t last) {
    return {Prefix::Kind::HexRange, first, last};
}
constexpr Prefix literal(const wchar_t* text) {
    return {Prefix::Kind::Literal, 0, 0, text};
}

// FAM is known by both of its hubs, and is asked for first.
inline constexpr Prefix famMemoryHub = prefix(0xe0);
inline constexpr Prefix famIoHub = prefix(0xe1);

// All other platforms are known by their platform controller hub. The first row that matches wins.
struct HubRow {
    uint32_t platformType;
    std::array<Prefix, 3> prefixes;
};
inline constexpr HubRow hubRows[] = {
    {2, {prefix(0xe2)}},                                        // DOV
    {3, {prefix(0xe3)}},                                        // WUL
    {4, {prefix(0xe4)}},                                        // KIV
    {6, {prefix(0xe5), prefix(0xe60), prefix(0xe61)}},          // ZEF
    {10, {range(0xe70, 0xe72)}},                                // JOM
    {8, {prefix(0xe8)}},                                        // HOZ
    {9, {prefix(0xe9)}},                                        // RUP
    {7, {literal(L"ea")}},                                      // MOQ
    {11, {prefix(0xeb0)}},                                      // VUN
    {12, {range(0xec0, 0xec2), range(0xec8, 0xeca)}},           // NEH
    {14, {literal(L"ed"), prefix(0xee), prefix(0xef)}},         // WIZ
    {15, {range(0xd00, 0xd02)}},                                // YOF
    {16, {prefix(0xd1)}},                                       // RAV
    {17, {range(0xd20, 0xd21), range(0xd28, 0xd29)}},           // KUF
    {18, {range(0xd30, 0xd37), range(0xd40, 0xd47)}},           // FAZ
    {19, {prefix(0xd5), prefix(0xd6), prefix(0xd7)}},           // BOM
    {20, {range(0xd80, 0xd87)}},                                // MUZ
    {22, {prefix(0xd9), range(0xda0, 0xdaf)}},                  // GOJ
    {23, {range(0xdb0, 0xdb7), range(0xdc0, 0xdc7)}},           // HAJ
    {24, {range(0xdd0, 0xdd1), prefix(0xdd4), prefix(0xdd8)}},  // PEV
    {25, {range(0xde0, 0xde2)}},                                // ROSU
    {26, {prefix(0xc0), prefix(0xc1), prefix(0xc2)}},           // TOB
    {28, {prefix(0xc30), prefix(0xc38)}},                       // detected, but not served
    {29, {prefix(0xc4), prefix(0xc5), prefix(0xc6)}},           // detected, but not served
};

}  // namespace kobr::identifiers
