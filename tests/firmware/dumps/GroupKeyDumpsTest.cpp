#include <gmock/gmock.h>

#include "firmware/dumps/Qx8Dumps.h"
#include "firmware/dumps/Qx9Dumps.h"
#include "tests/firmware/dumps/Samples.h"

namespace kobr {
namespace {

using namespace test;
using namespace test::samples;
using testing::EndsWith;
using Request = SEND_VEX_QX_EXCHANGE_GRUM_REQUEST;
using Reply = RECEIVE_VEX_QX_EXCHANGE_GRUM_REQUEST;

const Bytes s2 = join({counting(192, 0), hex("feffffff"), counting(32, 0xC0), hex("e1e2e3e4e5e6")});
const Bytes m21 = request(join({hex("05eeee00"), s2}));
const std::string s2HeaderText = "  VlrHeader.ID:      0x05\n  VlrHeader.Length:  238\n";

// The lines of the fields before the data, and how many bytes of the record each one needs.
const struct {
    std::string label, value;
    size_t end;
} fields[] = {
    {"  SigGaGb:                ", "3C3D3E3F", 64},
    {"  S2Icv:                  ", "5C5D5E5F", 96},
    {"  Gb:                     ", "9C9D9E9F", 160},
    {"  Basename:               ", "BCBDBEBF", 192},
    {"  OcspReq type:           ", "-2", 196},
    {"  OcspReq nonce:          ", "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECFD0D1D2D3D4D5D6D7D8D9DADBDCDDDEDF", 228},
};

std::string s2Text(size_t held, const std::string& data) {
    std::string text = "-SIGMA_S2_MESSAGE:\n";
    for (const auto& field : fields) text += field.label + (held >= field.end ? field.value : "") + "\n";
    return text + "  Data:                   " + data + "\n";
}

TEST(GroupKeyDumps, ShowBothMessages) {
    const std::string requestText = vexCommandText + messageHeaderText + s2HeaderText + s2Text(234, "E3E4E5E6");
    EXPECT_EQ(qx8::toString(Request{m21}), "SEND_VEX_QX_EXCHANGE_GRUM_REQUEST\n" + requestText);
    EXPECT_EQ(qx9::toString(Request{m21}), "\nVEX_SEND_EXCHANGE_GRUM_REQUEST\n" + requestText);
    EXPECT_EQ(qx9::toString(SIGMA_S2_MESSAGE{s2, 233}), s2Text(234, "E2E3E4E5"));

    const Bytes m22 = reply(23, join({encrypted, zeros(8)}));
    const std::string replyText = vexReplyText + " byStatus: 0x00000017\n" + messageHeaderText + encryptedText;
    EXPECT_EQ(qx8::toString(Reply{m22}), "RECEIVE_VEX_QX_EXCHANGE_GRUM_REQUEST\n" + replyText);
    EXPECT_EQ(qx9::toString(Reply{m22}), "\nVEX_RECEIVE_EXCHANGE_GRUM_RSP\n" + replyText);
}

TEST(GroupKeyDumps, ShowOfACutRequestOnlyWhatItHolds) {
    const char* const data[] = {"", "XXXXXXE1", "XXXXE1E2", "XXE1E2E3", "E1E2E3E4", "E2E3E4E5"};
    for (size_t size = 0; size < m21.size(); ++size) {
        std::string text = "SEND_VEX_QX_EXCHANGE_GRUM_REQUEST\n";
        if (size >= 16) text += vexCommandText;
        if (size >= 88) text += messageHeaderText;
        if (size >= 92) text += s2HeaderText + s2Text(size - 92, data[size > 320 ? size - 320 : 0]);
        EXPECT_EQ(qx8::toString(Request{Bytes(m21.begin(), m21.begin() + size)}), text) << size;
    }
}

TEST(GroupKeyDumps, ShowOfACutReplyOnlyWhatItHolds) {
    const char* const data[] = {"", "XXXXXXD1", "XXXXD1D2", "XXD1D2D3", "D1D2D3D4", "D2D3D4D5"};
    const Bytes m22 = reply(0, encrypted);
    for (size_t size = 0; size < m22.size(); ++size) {
        std::string end = size < 88 ? "\nVEX_RECEIVE_EXCHANGE_GRUM_RSP\n" : messageHeaderText;
        if (size >= 96) end = "  Algorithm: 0xc\n  EncryptedData: " + std::string(data[size - 96]) + "\n";
        EXPECT_THAT(qx9::toString(Reply{Bytes(m22.begin(), m22.begin() + size)}), EndsWith(end)) << size;
    }
}

TEST(GroupKeyDumps, TakeNoLengthOnTrust) {
    const struct {
        uint16_t length;
        std::string s2Data, encryptedData;
    } cases[] = {{0, "", ""}, {3, "", ""}, {8, "", ""}, {232, "", "D3D4D5D6"}, {0xFFFF, "E3E4E5E6", "D3D4D5D6"}};
    for (const auto& c : cases) {
        EXPECT_THAT(qx9::toString(Request{with(m21, 90, le16(c.length))}), EndsWith(s2Text(234, c.s2Data)));
        EXPECT_THAT(qx8::toString(Reply{with(reply(0, encrypted), 90, le16(c.length))}),
                    EndsWith("  EncryptedData: " + c.encryptedData + "\n"));
    }
}

}  // namespace
}  // namespace kobr
