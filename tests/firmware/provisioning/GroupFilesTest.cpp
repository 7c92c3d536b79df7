#include "firmware/provisioning/GroupFiles.h"

#include <gmock/gmock.h>

#include "Support/IModuleInfo.h"
#include "firmware/provisioning/SessionManager.h"
#include "tests/common/Failure.h"
#include "tests/firmware/provisioning/Rig.h"

namespace kobr {
namespace {

using namespace test;
using testing::ElementsAre;

// Finds every certificate, and notes where it was told to look.
struct NotingReader : CertificateReaderImpl {
    bool readLegacyCertificate(const string_t& path, uint32_t, Buffer&) override { return note(path); }
    bool readX509Certificate(const string_t& path, uint32_t, Buffer&) override { return note(path); }

    bool note(const string_t& path) {
        paths.push_back(wideToUtf8(path));
        return true;
    }

    std::vector<std::string> paths;
};

struct ModuleInFolder : IModuleInfo {
    string_t GetAbsolutePath(const string_t& relative) override {
        if (!resolves) throw AssertException("no directory");
        return utf8ToWide(folder.path(wideToUtf8(relative)));
    }
    bool InitializeModuleInfo() override { return true; }

    TemporaryFolder folder;
    bool resolves = true;
};

struct GroupFiles : testing::Test {
    ConfigMemory config;
    Singleton<IConfig> publishedConfig{&config};
    ModuleInFolder module;
    Singleton<IModuleInfo> publishedModule{&module};
    NotingReader reader;
    LogCapture log;
};

TEST_F(GroupFiles, OnlyTheParametersAreLookedForBesideTheModule) {
    const std::string path = module.folder.write("grum_paramcert.dat", hex("0101"));
    module.folder.write("grum2_paramcert.dat", hex("0202"));

    EXPECT_EQ(bytesOf(readGrumGroupFiles(sigma11, 7, reader).params), hex("0101"));
    EXPECT_THAT(log.lines, ElementsAre("[DBG] Absoulte path to grum group params file: " + path));
    EXPECT_THAT(std::exchange(reader.paths, {}), ElementsAre("GRUMGroupCertLegacy.cer", "GRUMGroupCertX509.cer"));

    EXPECT_EQ(bytesOf(readGrumGroupFiles(sigma10, 7, reader).params), hex("0101"));
    EXPECT_THAT(std::exchange(reader.paths, {}), ElementsAre("GRUMGroupCertLegacy.cer"));

    EXPECT_EQ(bytesOf(readGrumGroupFiles(sigma20, 7, reader).params), hex("0202"));
    EXPECT_THAT(reader.paths, ElementsAre("GRUMGroupCertX509.cer"));
}

TEST_F(GroupFiles, UnreadableParametersAreNamedAsFarAsTheyWereResolved) {
    config.setString("GRUMGroupParamsFilePath", "absent.dat");
    const std::string line = "[ERR] Error while reading grum params for group: <7> from file: ";

    EXPECT_EQ(reasonOf([&] { readGrumGroupFiles(sigma11, 7, reader); }), QxiException::GRUM_PARAM_READ_FAILED);
    EXPECT_EQ(log.lines.back(), line + module.folder.path("absent.dat"));

    module.resolves = false;
    EXPECT_EQ(reasonOf([&] { readGrumGroupFiles(sigma11, 7, reader); }), QxiException::GRUM_PARAM_READ_FAILED);
    EXPECT_EQ(log.lines.back(), line + "absent.dat");
    EXPECT_THAT(reader.paths, testing::IsEmpty());
}

TEST(GroupMaterial, WithoutACertificateOfTheGroupNothingIsSent) {
    const std::pair<std::string, std::string> cases[] = {{"GRUMGroupCertLegacy.cer", "legacy"},
                                                         {"GRUMGroupCertX509.cer", "X509"}};
    for (const auto& [file, kind] : cases) {
        Rig rig(qx11);
        rig.firmware.grum1.needsPublicKey = true;
        const std::string path = rig.folder.write(file, sim::groupFiles({}).at(file));

        EXPECT_EQ(rig.outcome(), "GRUM_PARAM_READ_FAILED");
        EXPECT_EQ(rig.log.lines.back(),
                  "[ERR] Error while reading " + kind + " certificate for group: <439041101> from file: " + path);
        EXPECT_EQ(rig.caller.requests.size(), 1u);
    }
}

TEST(GroupMaterial, AFailureOfTheReaderPassesAsItIs) {
    Rig rig(qx9);
    rig.firmware.grum1.needsPublicKey = true;
    rig.config.setString("GRUMGroupLegacyFilePath", rig.folder.path("absent.cer"));
    EXPECT_EQ(failureOf<AssertException>([&] { rig.provision(); }), "File does not exist");
}

TEST(GroupMaterial, ACertificateMustFitTheLengthOfItsRecord) {
    const auto certificateOfSize = [](size_t size) {
        const Bytes certificate = sim::certificate(9, size - (sim::certificate(9, 1000).size() - 1000));
        EXPECT_EQ(certificate.size(), size);
        return certificate;
    };
    const struct {
        const SigmaVersion& version;
        size_t recordOffset;
    } cases[] = {{sigma11, 1300}, {sigma20, 493}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.name);
        Rig rig(qx12);
        const auto send = [&] {
            SessionManager(rig.caller, c.version, qxi::MessageSet::qx12)
                .sendGrumCertificates(*rig.identity.certificateReader, 9);
        };

        const std::string path = rig.folder.write("GRUMGroupCertX509.cer", certificateOfSize(65529));
        EXPECT_EQ(reasonOf(send), QxiException::GRUM_PARAM_READ_FAILED);
        EXPECT_EQ(rig.log.lines.back(), "[ERR] Error while reading X509 certificate for group: <9> from file: " + path);
        EXPECT_THAT(rig.caller.requests, testing::IsEmpty());

        rig.folder.write("GRUMGroupCertX509.cer", certificateOfSize(65528));
        rig.caller.replies = {zeros(32)};
        send();
        EXPECT_EQ(bytesOf(ByteView(rig.caller.requests.at(0)).subspan(c.recordOffset, 4)), hex("1e 00 fcff"));
    }
}

}  // namespace
}  // namespace kobr
