#include <gtest/gtest.h>

#include "Support/File.h"
#include "SupportCore/Exception.h"
#include "tests/common/Failure.h"
#include "tests/common/TemporaryFolder.h"
#include "tests/common/win32/Intercept.h"

namespace kobr {
namespace {

using namespace test;

class FileOnDisk : public testing::Test {
protected:
    std::string readFailure() {
        return failureOf<Exception>([&] { file.read(data, 3); });
    }
    std::string writeFailure() {
        return failureOf<Exception>([&] { file.write(data, 3); });
    }

    TemporaryFolder folder;
    const std::string path = folder.write("file", "abcde");
    File file{utf8ToWide(path)};
    uint8_t data[8] = {'x', 'y', 'z'};
};

TEST_F(FileOnDisk, IsAppendedToAndAlwaysReadFromItsBeginning) {
    file.write(data, 3);
    file.write(data, 0);
    file.write(data, 1);
    EXPECT_EQ(folder.read("file"), "abcdexyzx");
    EXPECT_EQ(file.getSize(), 9u);
    file.read(data, 2);
    file.read(data + 2, 3);
    EXPECT_STREQ(reinterpret_cast<char*>(data), "ababc");
    file.close();
    file.close();
    EXPECT_TRUE(removeFile(utf8ToWide(path))) << "it is still open";
}

TEST_F(FileOnDisk, RefusesWrongArguments) {
    EXPECT_EQ(failureOf<AssertException>([&] { file.read(data, 6); }), "Invalid size passed");
    EXPECT_EQ(failureOf<AssertException>([&] { file.read(nullptr, 1); }), "Invalid data passed");
    EXPECT_EQ(failureOf<AssertException>([&] { file.write(nullptr, 0); }), "Invalid data passed");
}

TEST_F(FileOnDisk, IsNeitherADirectoryNorAPattern) {
    EXPECT_TRUE(file.exists());
    for (const char* name : {"missing", "missing/file", "", "*", "fil?", "fil<"}) {
        EXPECT_FALSE(File(utf8ToWide(folder.path(name))).exists()) << name;
    }
    for (const char* name : {"missing", "missing/file", "", "*"}) {
        EXPECT_EQ(File(utf8ToWide(folder.path(name))).getSize(), 0u) << name;
    }
}

TEST_F(FileOnDisk, HasNoSizeFromFourGibibytesOn) {
    const sim::ImportPatch huge(
        nullptr, "GetFileAttributesExW", +[](const wchar_t*, int, WIN32_FILE_ATTRIBUTE_DATA* entry) {
            *entry = {FILE_ATTRIBUTE_NORMAL, {}, {}, {}, 1, 5};
            return TRUE;
        });
    EXPECT_EQ(failureOf<Exception>([&] { file.getSize(); }),
              "getSize:Failed to read size of file: " + path + ", error: 223");
}

TEST_F(FileOnDisk, TakesAShortTransferForAFailure) {
    const auto oneByteShort = +[](HANDLE, void*, DWORD size, DWORD* count, OVERLAPPED*) {
        *count = size - 1;
        return TRUE;
    };
    const sim::ImportPatch reads(nullptr, "ReadFile", oneByteShort), writes(nullptr, "WriteFile", oneByteShort);
    EXPECT_EQ(writeFailure(), "Error when writing 3 bytes to file " + path + "Last error: 29");
    EXPECT_EQ(readFailure(), "Error when reading file " + path + "Last error: 38");
}

TEST_F(FileOnDisk, ReportsEachFailedCallWithItsError) {
    {
        const auto failing = FAIL_CALLS(GetFileAttributesExW, FALSE, 21);
        EXPECT_EQ(readFailure(), "getSize:Failed to read size of file: " + path + ", error: 21");
    }
    {
        const auto failing = FAIL_CALLS(CreateFileW, INVALID_HANDLE_VALUE, 32);
        EXPECT_EQ(readFailure(), "Error when opening file " + path + " Last error: 32");
    }
    {
        const auto failing = FAIL_CALLS(SetFilePointer, INVALID_SET_FILE_POINTER, 25);
        EXPECT_EQ(readFailure(), "Error when moving to end of file " + path + "25");
    }
    {
        const auto failing = FAIL_CALLS(ReadFile, FALSE, 23);
        EXPECT_EQ(readFailure(), "Error when reading file " + path + "Last error: 23");
    }
    EXPECT_EQ(writeFailure(), "Error when writing 3 bytes to file " + path + "Last error: 5") << "open for reading";

    const auto failing = FAIL_CALLS(CloseHandle, FALSE, 6);
    EXPECT_EQ(failureOf<Exception>([&] { file.close(); }), "Error when closing file " + path + "Last Error: 6");
    EXPECT_NO_THROW(file.close());
}

}  // namespace
}  // namespace kobr
