#include <gmock/gmock.h>

#include "Support/ConfigMgmt.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TemporaryFolder.h"
#include "tests/common/win32/Intercept.h"

namespace {

using namespace test;
using testing::EndsWith;

class ConfigUpdate : public testing::Test {
protected:
    TemporaryFolder folder;
    const std::string path = folder.write("cfg", "a=1");
    ConfigMgmt config{path};
    LogCapture log;
};

TEST_F(ConfigUpdate, UsesANameOutsideTheCodePageInEveryStep) {
    const std::string name = "\xE4\xB8\xAD";
    folder.write(name + ".bak", "old");
    folder.write(name + ".new", "old");
    EXPECT_TRUE(ConfigMgmt(folder.write(name, "a=1")).updateConfigFile());
    EXPECT_EQ(folder.read(name), "a = \"1\"\n");
    EXPECT_EQ(folder.read(name + ".bak"), "a=1");
    EXPECT_FALSE(folder.holds(name + ".new"));
}

TEST_F(ConfigUpdate, RemovesAFileThatItCouldNotWrite) {
    {
        const auto diskFull = FAIL_CALLS(WriteFile, FALSE, 112);
        EXPECT_FALSE(config.updateConfigFile());
    }
    EXPECT_THAT(log.text(), EndsWith("[ERR] [0x_] Error occured when trying to update config file: Error when writing "
                                     "8 bytes to file " +
                                     path + ".newLast error: 112\n"));
    EXPECT_EQ(folder.read("cfg"), "a=1");
    EXPECT_FALSE(folder.holds("cfg.new") || folder.holds("cfg.bak"));
}

TEST_F(ConfigUpdate, LeavesTheOldFileInPlaceWhicheverRenameFails) {
    const std::string renames[] = {path + " to: " + path + ".bak", path + ".new to: " + path};
    int successesLeft = 0;
    const auto move =
        INTERCEPT(MoveFileW, [&](auto real, auto... names) { return successesLeft-- != 0 && real(names...); });
    for (const int failing : {0, 1}) {
        successesLeft = failing;
        EXPECT_FALSE(config.updateConfigFile());
        EXPECT_THAT(log.text(),
                    EndsWith("[ERR] [0x_] Error occured when trying to rename file: " + renames[failing] + "\n"));
        EXPECT_EQ(folder.read("cfg"), "a=1");
        EXPECT_EQ(folder.read("cfg.new"), "a = \"1\"\n");
    }
}

}  // namespace
