#include "ovra/Config.h"

#include <gmock/gmock.h>

#include "client/ConfigProvider.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TemporaryFolder.h"

namespace ovraUtils {
namespace {

using Strings = std::list<std::string>;

struct ClientConfig : testing::Test {
    test::TemporaryFolder folder;
    Config config;

    ClientConfig() { config.setValue("ConfigFilePath", folder.path("client.conf").c_str()); }

    std::string valueOf(const std::string& key) {
        std::string value = "(none)";
        config.getValue(key, &value);
        return value;
    }
};

TEST_F(ClientConfig, TheHostGoesBeforeTheFileAndTheFileBeforeTheDefaults) {
    folder.write("client.conf", "DervoChipsets = aaaa\nFalunChipsets =\nEboName = file\nFirmwareCallAttempts = 3\n");
    config.setValue("EboName", "host");

    EXPECT_EQ(valueOf("EboName"), "host");
    EXPECT_EQ(valueOf("DervoChipsets"), "aaaa");
    EXPECT_EQ(valueOf("FalunChipsets"), "");
    EXPECT_EQ(valueOf("FirmwareCallAttempts"), "3");
    EXPECT_EQ(valueOf("AvloChipsets"), "");
    EXPECT_EQ(valueOf("UseDruvServer"), "(none)");
    EXPECT_THAT(valueOf("GRUMGroupParamsFilePath"), testing::EndsWith("\\conf\\\\grum_paramcert.dat"));

    config.setValue("EboName", nullptr);
    EXPECT_EQ(valueOf("EboName"), "file");
}

TEST_F(ClientConfig, KeepsTryingUntilItHasReadTheFileOnce) {
    EXPECT_EQ(valueOf("DervoChipsets"), "b401 b402");

    folder.write("client.conf", "DervoChipsets = aaaa\nno equals sign\n");
    EXPECT_EQ(valueOf("DervoChipsets"), "b401 b402");

    folder.write("client.conf", "DervoChipsets = bbbb\n");
    EXPECT_EQ(valueOf("DervoChipsets"), "bbbb");

    folder.write("client.conf", "DervoChipsets = cccc\n");
    config.setValue("ConfigFilePath", folder.write("other.conf", "DervoChipsets = dddd\n").c_str());
    EXPECT_EQ(valueOf("DervoChipsets"), "bbbb");
}

TEST_F(ClientConfig, StoresOnlyTheKeysThatAHostMaySet) {
    const struct {
        const char* key;
        const char* value;
        int status;
        const char* stored;
    } cases[] = {
        {"TCBRepeaterTime", "7", 0, "7"},          {"ProxyPort", nullptr, 0, "(none)"},
        {"ProxyFileLogName", "x", 0, "(none)"},    {"ClientFileLogName", nullptr, 0, "(none)"},
        {"UseSocketServer", "0", 3, "(none)"},     {"UseSocketServer", "00", 0, "(none)"},
        {"UseSocketServer", nullptr, 1, "(none)"}, {"FirmwareCallAttempts", "1", 1, "(none)"},
        {"usedruvserver", "0", 1, "(none)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(config.setValue(c.key, c.value), c.status) << c.key;
        EXPECT_EQ(valueOf(c.key), c.stored) << c.key;
    }
    EXPECT_EQ(config.setValue(nullptr, "x"), 1);

    // The names under which the lower layers and the proxy look the host's settings up.
    const char* const known[] = {
        "ConfigFilePath",
        "EboName",
        "EboPortNum",
        "EboBrokerName",
        "ProxyServer",
        "ProxyPort",
        "CaCertFilePath",
        "GRUMGroupLegacyFilePath",
        "GRUMGroupX509FilePath",
        "GRUMGroupParamsFilePath",
        "GRUM2GroupParamsFilePath",
        "MessageTimeout",
        "ConnectTimeout",
        "ConnectionAttempts",
        "Rpvk",
        "AvloChipsets",
        "BrennChipsets",
        "CudraChipsets",
        "DervoChipsets",
        "EskoChipsets",
        "FalunChipsets",
        "GimraChipsets",
        "HadsoChipsets",
        "IlvarChipsets",
        "JorviChipsets",
        "ProxyFileLogLevel",
        "ClientFileLogLevel",
        "ProxyDebugLogLevel",
        "ClientDebugLogLevel",
        "UseDruvServer",
        "TCBRepeaterTime",
    };
    for (const char* key : known) EXPECT_EQ(config.setValue(key, (std::string("host's ") + key).c_str()), 0) << key;
    ConfigClient client(config);
    for (const char* key : known) {
        std::string value;
        EXPECT_TRUE(client.getString(key, &value, nullptr, nullptr)) << key;
        EXPECT_EQ(value, std::string("host's ") + key);
    }
}

TEST_F(ClientConfig, AnIntegerMustLieBetweenItsBoundsButIsStoredAnyway) {
    const int five = 5;
    const struct {
        const char* text;
        const int* def;
        bool result;
        int stored;
    } cases[] = {
        {"4", nullptr, true, 4},    {" 2abc", nullptr, true, 2},   {"5", nullptr, false, 5},
        {"1", nullptr, false, 1},   {"abc", &five, false, 0},      {"", &five, false, -9},
        {nullptr, &five, false, 5}, {nullptr, nullptr, false, -9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "not set");
        config.setValue("ProxyPort", c.text);
        int value = -9;
        EXPECT_EQ(config.getInt("ProxyPort", &value, 1, 5, c.def), c.result);
        EXPECT_EQ(value, c.stored);
    }
}

TEST_F(ClientConfig, AnAllowedListAlsoBindsADefault) {
    const std::list<uint32_t> numbers = {1, 0xFFFFFFFF};
    const uint32_t two = 2;
    uint32_t number = 0;
    EXPECT_FALSE(config.getUInt("ProxyPort", &number, &numbers, &two));
    EXPECT_TRUE(config.getUInt("ProxyPort", &number, nullptr, &two));
    config.setValue("ProxyPort", "-1");
    EXPECT_TRUE(config.getUInt("ProxyPort", &number, &numbers, nullptr));
    EXPECT_EQ(number, 0xFFFFFFFF);
    config.setValue("ProxyPort", "x");
    EXPECT_FALSE(config.getUInt("ProxyPort", &number, nullptr, &two));

    const Strings names = {"a"}, none;
    const std::string b = "b";
    std::string text;
    EXPECT_FALSE(config.getString("EboName", &text, &names, &b));
    config.setValue("EboName", "a");
    EXPECT_TRUE(config.getString("EboName", &text, &names, nullptr));
    EXPECT_FALSE(config.getString("EboName", &text, &none, nullptr));
}

TEST_F(ClientConfig, TheAdapterTreatsADeniedValueAsNone) {
    const Strings a = {"a"}, z = {"z"};
    const std::string def = "default";
    const struct {
        const char* value;
        const Strings* denied;
        const Strings* allowed;
        const std::string* def;
        bool result;
        const char* text;
    } cases[] = {
        {"a", &z, &a, nullptr, true, "a"},
        {"a", nullptr, &z, &def, false, "a"},
        {"a", &a, nullptr, nullptr, false, "a"},
        {"a", &a, &z, &def, true, "default"},
        {nullptr, nullptr, &z, &def, true, "default"},
        {nullptr, nullptr, nullptr, nullptr, false, ""},
    };
    ConfigClient client(config);
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        config.setValue("EboName", c.value);
        std::string text = "stale";
        EXPECT_EQ(client.getStringDenied("EboName", &text, c.denied, c.allowed, c.def), c.result);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(ClientConfig, TheAdapterWritesNothing) {
    ConfigClient client(config);
    IConfig::Entries entries = {{"kept", "as it is"}};
    EXPECT_FALSE(client.setString("EboName", "x"));
    EXPECT_TRUE(client.updateConfigFile());
    EXPECT_TRUE(client.getValuesByPrefix("", &entries));
    EXPECT_EQ(valueOf("EboName"), "(none)");
    EXPECT_FALSE(folder.holds("client.conf"));
    EXPECT_EQ(entries.size(), 1u);
}

TEST(ConfigProvider, OnlyTheOutermostPublishesAndClears) {
    test::LogCapture log;
    Config host;
    Config* given = &host;
    {
        ConfigProvider outer(&given);
        EXPECT_FALSE(Singleton<IConfig>::isSet());
        outer.publish();
        {
            Config* none = nullptr;
            ConfigProvider inner(&none);
            EXPECT_EQ(none, inner.getConfiguration());
            EXPECT_EQ(&inner.publish(), &outer.client());
        }
        EXPECT_EQ(Singleton<IConfig>::getInstance(), &outer.client());
    }
    EXPECT_FALSE(Singleton<IConfig>::isSet());
    EXPECT_EQ(given, &host);
    EXPECT_EQ(log.text(), "[INF] Creating default config\n");
}

}  // namespace
}  // namespace ovraUtils
