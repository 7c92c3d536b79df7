#include <gmock/gmock.h>

#include "Support/ConfigMgmt.h"
#include "SupportCore/ResourceException.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TemporaryFolder.h"

namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;

IConfig::Entries entriesOf(IConfig& config) {
    IConfig::Entries entries;
    config.getValuesByPrefix("", &entries);
    return entries;
}

class ConfigFile : public testing::Test {
protected:
    ConfigMgmt load(std::string_view content) { return ConfigMgmt(folder.write("cfg", content)); }

    void expectUpdateRefused(ConfigMgmt& config, const std::string& line) {
        const std::string before = folder.read("cfg");
        const LogCapture log;
        EXPECT_FALSE(config.updateConfigFile());
        EXPECT_THAT(log.text(), HasSubstr("[ERR] [0x_] " + line + "\n"));
        EXPECT_EQ(folder.read("cfg"), before);
    }

    TemporaryFolder folder;
    const std::string path = folder.path("cfg");
};

TEST_F(ConfigFile, IsReadWithAllItsQuirks) {
    const struct {
        const char* content;
        IConfig::Entries entries;
    } cases[] = {
        {"", {}},
        {" \t# a=1\n \r\n=ignored\n = again", {}},
        {"a=1\r\n b = \" x y \" \r\nc = d=e", {{"a", "1"}, {"b", " x y "}, {"c", "d=e"}}},
        {"a=\"v\nb=v\"w\nc=\"\"\nd=\ne=\"\"x", {{"a", "v"}, {"b", "v"}, {"c", ""}, {"d", ""}, {"e", ""}}},
        {"a=2\nA=1 # x", {{"A", "1 # x"}, {"a", "2"}}},
        {"\xEF\xBB\xBFk=\v\xC3\xA9", {{"\xEF\xBB\xBFk", "\v\xC3\xA9"}}},
    };
    for (const auto& c : cases) {
        ConfigMgmt config = load(c.content);
        EXPECT_EQ(entriesOf(config), c.entries) << c.content;
    }
}

TEST_F(ConfigFile, IsListedInTheLogInItsOwnOrderUnlessQuiet) {
    const LogCapture log;
    load("b = \"2\"\na=1");
    ConfigMgmt(path, true).updateConfigFile();
    EXPECT_EQ(log.text(),
              "[DBG] ConfigMgmt constructor entry\n"
              "[DBG] [0x_] Starting reading config file: " +
                  path +
                  "\n"
                  "[INF] ConfigMgmt::reloadSettings: ConfigMgmt::reloadSettings:\n  b=2\n  a=1\n\n"
                  "[DBG] ConfigMgmt constructor entry\n");
}

TEST_F(ConfigFile, IsRejectedWholeForOneBadLine) {
    const struct {
        const char* content;
        const char* failure;
    } cases[] = {
        {"a=1\n plainword ", "Check config file. Error while parsing line beginning with: plainword"},
        {"123456789012345678901234",
         "Check config file. Error while parsing line beginning with: 12345678901234567890"},
        {"a=1\nb=2\n a =1", "Check config file. Key already exist: a"},
    };
    for (const auto& c : cases) {
        ConfigMgmt config = load("old=1");
        folder.write("cfg", c.content);
        EXPECT_EQ(failureOf<Exception>([&] { config.reloadSettings(); }), c.failure);
        EXPECT_TRUE(entriesOf(config).empty());
    }
}

TEST_F(ConfigFile, MustExistAndBeAFile) {
    for (const std::string& name : {path, folder.path(), std::string()}) {
        const LogCapture log;
        try {
            ConfigMgmt{name};
            ADD_FAILURE() << name;
        } catch (const MissingFileError& error) {
            EXPECT_EQ(error.GetResourceId(), 0u);
            EXPECT_THAT(error.GetParts(), testing::ElementsAre(name));
        }
        EXPECT_THAT(log.text(), EndsWith("[DBG] [0x_] Could not open config file: " + name + "\n"));
    }
}

TEST_F(ConfigFile, UpdateKeepsCommentsAndOrderAndAppendsWhatIsNew) {
    ConfigMgmt config = load("b=2");
    const std::string edited = "  # comment\r\n\nc = 4\nword\n=x\nb=2\nb=again\n";
    folder.write("cfg", edited);
    folder.write("cfg.bak", "old backup");
    folder.write("cfg.new", "left by an interrupted update\n");
    config.setString("b", "3");
    config.setString("z", " x ");
    config.setString("a", "1");

    const LogCapture log;
    EXPECT_TRUE(config.updateConfigFile());
    EXPECT_EQ(folder.read("cfg"), "# comment\n\nword\nb = \"3\"\na = \"1\"\nz = \" x \"\n");
    EXPECT_EQ(folder.read("cfg.bak"), edited);
    EXPECT_FALSE(folder.holds("cfg.new"));
    EXPECT_EQ(log.text(), "[DBG] [0x_] Updated line: b=3\n[DBG] [0x_] New line: a=1\n[DBG] [0x_] New line: z= x \n");
}

TEST_F(ConfigFile, UpdateTouchesNothingAfterAFailedReloadUntilOneSucceeds) {
    ConfigMgmt config = load("a=1");
    folder.write("cfg", "a=1\nbroken");
    EXPECT_THROW(config.reloadSettings(), Exception);
    expectUpdateRefused(config, "Error occured when trying to update config file: The last reload failed");
    EXPECT_FALSE(folder.holds("cfg.new") || folder.holds("cfg.bak"));

    folder.write("cfg", "");
    config.reloadSettings();
    EXPECT_TRUE(config.updateConfigFile());
    EXPECT_TRUE(folder.holds("cfg"));
}

TEST_F(ConfigFile, UpdateTouchesNothingWhenAnEntryHoldsALineFeed) {
    for (const auto& [key, value] : {std::pair("a", "1\ninjected=2"), std::pair("a\ninjected", "2")}) {
        ConfigMgmt config = load("a=1");
        config.setString(key, value);
        expectUpdateRefused(config,
                            "Error occured when trying to update config file: A key or value holds a line feed");
        EXPECT_FALSE(folder.holds("cfg.new") || folder.holds("cfg.bak"));
    }
}

TEST_F(ConfigFile, UpdateTouchesNothingWhenTheFileHasGone) {
    ConfigMgmt config = load("a=1");
    std::filesystem::rename(path, path + ".new");
    expectUpdateRefused(config, "Error occured when trying open old config file: File does not exist");
    EXPECT_EQ(folder.read("cfg.new"), "a=1");
    EXPECT_FALSE(folder.holds("cfg") || folder.holds("cfg.bak"));
}

TEST_F(ConfigFile, UpdateStopsAtACompanionThatItCannotRemove) {
    ConfigMgmt config = load("a=1");
    folder.write("cfg.new/file", "");
    expectUpdateRefused(config, "Error occured when trying to remove temporary config file: " + path + ".new");

    std::filesystem::rename(path + ".new", path + ".bak");
    expectUpdateRefused(config, "Error occured when trying to remove old backup config file: " + path + ".bak");
    EXPECT_EQ(folder.read("cfg.new"), "a = \"1\"\n");
}

TEST_F(ConfigFile, UpdateCleansUpAfterAFailureOfAnyType) {
    struct OutOfMemory : ConfigMgmt {
        using ConfigMgmt::ConfigMgmt;
        std::string formatLine(std::string, std::string) override { throw std::bad_alloc(); }
    } config(folder.write("cfg", "a=1"));
    folder.write("cfg.new", "leftover");
    expectUpdateRefused(config, "Internal error occured when trying to update config file.");
    EXPECT_FALSE(folder.holds("cfg.new"));
}

}  // namespace
