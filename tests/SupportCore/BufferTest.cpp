#include <gtest/gtest.h>

#include <functional>

#include "SupportCore/BufferWriter.h"
#include "tests/common/Bytes.h"
#include "tests/common/Failure.h"

namespace kobr {
namespace {

using namespace test;

TEST(Buffer, TakesStorageOnlyOnce) {
    Buffer buffer;
    buffer.Alloc(0);
    EXPECT_EQ(failureOf<AssertException>([&] { buffer.Alloc(4); }),
              "Alloc may be called only on not initialized Buffer");
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(bytesOf(Buffer(3)), hex("000000"));
}

TEST(Buffer, ACopyHasItsOwnBytes) {
    Buffer original(hex("010203"));
    Buffer copy(8);
    copy = original;
    original.zero();
    EXPECT_EQ(bytesOf(copy), hex("010203"));
    EXPECT_EQ(bytesOf(original), hex("000000"));

    const Buffer empty;
    copy = empty;
    EXPECT_FALSE(copy.hasStorage());
    EXPECT_EQ(copy.size(), 0u);
}

TEST(BufferReader, ReadsLittleEndianRecordsAtAnyAlignment) {
    const Bytes bytes = hex("ff 78563412 aabb cc");
    BufferReader reader(bytes);
    reader.skip(1);
    EXPECT_EQ(reader.peekCast<uint16_t>(4), 0xbbaa);
    EXPECT_EQ(bytesOf(reader.peek(2, 5)), hex("bbcc"));
    EXPECT_EQ(reader.cast<uint32_t>(), 0x12345678u);
    EXPECT_EQ(bytesOf(reader.read(2)), hex("aabb"));
    EXPECT_EQ(bytesOf(reader.readRest()), hex("cc"));
    EXPECT_TRUE(reader.read(0).empty());
}

TEST(BufferReader, RefusesToPassTheEndAndStaysWhereItWas) {
    const struct {
        std::function<void(BufferReader&)> action;
        std::string text;
    } cases[] = {
        {[](auto& r) { r.read(4); }, "Unable to read - not enough data in the buffer"},
        {[](auto& r) { r.skip(4); }, "Unable to skip - buffer too small"},
        {[](auto& r) { r.peek(2, 2); }, "Unable to peek - not enough data in the buffer"},
        {[](auto& r) { r.peek(2, SIZE_MAX); }, "Unable to peek - not enough data in the buffer"},
        {[](auto& r) { r.peek(SIZE_MAX, 2); }, "Unable to peek - not enough data in the buffer"},
        {[](BufferReader& r) { r.cast<uint32_t>(); }, "Unable to cast - not enough data in the buffer"},
        {[](BufferReader& r) { r.peekCast<uint16_t>(2); }, "Unable to cast - not enough data"},
    };
    const Buffer buffer(16);
    for (const auto& c : cases) {
        BufferReader reader(buffer, 10);
        reader.skip(7);
        EXPECT_EQ(failureOf<BufferReaderException>([&] { c.action(reader); }),
                  "KOBR\\SupportCore\\Buffer:29:" + c.text);
        EXPECT_EQ(reader.position(), 7u) << c.text;
    }
    EXPECT_EQ(failureOf<BufferReaderException>([&] { BufferReader(buffer, 20); }),
              "KOBR\\SupportCore\\Buffer:29:Size 20 is bigger than buffer size 16");
}

TEST(BufferWriter, FillsItsBlockInOrder) {
    Bytes block(12, 0xEE);
    const Bytes source = hex("0a0b0c");
    BufferReader reader(source);
    reader.skip(1);

    BufferWriter writer(block);
    writer.write(uint8_t{1}).write(uint16_t{0x0302}).write(reader).skip(1);
    EXPECT_EQ(writer.write(source.data(), 1), &block[6]);
    writer.reserve(1)[0] = 7;
    writer.reserve<uint32_t>()[3] = 9;
    writer.write(reader);

    EXPECT_EQ(bytesOf(writer.written()), hex("01 0203 0b0c ee 0a 07 eeeeee09"));
    EXPECT_EQ(reader.remaining(), 0u);
}

TEST(BufferWriter, RefusesToPassTheEndAndChangesNothing) {
    const Bytes four = hex("01020304");
    BufferReader source(four);
    const struct {
        std::function<void(BufferWriter&)> action;
        std::string text;
    } cases[] = {
        {[&](auto& w) { w.write(source); }, "Unable to write - not enough data"},
        {[&](auto& w) { w.write(uint32_t{1}); }, "Unable to write - not enough data"},
        {[&](auto& w) { w.write(four.data(), 4); }, "Unable to write data (space required:4, space available:3)"},
        {[&](auto& w) { w.reserve(4); }, "Unable to reserve data (space required:4, space available:3)"},
        {[&](BufferWriter& w) { w.reserve<uint32_t>(); }, "Unable to reserve space (required:4, available:3)"},
        {[&](auto& w) { w.skip(4); }, "Unable to skip - buffer too small"},
    };
    for (const auto& c : cases) {
        Bytes block(5);
        BufferWriter writer(block);
        writer.skip(2);
        EXPECT_EQ(failureOf<BufferWriterException>([&] { c.action(writer); }),
                  "KOBR\\SupportCore\\Buffer:32:" + c.text);
        EXPECT_EQ(writer.position(), 2u) << c.text;
        EXPECT_EQ(block, zeros(5)) << c.text;
    }
    EXPECT_EQ(source.position(), 0u);
}

}  // namespace
}  // namespace kobr
