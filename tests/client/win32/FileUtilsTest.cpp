#include "client/config/FileUtils.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <shlobj.h>

#include "SupportCore/Exception.h"
#include "ovra/Config.h"
#include "simulator/win32/ImportPatch.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TemporaryFolder.h"

namespace ovraUtils::FileUtils {
namespace {

using enum ovraDirectoryType;
using testing::EndsWith;
using testing::HasSubstr;

struct Directories : testing::Test {
    ~Directories() override {
        for (auto* name : {L"OVRA_CONFDIR_PATH", L"OVRA_LOGDIR_PATH", L"OVRA_PROXY_CONF_PATH"}) {
            SetEnvironmentVariableW(name, nullptr);
        }
    }
};

TEST_F(Directories, ComeFromTheEnvironmentBeforeTheKnownFolders) {
    SetEnvironmentVariableW(L"OVRA_CONFDIR_PATH", L"");
    EXPECT_EQ(getConfigFilePath(), "C:\\ProgramData\\Quarn\\oVRA Client\\conf\\ovraProxy.conf");
    EXPECT_THAT(getOvraDirectory(LogDirectory), EndsWith("\\Local\\Quarn\\oVRA Client\\log\\"));

    SetEnvironmentVariableW(L"OVRA_CONFDIR_PATH", L"D:\\conf\\");
    SetEnvironmentVariableW(L"OVRA_LOGDIR_PATH", L"D:\\log");
    EXPECT_EQ(getConfigFilePath(), "D:\\conf\\\\ovraProxy.conf");
    EXPECT_EQ(getOvraDirectory(LogDirectory), "D:\\log\\");

    SetEnvironmentVariableW(L"OVRA_PROXY_CONF_PATH", L"E:\\other");
    EXPECT_EQ(getConfigFilePath(), "E:\\other");
    EXPECT_EQ(test::failureOf<Exception>([] { getOvraDirectory(ProxyConfig); }),
              "ovraUtils::FileUtils::getOvraDirectory: directory type not known: 7");
}

TEST_F(Directories, ANameOutsideTheCodePageKeepsItsConfigurationFile) {
    const test::TemporaryFolder folder;
    folder.write("設定/ovraProxy.conf", "EboName = found");
    SetEnvironmentVariableW(L"OVRA_CONFDIR_PATH", utf8ToWide(folder.path("設定")).c_str());

    std::string value;
    EXPECT_TRUE(Config().getValue("EboName", &value));
    EXPECT_EQ(value, "found");
}

const wchar_t* knownFolder;

HRESULT WINAPI giveKnownFolder(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR* path) {
    *path = nullptr;
    if (!knownFolder) return E_FAIL;
    *path = wcscpy(static_cast<PWSTR>(CoTaskMemAlloc(100)), knownFolder);
    return S_OK;
}

TEST_F(Directories, AKnownFolderIsConvertedWholeOrFails) {
    const sim::ImportPatch patch(nullptr, "SHGetKnownFolderPath", giveKnownFolder);
    knownFolder = L"C:\\データ";
    EXPECT_EQ(getOvraDirectory(ConfigDirectory), "C:\\データ\\Quarn\\oVRA Client\\conf\\");

    knownFolder = nullptr;
    EXPECT_EQ(test::failureOf<Exception>([] { Config(); }), "unable to determine path for given KNOWNFOLDERID");
}

PDWORD WINAPI giveLowLevel(PSID, DWORD) {
    static DWORD low = 0x1000;
    return &low;
}

BOOL WINAPI refuseToken(HANDLE, TOKEN_INFORMATION_CLASS, LPVOID, DWORD, PDWORD) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

TEST_F(Directories, OnlyAProcessKnownToBeAtLowIntegrityLogsBelowLocalLow) {
    test::LogCapture log;
    const sim::ImportPatch low(nullptr, "GetSidSubAuthority", giveLowLevel);
    EXPECT_THAT(getUserDataDirectory(), EndsWith("\\LocalLow\\Quarn\\oVRA Client\\log\\"));

    const sim::ImportPatch unreadable(nullptr, "GetTokenInformation", refuseToken);
    EXPECT_THAT(getUserDataDirectory(), EndsWith("\\Local\\Quarn\\oVRA Client\\log\\"));
    EXPECT_THAT(log.text(), HasSubstr("[ERR] Error while retrieving TokenIntegrityLevel. This behaviour is expected "
                                      "for WinXP. Error: Invalid parameter."));
}

}  // namespace
}  // namespace ovraUtils::FileUtils
