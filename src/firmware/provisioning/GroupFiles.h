#pragma once

#include <cstdint>

#include "SupportCore/Buffer.h"
#include "firmware/ICertificateReader.h"
#include "firmware/provisioning/SigmaVersion.h"

namespace kobr {

// What the firmware is told about its group. A certificate that the Sigma version does not carry stays empty.
struct GroupMaterial {
    Buffer params;
    Buffer legacyCertificate;
    Buffer x509Certificate;
};

// Reads the files that the published configuration names. Throws GRUM_PARAM_READ_FAILED when the parameters cannot be
// read or the group has no certificate that fits the message. An exception of `reader` passes as it is.
GroupMaterial readGrumGroupFiles(const SigmaVersion& version, uint32_t groupId, ICertificateReader& reader);

}  // namespace kobr
