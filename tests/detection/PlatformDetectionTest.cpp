#include <gtest/gtest.h>

#include <cstring>

#include "Support/ConfigMemory.h"
#include "detection/DeviceIdText.h"
#include "detection/PlatformDetection.h"
#include "detection/Processor.h"
#include "tests/common/LogCapture.h"

namespace kobr {
namespace {

using enum PlatformType;

struct Platform {
    uint32_t type;
    const char* list;
    std::vector<string_t> hubs;        // both ends of every prefix and range of its row
    std::vector<string_t> neighbours;  // just outside them, and in no row
};

// In the order in which the lists are asked. FAM, which comes before them, has a test of its own.
const Platform platforms[] = {
    {2, "BrennChipsets", {L"E200", L"e2ff"}, {L"0e20", L"e"}},
    {3, "CudraChipsets", {L"E300", L"e3"}, {}},
    {4, "DervoChipsets", {L"E400", L"E4FF"}, {}},
    {6, "EskoChipsets", {L"E500", L"E600", L"E61F"}, {L"E620", L"E6"}},
    {10, "HadsoChipsets", {L"E700", L"E72F"}, {L"E730", L"E7"}},
    {7, "FalunChipsets", {L"EA00", L"eaff"}, {}},
    {8, "GimraChipsets", {L"E800"}, {}},
    {9, "KelmoChipsets", {L"E900"}, {}},
    {11, "IlvarChipsets", {L"EB00", L"EB0F"}, {L"EB10"}},
    {14, "MorskChipsets", {L"ED00", L"EE00", L"EFFF"}, {L"F000"}},
    {12, "JorviChipsets", {L"EC00", L"EC2F", L"EC80", L"ECAF"}, {L"EC30", L"EC7F", L"ECB0"}},
    {15, "LurvaChipsets", {L"D000", L"D02F"}, {L"CFFF", L"D030"}},
    {16, "OprelChipsets", {L"D100"}, {}},
    {17, "NaltoChipsets", {L"D200", L"D21F", L"D280", L"D29F"}, {L"D220", L"D27F", L"D2A0"}},
    {18, "QueboChipsets", {L"D300", L"D37F", L"D400", L"D47F"}, {L"D2FF", L"D380", L"D3FF", L"D480"}},
    {19, "PaskoChipsets", {L"D500", L"D600", L"D7FF"}, {}},
    {20, "SelvoChipsets", {L"D800", L"D87F"}, {L"D880"}},
    {22, "RudnaChipsets", {L"D900", L"DA00", L"DAFF"}, {L"DA"}},
    {23, "UlmerChipsets", {L"DB00", L"DB7F", L"DC00", L"DC7F"}, {L"DB80", L"DBFF", L"DC80"}},
    {24, "ZemkoChipsets", {L"DD00", L"DD1F", L"DD40", L"DD8F"}, {L"DCFF", L"DD20", L"DD50", L"DD90"}},
    {25, "WedraChipsets", {L"DE00", L"DE2F"}, {L"DDFF", L"DE30"}},
    {26, "VarkoChipsets", {L"C000", L"C100", L"C2FF"}, {L"BFFF"}},
    {28, nullptr, {L"C300", L"C38F"}, {L"C310", L"C390"}},
    {29, nullptr, {L"C400", L"C500", L"C6FF"}, {L"C700", L""}},
};

TEST(Detection, EachRowOfTheTableGivesItsPlatform) {
    ConfigMemory config;
    for (const Platform& platform : platforms) {
        for (const string_t& hub : platform.hubs) {
            EXPECT_EQ(detect(config, L"", L"", hub), PlatformType{platform.type}) << hub.c_str();
        }
        for (const string_t& hub : platform.neighbours) {
            EXPECT_EQ(detect(config, L"", L"", hub), UNKNOWN_PLATFORM) << hub.c_str();
        }
    }
}

TEST(Detection, EachListGivesItsPlatformBeforeLaterListsAndTheTable) {
    ConfigMemory config;
    for (auto platform = std::rbegin(platforms); platform != std::rend(platforms); ++platform) {
        if (!platform->list) continue;
        config.setString(platform->list, "0000\tC4aB\r\n");
        EXPECT_EQ(detect(config, L"", L"", L"c4Ab"), PlatformType{platform->type}) << platform->list;
    }
    config.setString("AvloChipsets", "1111:2222");
    EXPECT_EQ(detect(config, L"1111", L"2222", L"c4ab"), FAM);
}

TEST(Detection, FamNeedsBothOfItsHubs) {
    EXPECT_EQ(detectByDeviceId(L"E001", L"E1FF", L"E200"), FAM);
    EXPECT_EQ(detectByDeviceId(L"E001", L"E200", L"E200"), DOV);
    EXPECT_EQ(detectByDeviceId(L"", L"E100", L"E100"), UNKNOWN_PLATFORM);

    ConfigMemory config;
    config.setString("AvloChipsets", "f2f3:f4f5 f2f3: f6f7");
    config.setString("BrennChipsets", "f8f9:f4f5");
    EXPECT_EQ(detect(config, L"F2F3", L"F4F5", L""), FAM);
    EXPECT_EQ(detect(config, L"F2F3", L"", L"F6F7"), UNKNOWN_PLATFORM);
    EXPECT_EQ(detect(config, L"F8F9", L"F4F5", L""), UNKNOWN_PLATFORM);
}

TEST(Detection, ListsCompareWholeWordsAndLogWhatTheyFind) {
    ConfigMemory config;
    config.setString("AvloChipsets", "f0f1:f0f1");
    config.setString("BrennChipsets", "");
    config.setString("CudraChipsets", " \t");
    config.setString("DervoChipsets", "f0f f0f12");
    config.setString("EskoChipsets", "f0f1");
    test::LogCapture log;
    EXPECT_EQ(detect(config, L"A", L"B", L" F0F1 rest"), ZEF);
    EXPECT_FALSE(isDeviceEligible(config, "VarkoChipsets", L"", L"", L"f0f1"));
    EXPECT_EQ(log.text(),
              "[INF] kobr::detect: Detecting platform type based on: JQD=A, ZOV=B, NLB= F0F1 rest\n"
              "[DBG] JQD:ZOV DID=a:b\n"
              "[DBG] JQD:ZOV / NLB device NOT found on the list of eligible devices.\n"
              "[DBG] List of eligible device identifiers is empty (this may be OK).\n"
              "[INF] NLB DID=f0f1\n"
              "[DBG] JQD:ZOV / NLB device NOT found on the list of eligible devices.\n"
              "[INF] NLB DID=f0f1\n"
              "[DBG] NLB device found on the list of eligible devices.\n"
              "[DBG] Configuration setting VarkoChipsets is missing (this may be OK).\n");
}

TEST(Detection, OnlyARangeFillsItsPrefixesWithZeros) {
    EXPECT_TRUE(hasHexPrefix(L"7000", 0x7));
    EXPECT_FALSE(hasHexPrefix(L"0070", 0x7));
    EXPECT_TRUE(hasHexPrefixInRange(L"0070", 0x6, 0x7));
    EXPECT_FALSE(hasHexPrefixInRange(L"0070", 0x7, 0x6));
    EXPECT_FALSE(hasHexPrefixInRange(L"00000000", 0xFFFFFFFE, 0xFFFFFFFF));
}

TEST(Detection, OneModelOfTheVendorsProcessorIsFeq) {
    const struct {
        const char* vendor;
        uint32_t version;
        PlatformType platform;
    } cases[] = {
        {"GenuineQuarn", 0x000F0610, FEQ},
        {"GenuineQuarn", 0x0FFF361F, FEQ},  // stepping, type and extended family do not count
        {"GenuineQuarm", 0x000F0610, UNKNOWN_PLATFORM},
        {"GenuineQuarn", 0x000F0620, UNKNOWN_PLATFORM},
        {"GenuineQuarn", 0x00000610, UNKNOWN_PLATFORM},
        {"GenuineQuarn", 0x000F0510, UNKNOWN_PLATFORM},
        {"GenuineQuarn", 0x0F7F0F10, UNKNOWN_PLATFORM},  // family 0x106
    };
    for (const auto& c : cases) {
        ProcessorId processor{{}, c.version};
        std::memcpy(processor.vendor.data(), c.vendor, 12);
        EXPECT_EQ(platformOfProcessor(processor), c.platform) << c.vendor << " " << std::hex << c.version;
    }
}

TEST(PlatformType, HasAShortNameAndALogText) {
    std::string names;
    for (uint32_t value = 0; value <= 29; ++value) names += platformTypeToString(PlatformType{value}) + " ";
    EXPECT_EQ(names,
              "UNKNOWN FAM DOV WUL KIV WUL_QX8 ZEF MOQ HOZ RUP JOM VUN NEH FEQ WIZ YOF RAV KUF FAZ BOM MUZ UNKNOWN "
              "GOJ HAJ PEV ROSU TOB RV7 UNKNOWN UNKNOWN ");
    EXPECT_EQ(toText(PlatformType{0}), "0x00 [UNKNOWN_PLATFORM]");
    EXPECT_EQ(toText(PlatformType{25}), "0x19 [ROSU]");
    EXPECT_EQ(toText(PlatformType{21}), "0x15 [string representation not defined for this value of enum PlatformType]");
}

}  // namespace
}  // namespace kobr
