#include "firmware/CertificateReaderImpl.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/x509.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "Support/File.h"
#include "SupportCore/BufferReader.h"
#include "SupportCore/Handle.h"
#include "SupportCore/LogItem.h"
#include "firmware/provisioning/GrumRecords.h"

namespace kobr {
namespace {

constexpr const char* className = "kobr::CertificateReaderImpl";

// Decodes the certificates of a file one after the other, and leaves libcrypto's error queue as it found it: the
// thread belongs to the host.
class X509Walk {
public:
    explicit X509Walk(ByteView file) : reader_(file) { ERR_set_mark(); }
    X509Walk(const X509Walk&) = delete;
    X509Walk& operator=(const X509Walk&) = delete;
    ~X509Walk() {
        certificate_.reset();
        ERR_pop_to_mark();
        // A static libcrypto never learns that a thread has ended, and would keep its empty queue for ever.
        if (ERR_peek_error() == 0) OPENSSL_thread_stop();
    }

    // False at the end of the file, and at bytes that are no certificate.
    bool next() {
        const ByteView rest = reader_.peek(std::min<size_t>(reader_.remaining(), std::numeric_limits<long>::max()));
        if (rest.empty()) return false;

        const uint8_t* end = rest.data();
        certificate_.reset(d2i_X509(nullptr, &end, static_cast<long>(rest.size())));
        if (!certificate_) return false;
        bytes_ = reader_.read(static_cast<size_t>(end - rest.data()));
        return true;
    }

    // An issuer may have written the 32 bits of a group as a signed or as an unsigned number.
    bool belongsTo(uint32_t groupId) const {
        int64_t serial = 0;
        if (!ASN1_INTEGER_get_int64(&serial, X509_get_serialNumber(certificate_.get()))) return false;
        return serial == groupId || serial == static_cast<int32_t>(groupId);
    }

    ByteView bytes() const { return bytes_; }

private:
    BufferReader reader_;
    Owned<X509*, X509_free> certificate_;
    ByteView bytes_;
};

Buffer readWholeFile(const string_t& path) {
    File file(path);
    Buffer content;
    readFileToBuffer(file, content);
    return content;
}

std::optional<Buffer> readDerFile(const string_t& path) {
    if (File(path).exists()) return readWholeFile(path);
    LogItem().error() << "ReadCertFromDerFile: Cannot find file: " << path << ".";
    return std::nullopt;
}

bool handOut(ByteView certificate, Buffer& out) {
    if (certificate.empty()) return false;
    out = Buffer(certificate);
    return true;
}

}  // namespace

ByteView findLegacyCertificate(ByteView file, uint32_t groupId) {
    for (BufferReader reader(file); reader.remaining() > 0;) {
        BufferReader record = reader;
        if (reader.cast<LegacyCertificate>().groupId() == groupId) return record.read(sizeof(LegacyCertificate));
    }
    return {};
}

ByteView findX509Certificate(ByteView file, uint32_t groupId) {
    for (X509Walk walk(file); walk.next();) {
        if (walk.belongsTo(groupId)) return walk.bytes();
    }
    return {};
}

bool CertificateReaderImpl::readLegacyCertificate(const string_t& path, uint32_t groupId, Buffer& out) {
    LogItem(className, "readLegacyCertificate") << "Trying to read file." << path;
    const Buffer file = readWholeFile(path);
    return handOut(findLegacyCertificate(file, groupId), out);
}

bool CertificateReaderImpl::readX509Certificate(const string_t& path, uint32_t groupId, Buffer& out) {
    const std::optional<Buffer> file = readDerFile(path);
    if (!file) return false;

    const ByteView certificate = findX509Certificate(*file, groupId);
    LogItem line;
    line.info() << "ReadCertFromDerFile: Certificate with serial number ";
    // Only the line of a find shows the group as unsigned.
    if (certificate.empty()) {
        line << static_cast<int32_t>(groupId) << " was not found in ";
    } else {
        line << groupId << " was found in ";
    }
    line << path << ".";
    return handOut(certificate, out);
}

uint32_t CertificateReaderImpl::getNumberOfLegacyCertificates(const string_t& path) {
    constexpr const char* function = "getNumberOfLegacyCertificates";
    LogItem(className, function) << "Trying to read file: " << path;
    const Buffer file = readWholeFile(path);

    uint32_t count = 0;
    for (BufferReader reader(file); reader.remaining() > 0; ++count) {
        const auto record = reader.cast<LegacyCertificate>();
        LogItem(className, function) << "Discovered gid: " << record.BigEndianGID;
    }
    return count;
}

uint32_t CertificateReaderImpl::getNumberOfX509Certificates(const string_t& path) {
    const std::optional<Buffer> file = readDerFile(path);
    if (!file) return 0;

    uint32_t count = 0;
    for (X509Walk walk(*file); walk.next();) ++count;
    return count;
}

}  // namespace kobr
