#include "firmware/provisioning/GrumRequests.h"

#include <gtest/gtest.h>

#include "tests/common/Bytes.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"

namespace kobr {
namespace {

using namespace test;

Bytes requestOf(const SigmaVersion& version, const Bytes& params, const Bytes& legacy, const Bytes& x509) {
    return bytesOf(buildProvisionRequest(version, {Buffer(params), Buffer(legacy), Buffer(x509)}).bytes());
}

TEST(ProvisionRequest, Sigma10EndsWithTheLegacyCertificate) {
    EXPECT_EQ(requestOf(sigma10, counting(876), counting(392, 50), {}),
              join({hex("0003 0000 00000014 04050000 0000 0000  05000100 01000000 00000000 f4040000"), counting(876),
                    counting(392, 50)}));
}

TEST(ProvisionRequest, Sigma11PadsTheParametersAndTheCertificate) {
    EXPECT_EQ(requestOf(sigma11, counting(500), counting(392, 50), counting(1001, 90)),
              join({hex("0003 0000 00000014 f4080000 0000 0000  00000300 01000000 00000000 e4080000"), counting(500),
                    zeros(376), counting(392, 50), hex("1e 03 f003"), counting(1001, 90), zeros(3)}));
    EXPECT_EQ(requestOf(sigma11, {}, counting(392, 50), counting(1000, 90)),
              join({hex("0003 0000 00000014 f0080000 0000 0000  00000300 01000000 00000000 e0080000"), zeros(876),
                    counting(392, 50), hex("1e 00 ec03"), counting(1000, 90)}));
}

TEST(ProvisionRequest, Sigma20HasItsCertificateAtAnOddOffset) {
    EXPECT_EQ(requestOf(sigma20, counting(461), {}, counting(1001, 90)),
              join({hex("0003 0000 00000014 cd050000 0000 0000  00000400 01000000 00000000 bd050000"), counting(461),
                    hex("1e 03 f003"), counting(1001, 90), zeros(3)}));
}

TEST(ProvisionRequest, NoMaterialRunsIntoTheNextField) {
    const std::string tooLong = "KOBR\\SupportCore\\Buffer:32:Unable to write - not enough data";
    EXPECT_EQ(failureOf<BufferWriterException>([] { requestOf(sigma10, zeros(877), zeros(392), {}); }), tooLong);
    EXPECT_EQ(failureOf<BufferWriterException>([] { requestOf(sigma11, {}, zeros(393), zeros(8)); }), tooLong);
    EXPECT_EQ(failureOf<BufferWriterException>([] { requestOf(sigma20, zeros(462), {}, zeros(8)); }), tooLong);
}

TEST(ProvisionRequest, EachVersionLogsWhatItCarries) {
    LogCapture log;
    requestOf(sigma10, {}, hex("0b"), {});
    requestOf(sigma11, hex("0af1"), hex("0c"), zeros(5));
    requestOf(sigma20, hex("0af2"), {}, zeros(5));
    EXPECT_EQ(log.text(),
              "[DBG] GRUM_GROUP PARAMS: \n"
              "[DBG] GRUM_GROUP_LEGACY: 0B\n"

              "[DBG] GRUM_GROUP PARAMS: 0AF1\n"
              "[DBG] GRUM_GROUP_LEGACY: 0C\n"
              "[DBG] Filling in X509 VlrHeader\n"

              "[DBG] GRUM_GROUP PARAMS: 0AF2\n"
              "[DBG] x509 size with padding:8\n"
              "[DBG] Filling in X509 VlrHeader\n"
              "[DBG] Writing x509 certificate to struct. Size: 5\n");
}

}  // namespace
}  // namespace kobr
