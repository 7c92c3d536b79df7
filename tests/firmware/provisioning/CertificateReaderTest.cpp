#include <gmock/gmock.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509v3.h>

#include <memory>

#include "SupportCore/BufferReader.h"
#include "firmware/CertificateReaderImpl.h"
#include "simulator/firmware/GroupFiles.h"
#include "tests/common/Bytes.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TemporaryFolder.h"

namespace kobr {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr const char* cutShort = "KOBR\\SupportCore\\Buffer:29:Unable to cast - not enough data in the buffer";

Bytes legacyRecord(const char* groupId, uint8_t first) {
    return with(counting(392, first), 4, hex(groupId));
}

Bytes withSerial(const char* serial) {
    return sim::certificateWithSerialBytes(hex(serial));
}

template <auto free>
struct Freeing {
    void operator()(auto* object) const { free(object); }
};
using Key = std::unique_ptr<EVP_PKEY, Freeing<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freeing<X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Freeing<X509_EXTENSION_free>>;

// A version 3 certificate with extensions and a real signature, as a group's issuer would make it.
Bytes signedCertificate(int64_t serial, const char* commonName) {
    const Key key(EVP_EC_gen("P-256"));
    const Certificate certificate(X509_new());
    X509* x = certificate.get();
    const auto* name = reinterpret_cast<const unsigned char*>(commonName);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, x, x, nullptr, nullptr, 0);
    const Extension constraints(X509V3_EXT_conf_nid(nullptr, &context, NID_basic_constraints, "critical,CA:FALSE"));
    const Extension usage(X509V3_EXT_conf_nid(nullptr, &context, NID_key_usage, "digitalSignature"));

    const bool made = key && x && X509_set_version(x, 2) && ASN1_INTEGER_set_int64(X509_get_serialNumber(x), serial) &&
                      X509_gmtime_adj(X509_getm_notBefore(x), 0) && X509_gmtime_adj(X509_getm_notAfter(x), 86400) &&
                      X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_ASC, name, -1, -1, 0) &&
                      X509_set_issuer_name(x, X509_get_subject_name(x)) && X509_set_pubkey(x, key.get()) &&
                      constraints && X509_add_ext(x, constraints.get(), -1) && usage &&
                      X509_add_ext(x, usage.get(), -1) && X509_sign(x, key.get(), EVP_sha256()) > 0;
    unsigned char* der = nullptr;
    const int size = made ? i2d_X509(x, &der) : -1;
    if (size <= 0) throw std::runtime_error("libcrypto could not make a certificate");
    Bytes bytes(der, der + size);
    OPENSSL_free(der);
    return bytes;
}

struct CertificateReader : testing::Test {
    void fileHolds(const Bytes& bytes) { folder.write("groups.cer", bytes); }

    // Empty when the group has none.
    Bytes legacyOf(uint32_t groupId) { return found(&ICertificateReader::readLegacyCertificate, groupId); }
    Bytes x509Of(uint32_t groupId) { return found(&ICertificateReader::readX509Certificate, groupId); }

    Bytes found(auto read, uint32_t groupId) {
        Buffer out;
        const bool result = (reader.*read)(widePath, groupId, out);
        EXPECT_EQ(result, out.hasStorage());
        return bytesOf(out);
    }

    CertificateReaderImpl reader;
    TemporaryFolder folder;
    const std::string path = folder.path("groups.cer");
    const string_t widePath = utf8ToWide(path);
    LogCapture log;
};

TEST_F(CertificateReader, TakesTheFirstLegacyRecordWhoseBigEndianGroupMatches) {
    fileHolds(join({legacyRecord("78563412", 1), legacyRecord("12345678", 2), legacyRecord("12345678", 3)}));
    EXPECT_EQ(legacyOf(0x12345678), legacyRecord("12345678", 2));
    EXPECT_THAT(log.lines,
                ElementsAre("[DBG] kobr::CertificateReaderImpl::readLegacyCertificate: Trying to read file." + path));
    EXPECT_EQ(legacyOf(0x12345679), Bytes());
}

TEST_F(CertificateReader, APartialLegacyRecordFailsOnlyWhenItIsReached) {
    fileHolds(join({legacyRecord("00000007", 1), resized(legacyRecord("00000009", 2), 391)}));
    EXPECT_EQ(legacyOf(7), legacyRecord("00000007", 1));
    EXPECT_EQ(failureOf<BufferReaderException>([&] { legacyOf(9); }), cutShort);
    EXPECT_EQ(failureOf<BufferReaderException>([&] { reader.getNumberOfLegacyCertificates(widePath); }), cutShort);
}

TEST_F(CertificateReader, CountsLegacyRecords) {
    fileHolds(join({legacyRecord("07000000", 1), legacyRecord("00000001", 2)}));
    EXPECT_EQ(reader.getNumberOfLegacyCertificates(widePath), 2u);
    const std::string origin = "[DBG] kobr::CertificateReaderImpl::getNumberOfLegacyCertificates: ";
    EXPECT_THAT(log.lines, ElementsAre(origin + "Trying to read file: " + path, origin + "Discovered gid: 7",
                                       origin + "Discovered gid: 16777216"));
}

TEST_F(CertificateReader, ASerialNumberIsAGroupWhenItFits32BitsWithOrWithoutASign) {
    const struct {
        const char* serial;
        uint32_t groupId;
        bool matches;
    } cases[] = {
        {"01 00000007", 7, false},
        {"01 00000000 00000007", 7, false},
        {"07", 7, true},
        {"01 00000000", 0, false},
        {"7fffffffffffffffffffffffffffffffffffffff", 0, false},
        {"00", 0, true},
        {"01 ffffffff", 0xFFFFFFFF, false},
        {"00 ffffffff", 0xFFFFFFFF, true},
        {"ff 7fffffff", 0x7FFFFFFF, false},
        {"7fffffff", 0x7FFFFFFF, true},
        {"80000000", 0x80000000, true},
        {"00 80000001", 0x80000001, true},
        {"fe", 0xFFFFFFFE, true},
    };
    // Those that must not match stand before the one that does.
    Bytes file;
    for (const auto& c : cases) file = join({file, withSerial(c.serial)});
    fileHolds(file);

    for (const auto& c : cases) EXPECT_EQ(x509Of(c.groupId) == withSerial(c.serial), c.matches) << c.serial;
    EXPECT_EQ(reader.getNumberOfX509Certificates(widePath), 13u);
}

TEST_F(CertificateReader, FindsOneAmongCertificatesThatLibcryptoSigned) {
    const Bytes certificates[] = {signedCertificate(7, "first group"), signedCertificate(0x9E8D7C6B, "second group"),
                                  signedCertificate(-5, "third group")};
    fileHolds(join({certificates[0], certificates[1], certificates[2]}));
    EXPECT_EQ(x509Of(0x9E8D7C6B), certificates[1]);
    EXPECT_EQ(x509Of(0xFFFFFFFB), certificates[2]);
    EXPECT_EQ(x509Of(7), certificates[0]);
    EXPECT_EQ(x509Of(8), Bytes());
    EXPECT_EQ(reader.getNumberOfX509Certificates(widePath), 3u);
}

TEST_F(CertificateReader, BytesThatAreNoCertificateEndTheFile) {
    fileHolds(join({withSerial("07"), withSerial("09"), hex("3003 020101"), withSerial("08")}));
    EXPECT_EQ(x509Of(9), withSerial("09"));
    EXPECT_EQ(x509Of(8), Bytes());
    EXPECT_EQ(x509Of(0xFFFFFFFE), Bytes());
    EXPECT_EQ(reader.getNumberOfX509Certificates(widePath), 2u);
    EXPECT_THAT(
        log.lines,
        ElementsAre("[INF] ReadCertFromDerFile: Certificate with serial number 9 was found in " + path + ".",
                    "[INF] ReadCertFromDerFile: Certificate with serial number 8 was not found in " + path + ".",
                    "[INF] ReadCertFromDerFile: Certificate with serial number -2 was not found in " + path + "."));

    const Bytes whole = withSerial("07");
    for (size_t size = 0; size < whole.size(); ++size) {
        const Bytes part(whole.begin(), whole.begin() + size);
        EXPECT_TRUE(findX509Certificate(part, 7).empty()) << size;
    }
}

TEST_F(CertificateReader, LeavesTheErrorQueueOfLibcryptoAsItWas) {
    fileHolds(join({withSerial("01 00000000 00000007"), hex("3003 020101")}));
    ERR_clear_error();
    x509Of(7);
    reader.getNumberOfX509Certificates(widePath);
    EXPECT_EQ(ERR_peek_error(), 0u);

    ERR_raise(ERR_LIB_USER, 77);
    x509Of(7);
    EXPECT_EQ(ERR_GET_REASON(ERR_get_error()), 77);
    EXPECT_EQ(ERR_peek_error(), 0u);
}

TEST_F(CertificateReader, OnlyAMissingLegacyFileThrows) {
    EXPECT_EQ(x509Of(7), Bytes());
    EXPECT_EQ(reader.getNumberOfX509Certificates(widePath), 0u);
    EXPECT_EQ(log.lines, std::vector(2, "[ERR] ReadCertFromDerFile: Cannot find file: " + path + "."));
    EXPECT_EQ(failureOf<AssertException>([&] { legacyOf(7); }), "File does not exist");

    fileHolds({});
    EXPECT_EQ(legacyOf(7), Bytes());
    EXPECT_EQ(x509Of(7), Bytes());
}

}  // namespace
}  // namespace kobr
