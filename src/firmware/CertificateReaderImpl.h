#pragma once

#include "firmware/ICertificateReader.h"

namespace kobr {

// Reads the certificate files themselves, anew on each call.
class CertificateReaderImpl : public ICertificateReader {
public:
    bool readLegacyCertificate(const string_t& path, uint32_t groupId, Buffer& out) override;
    bool readX509Certificate(const string_t& path, uint32_t groupId, Buffer& out) override;
    uint32_t getNumberOfLegacyCertificates(const string_t& path) override;
    uint32_t getNumberOfX509Certificates(const string_t& path) override;
};

// The two searches, over the bytes of a file. Each gives the first certificate of the group, as a part of `file`, or
// an empty view.

// Throws BufferReaderException when it reaches a record that is cut short.
ByteView findLegacyCertificate(ByteView file, uint32_t groupId);

// Bytes that are no certificate end the search as the end of the file does.
ByteView findX509Certificate(ByteView file, uint32_t groupId);

}  // namespace kobr
