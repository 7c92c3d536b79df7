#include <gmock/gmock.h>

#include "Support/ModuleInfo.h"
#include "Support/SOloader.h"
#include "Support/SystemError.h"
#include "SupportCore/ResourceException.h"
#include "tests/Support/win32/Samples.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/win32/Intercept.h"

namespace kobr {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::EndsWith;

// Like the real outlets, it does not keep the last error.
class ErrorSpoilingLog : public LogCapture {
    bool Accepts(LogLevel) const override {
        SetLastError(ERROR_SUCCESS);
        return true;
    }
};

class Module : public testing::Test {
protected:
    Module() { copySample("sample_english.dll", folder, "bin/sample.dll"); }

    // Makes every module seem to have this path.
    static Patch locatedAt(const string_t& path) {
        return INTERCEPT(GetModuleFileNameW, [=](auto, HMODULE, wchar_t* buffer, DWORD size) {
            lstrcpynW(buffer, path.c_str(), size);
            return std::min<size_t>(path.size(), size);
        });
    }

    TemporaryFolder folder;
    const string_t directory = utf8ToWide(folder.path("bin"));
    SOloader loader;
    ModuleInfo info{L"sample.dll"};
    ErrorSpoilingLog log;
};

TEST_F(Module, IsLoadedFromItsDirectoryUntilTheLoaderLetsGo) {
    loader.load(L"sample.dll", directory);
    EXPECT_THAT(log.lines, ElementsAre("[DBG] Use LOAD_WITH_ALTERED_SEARCH_PATH flag to load library: " +
                                       folder.path("bin/sample.dll")));
    loader.load(L"sample.dll", directory);
    EXPECT_EQ(reinterpret_cast<int (*)()>(loader.getProcAddress("answer"))(), 42);
    EXPECT_EQ(failureOf<SysException>([&] { loader.getProcAddress("question"); }),
              "KOBR\\Support\\win32\\SOloader:80:Failed to get procedure address.Name= question. Error= 127");
    loader.unload();
    loader.unload();
    EXPECT_THROW(loader.getProcAddress("answer"), SysException);
    SOloader().load(L"sample.dll", directory);
    EXPECT_EQ(GetModuleHandleW(L"sample.dll"), nullptr);
}

TEST_F(Module, IsNeverSoughtOutsideItsDirectory) {
    const struct {
        string_t directory;
        std::string path;
        const char* error;
    } cases[] = {{directory, folder.path("bin/sample_english.dll"), "126"}, {L"", "sample_english.dll", "3"}};
    for (const auto& c : cases) {
        try {
            loader.load(L"sample_english.dll", c.directory);
            ADD_FAILURE() << c.path;
        } catch (const MissingFileError& error) {
            EXPECT_EQ(error.GetResourceId(), 250u);
            EXPECT_THAT(error.GetParts(), ElementsAre(c.path));
        }
        EXPECT_THAT(log.text(),
                    EndsWith("[DBG] [0x_] Failed to load a library. Name= " + c.path + ". Error= " + c.error + "\n"));
    }
}

TEST_F(Module, IsFoundOnceItIsLoaded) {
    EXPECT_FALSE(info.InitializeModuleInfo());
    EXPECT_EQ(failureOf<SysException>([&] { info.GetAbsolutePath(L"x.dat"); }),
              "Unable to get absolute path. Relative path: x.dat");
    EXPECT_THAT(log.lines, ElementsAre("[ERR] Unable to get handle to module: sample.dll Reported Error: 126",
                                       "[ERR] ModuleInfo::InitializeModuleInfo ErrorReason=Unable to get handle to "
                                       "module. Error: 126Module not found.\r\n",
                                       "[ERR] ModuleInfo::GetAbsolutePath Module info is not initialized. Initialize "
                                       "ModuleInfo before resolving path."));

    loader.load(L"sample.dll", directory);
    EXPECT_TRUE(info.InitializeModuleInfo());
    loader.unload();
    EXPECT_TRUE(info.InitializeModuleInfo());
    EXPECT_EQ(log.lines.back(), "[DBG] ModuleInfo::InitializeModuleInfo ModulInfo already initialized.");
    EXPECT_EQ(info.GetAbsolutePath(L"x.dat"), directory + L"\\x.dat");
}

TEST_F(Module, ResolvesPathsAsFarAsTheyFit) {
    loader.load(L"sample.dll", directory);
    const auto location = locatedAt(L"C:\\A\\B\\sample.dll");
    ASSERT_TRUE(info.InitializeModuleInfo());
    EXPECT_EQ(info.GetAbsolutePath(L"\\x.dat"), L"C:\\A\\B\\x.dat");
    EXPECT_EQ(info.GetAbsolutePath(L"..\\x.dat"), L"C:\\A\\x.dat");
    EXPECT_EQ(info.GetAbsolutePath(L"D:\\conf\\x.dat"), L"D:\\conf\\x.dat");
    for (const std::string& path : {std::string(255, 'x'), "D:\\" + std::string(300, 'x')}) {
        EXPECT_EQ(failureOf<SysException>([&] { info.GetAbsolutePath(utf8ToWide(path)); }),
                  "Unable to get absolute path. Relative path: " + path);
    }
}

TEST_F(Module, HasItsPathReadWholeHoweverLong) {
    for (const size_t length : {259, 260, 5000}) {
        const string_t parent = L"C:\\" + string_t(length - 9, L'x') + L"\\";
        const auto location = locatedAt(parent + L"a.dll");
        EXPECT_EQ(getModuleFileDirectory(nullptr), parent);
        EXPECT_EQ(getModuleFileNameOnly(nullptr), L"a.dll");
    }
}

TEST_F(Module, FailsToInitializeWithoutThrowingEvenWhenTheErrorHasNoText) {
    loader.load(L"sample.dll", directory);
    {
        const auto failing = FAIL_CALLS(GetModuleFileNameW, 0, 0x20001234);
        EXPECT_FALSE(info.InitializeModuleInfo());
        EXPECT_EQ(log.lines.back(),
                  "[ERR] ModuleInfo::InitializeModuleInfo ErrorReason=Error while getting path to the module. Error: "
                  "536875572");
    }
    const sim::ImportPatch throwing(
        nullptr, "GetModuleFileNameW", +[] { throw std::bad_alloc(); });
    EXPECT_FALSE(info.InitializeModuleInfo());
    EXPECT_EQ(log.lines.back(),
              "[ERR] ModuleInfo::InitializeModuleInfo Unkown exception was thrown while initializing module.");
}

}  // namespace
}  // namespace kobr
