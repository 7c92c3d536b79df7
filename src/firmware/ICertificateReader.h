#pragma once

#include <cstdint>

#include "SupportCore/Buffer.h"
#include "SupportCore/Text.h"

namespace kobr {

// Finds a group's certificate in a file that holds those of many groups. `out` arrives without storage, and is written
// only when the result is true.
class ICertificateReader {
public:
    // The file is a row of 392-byte records. Throws when it is missing, or ends inside a record before the match.
    virtual bool readLegacyCertificate(const string_t& path, uint32_t groupId, Buffer& out) = 0;

    // The file is a row of DER certificates, each with its group as its serial number. A missing file gives false.
    virtual bool readX509Certificate(const string_t& path, uint32_t groupId, Buffer& out) = 0;

    virtual uint32_t getNumberOfLegacyCertificates(const string_t& path) = 0;
    virtual uint32_t getNumberOfX509Certificates(const string_t& path) = 0;

    virtual ~ICertificateReader() = default;
};

}  // namespace kobr
