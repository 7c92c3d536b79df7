#include "firmware/provisioning/GrumRequests.h"

#include "SupportCore/LogItem.h"
#include "firmware/provisioning/GrumRecords.h"

namespace kobr {
namespace {

CommandBuilder beginRequest(const SigmaVersion& version, SessionFunction function, size_t length) {
    CommandBuilder request(CommandVersion::Vex, VexCommand::SessionManager, sizeof(SESSMGR_HEADER) + length);
    request.body().write(SESSMGR_HEADER{version.apiVersion, function, 0, static_cast<uint32_t>(length)});
    return request;
}

// Shorter content leaves the rest of the field zero.
void fillField(BufferWriter& body, size_t fieldSize, ByteView content) {
    BufferWriter(body.reserve(fieldSize)).write(content);
}

}  // namespace

CommandBuilder buildStatusRequest(const SigmaVersion& version) {
    return beginRequest(version, SessionFunction::QueryStatus, 0);
}

CommandBuilder buildProvisionRequest(const SigmaVersion& version, const GroupMaterial& material) {
    const ByteView x509 = material.x509Certificate;
    // Only the certificate is padded. Its record begins wherever the fields end, in GRUM 2.0 at an odd offset.
    const size_t paddedSize = (x509.size() + 3) / 4 * 4;
    const size_t recordSize = version.carriesX509Certificate ? sizeof(VEX_VLR_HEADER_T) + paddedSize : 0;
    const size_t legacySize = version.carriesLegacyCertificate ? sizeof(LegacyCertificate) : 0;
    const bool onlyX509 = !version.carriesLegacyCertificate;

    LogItem() << "GRUM_GROUP PARAMS: " << BytesToHexString(material.params);
    if (onlyX509) {
        LogItem() << "x509 size with padding:" << paddedSize;
    } else {
        LogItem() << "GRUM_GROUP_LEGACY: " << BytesToHexString(material.legacyCertificate);
    }

    CommandBuilder request =
        beginRequest(version, SessionFunction::Provision, version.paramsSize + legacySize + recordSize);
    BufferWriter& body = request.body();
    fillField(body, version.paramsSize, material.params);
    fillField(body, legacySize, material.legacyCertificate);
    if (version.carriesX509Certificate) {
        LogItem() << "Filling in X509 VlrHeader";
        body.write(VEX_VLR_HEADER_T{VlrId::X509Certificate, static_cast<uint8_t>(paddedSize - x509.size()),
                                    static_cast<uint16_t>(recordSize)});
        if (onlyX509) LogItem() << "Writing x509 certificate to struct. Size: " << x509.size();
        body.write(x509);
    }
    return request;
}

}  // namespace kobr
