#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "Support/File.h"
#include "SupportCore/Exception.h"
#include "tests/common/Bytes.h"
#include "tests/common/Failure.h"
#include "tests/common/TemporaryFolder.h"

namespace kobr {
namespace {

using namespace test;

// Delivers "x", a zero and "y", and then runs `afterRead`.
struct FakeFile : FileBase {
    uint32_t getSize() override { return 3; }
    bool exists() override { return true; }
    void close() override { closed = true; }
    void read(uint8_t* data, uint32_t size) override {
        std::copy_n("x\0y", size, data);
        afterRead();
    }

    std::function<void()> afterRead = [] {};
    bool closed = false;
};

TEST(ReadFileToBuffer, FillsOnlyAnEmptyBufferFromAFileThatExists) {
    const TemporaryFolder folder;
    File missing(utf8ToWide(folder.path("missing")));
    File empty(utf8ToWide(folder.write("empty", "")));
    File full(utf8ToWide(folder.write("full", counting(392))));
    Buffer buffer;
    EXPECT_EQ(failureOf<AssertException>([&] { readFileToBuffer(missing, buffer); }), "File does not exist");
    readFileToBuffer(empty, buffer);
    EXPECT_FALSE(buffer.hasStorage());
    readFileToBuffer(full, buffer);
    EXPECT_EQ(bytesOf(buffer), counting(392));
    EXPECT_EQ(failureOf<AssertException>([&] { readFileToBuffer(full, buffer); }), "Invalid destination passed");
}

TEST(ReadFileToBuffer, LeavesZerosAfterAFailedRead) {
    FakeFile file;
    Buffer first, second;
    file.afterRead = [] { throw Exception() << "unreadable"; };
    EXPECT_EQ(failureOf<Exception>([&] { readFileToBuffer(file, first); }), "unreadable");
    file.afterRead = [] { throw AssertException("Invalid size passed"); };
    EXPECT_EQ(failureOf<std::runtime_error>([&] { readFileToBuffer(file, second); }),
              "Unrecognized type of exception occured");
    EXPECT_EQ(bytesOf(first), zeros(3));
    EXPECT_EQ(bytesOf(second), zeros(3));
}

TEST(ReadFileToStream, PassesZeroBytesOnAndClosesTheFile) {
    FakeFile file;
    std::ostringstream stream;
    readFileToStream(file, stream);
    EXPECT_EQ(stream.str(), std::string("x\0y", 3));
    EXPECT_TRUE(file.closed);
}

}  // namespace
}  // namespace kobr
