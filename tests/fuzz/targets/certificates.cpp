// The group files, from the disk into the provisioning request. An input is a group ID, the number of a Sigma version,
// and a transcript of the three files.
#include <openssl/err.h>

#include <algorithm>

#include "Support/ConfigMemory.h"
#include "SupportCore/BufferReader.h"
#include "SupportCore/Singleton.h"
#include "firmware/CertificateReaderImpl.h"
#include "firmware/provisioning/GrumRequests.h"
#include "simulator/firmware/GroupFiles.h"
#include "tests/common/TemporaryFolder.h"
#include "tests/fuzz/Transcript.h"

namespace fuzz {
namespace {

constexpr kobr::SigmaVersion versions[] = {kobr::sigma10, kobr::sigma11, kobr::sigma20};

bool isPartOf(ByteView file, ByteView part) {
    return part.empty() || std::search(file.begin(), file.end(), part.begin(), part.end()) != file.end();
}

}  // namespace

bool run(ByteView input) {
    kobr::BufferReader reader(input);
    const auto groupId = reader.cast<uint32_t>();
    const kobr::SigmaVersion& version = versions[reader.cast<uint8_t>() % std::size(versions)];
    Transcript files(reader.readRest());

    static const test::TemporaryFolder folder;
    ConfigMemory config;
    const Singleton<IConfig> published(&config);
    const auto writeFile = [&](const char* key) {
        const Bytes content = files.next().value_or(Bytes());
        config.setString(key, folder.write(key, content));
        return content;
    };
    writeFile(version.paramsFile.key);
    const Bytes legacy = writeFile("GRUMGroupLegacyFilePath");
    const Bytes x509 = writeFile("GRUMGroupX509FilePath");

    kobr::CertificateReaderImpl certificates;
    const uint32_t count = certificates.getNumberOfX509Certificates(utf8ToWide(folder.path("GRUMGroupX509FilePath")));
    require(ERR_peek_error() == 0, "the host's thread is left without errors of libcrypto");

    const kobr::GroupMaterial material = kobr::readGrumGroupFiles(version, groupId, certificates);
    require(count > 0 || material.x509Certificate.size() == 0, "a certificate that is found is also counted");
    require(isPartOf(legacy, material.legacyCertificate) && isPartOf(x509, material.x509Certificate),
            "a certificate is handed on as it stands in its file");
    kobr::buildProvisionRequest(version, material);

    const size_t records =
        certificates.getNumberOfLegacyCertificates(utf8ToWide(folder.path("GRUMGroupLegacyFilePath")));
    require(records * 392 == legacy.size(), "the legacy records fill their file");
    return true;
}

std::vector<Seed> seeds() {
    const auto files = sim::groupFiles();
    std::vector<Seed> all;
    for (uint8_t number = 0; number < std::size(versions); ++number) {
        for (const uint32_t groupId : {sim::defaultGroupId, sim::defaultGroup2Id}) {
            Bytes input = test::join({test::le32(groupId), {number}});
            for (const char* name :
                 {versions[number].paramsFile.defaultName, "GRUMGroupCertLegacy.cer", "GRUMGroupCertX509.cer"}) {
                Transcript::append(input, files.at(name));
            }
            all.push_back({std::to_string(number) + "-" + std::to_string(groupId), input});
        }
    }
    return all;
}

}  // namespace fuzz
