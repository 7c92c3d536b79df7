#include <gmock/gmock.h>

#include <optional>

#include "Support/ConfigMemory.h"
#include "SupportCore/ResourceException.h"
#include "SupportCore/Singleton.h"
#include "tests/common/Failure.h"

namespace {

using namespace test;

TEST(ConfigMemory, ReadsAnIntegerAsFarAsItsDigitsGoAndWithinItsBounds) {
    const struct {
        const char* text;
        std::optional<int32_t> number;
    } cases[] = {
        {"-3", -3}, {"12", 12},  {"-4", {}},  {"13", {}}, {"12abc", 12},
        {" +7", 7}, {"0x10", 0}, {"abc", {}}, {"", {}},   {"4294967297", {}},
    };
    ConfigMemory config;
    const int32_t def = 1;
    for (const auto& c : cases) {
        ASSERT_TRUE(config.setString("key", c.text));
        int32_t out = 99;
        EXPECT_EQ(config.getInt("key", &out, -3, 12, &def), c.number.has_value()) << c.text;
        EXPECT_EQ(out, c.number.value_or(99)) << c.text;
    }
}

TEST(ConfigMemory, ReadsAnUnsignedIntegerAsTheBitsOfASignedOne) {
    ConfigMemory config;
    config.setString("negative", "-1");
    config.setString("large", "4294967295");
    config.setString("two", "2");
    const std::list<uint32_t> allowed = {1, 2};
    uint32_t out = 99;
    EXPECT_FALSE(config.getUInt("large", &out, nullptr, nullptr));
    EXPECT_FALSE(config.getUInt("negative", &out, &allowed, &allowed.front()));
    EXPECT_EQ(out, 99u);
    EXPECT_TRUE(config.getUInt("negative", &out, nullptr, nullptr));
    EXPECT_EQ(out, 4294967295u);
    EXPECT_TRUE(config.getUInt("two", &out, &allowed, nullptr));
    EXPECT_EQ(out, 2u);
}

TEST(ConfigMemory, AllowsOnlyTheExactTextsOfAList) {
    ConfigMemory config;
    const std::list<std::string> allowed = {"Yes", "No"};
    std::string out = "untouched";
    config.setString("key", "yes");
    EXPECT_FALSE(config.getString("key", &out, &allowed, &allowed.front()));
    EXPECT_EQ(out, "untouched");
    config.setString("key", "No");
    EXPECT_TRUE(config.getString("key", &out, &allowed, nullptr));
    EXPECT_EQ(out, "No");
}

TEST(ConfigMemory, GivesTheDefaultOfAMissingKeyUnchecked) {
    ConfigMemory config;
    config.setString("KEY", "1");
    int32_t number = 0, seven = 7;
    uint32_t bits = 0, eight = 8;
    std::string text, nine = "nine";
    const std::list<uint32_t> noNumbers;
    const std::list<std::string> noTexts;
    EXPECT_FALSE(config.getInt("key", &number, 1, 5, nullptr));
    EXPECT_FALSE(config.getUInt("key", &bits, nullptr, nullptr));
    EXPECT_FALSE(config.getString("key", &text, nullptr, nullptr));
    EXPECT_TRUE(config.getInt("key", &number, 1, 5, &seven));
    EXPECT_TRUE(config.getUInt("key", &bits, &noNumbers, &eight));
    EXPECT_TRUE(config.getString("key", &text, &noTexts, &nine));
    EXPECT_EQ(std::tie(number, bits, text), std::tuple(7, 8u, "nine"));
}

TEST(ConfigMemory, ListsTheEntriesOfAPrefixInKeyOrder) {
    ConfigMemory config;
    for (const char* key : {"Firmwarea", "NoFirmware", "FirmwareZ"}) config.setString(key, "1");
    IConfig::Entries entries;
    EXPECT_TRUE(config.getValuesByPrefix("Firmware", &entries));
    EXPECT_EQ(entries, (IConfig::Entries{{"FirmwareZ", "1"}, {"Firmwarea", "1"}}));
    EXPECT_FALSE(config.getValuesByPrefix("firmware", &entries));
    EXPECT_TRUE(entries.empty());
}

TEST(ConfigMemory, HasNoFile) {
    ConfigMemory config;
    EXPECT_EQ(failureOf<Exception>([&] { config.reloadSettings(); }), "KOBR\\Support\\ConfigMemory:241:Not supported.");
    EXPECT_EQ(failureOf<Exception>([&] { config.updateConfigFile(); }),
              "KOBR\\Support\\ConfigMemory:246:Not supported.");
    EXPECT_EQ(failureOf<Exception>([&] { config.reserved(); }), "KOBR\\Support\\ConfigMemory:251:Not supported.");
}

TEST(GetConfigString, AsksThePublishedConfigurationAndThenTheDefault) {
    EXPECT_EQ(failureOf<Exception>([] { getConfigString("key", "default"); }),
              "Singleton::getInstance():NULL instance of class IConfig");

    ConfigMemory config;
    config.setString("empty", "");
    const Singleton<IConfig> published(&config);
    EXPECT_EQ(getConfigString("empty", "default"), "");
    EXPECT_EQ(getConfigString("missing", "default"), "default");
    try {
        getConfigString("missing", nullptr);
        FAIL();
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.GetResourceId(), 256u);
        EXPECT_STREQ(error.getErrorReason(), "Missing config item");
        EXPECT_THAT(error.GetParts(), testing::ElementsAre("missing"));
    }
}

}  // namespace
