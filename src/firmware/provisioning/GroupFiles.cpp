#include "firmware/provisioning/GroupFiles.h"

#include "Support/File.h"
#include "Support/IConfig.h"
#include "Support/IModuleInfo.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/Singleton.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

constexpr GroupFile legacyFile{"GRUMGroupLegacyFilePath", "GRUMGroupCertLegacy.cer"};
constexpr GroupFile x509File{"GRUMGroupX509FilePath", "GRUMGroupCertX509.cer"};

// The length of the certificate's record has 16 bits, and counts its header of 4 bytes and its padding too.
constexpr size_t maxX509Size = 65528;

string_t configuredPath(const GroupFile& file) {
    return utf8ToWide(getConfigString(file.key, file.defaultName));
}

[[noreturn]] void failToRead(const char* material, uint32_t groupId, const string_t& path) {
    LogItem().error() << "Error while reading " << material << " for group: <" << groupId << "> from file: " << path;
    throw QxiException(QxiException::GRUM_PARAM_READ_FAILED);
}

void readGrumParamsFile(const GroupFile& paramsFile, uint32_t groupId, Buffer& out) {
    string_t path = configuredPath(paramsFile);
    try {
        if (Singleton<IModuleInfo>::isSet()) {
            path = Singleton<IModuleInfo>::getInstance()->GetAbsolutePath(path);
            LogItem() << "Absoulte path to grum group params file: " << path;
        }
        File file(path);
        readFileToBuffer(file, out);
    } catch (...) {
        failToRead("grum params", groupId, path);
    }
}

void readGrumLegacyCertificate(uint32_t groupId, ICertificateReader& reader, Buffer& out) {
    const string_t path = configuredPath(legacyFile);
    if (!reader.readLegacyCertificate(path, groupId, out)) failToRead("legacy certificate", groupId, path);
}

void readGrumX509Certificate(uint32_t groupId, ICertificateReader& reader, Buffer& out) {
    const string_t path = configuredPath(x509File);
    if (!reader.readX509Certificate(path, groupId, out) || out.size() > maxX509Size) {
        failToRead("X509 certificate", groupId, path);
    }
}

}  // namespace

GroupMaterial readGrumGroupFiles(const SigmaVersion& version, uint32_t groupId, ICertificateReader& reader) {
    GroupMaterial material;
    readGrumParamsFile(version.paramsFile, groupId, material.params);
    if (version.carriesLegacyCertificate) readGrumLegacyCertificate(groupId, reader, material.legacyCertificate);
    if (version.carriesX509Certificate) readGrumX509Certificate(groupId, reader, material.x509Certificate);
    return material;
}

}  // namespace kobr
