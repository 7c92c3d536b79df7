#pragma once

#include <string_view>

#include "Support/ConfigMemory.h"
#include "SupportCore/Singleton.h"
#include "firmware/CertificateReaderImpl.h"
#include "firmware/provisioning/Provisioning.h"
#include "simulator/firmware/Firmware.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ScriptedCaller.h"
#include "tests/common/SleepRecorder.h"
#include "tests/common/TemporaryFolder.h"

namespace test {

// One platform of each kind of provisioning.
inline constexpr const char* qx8Sigma10 = "HOZ";
inline constexpr const char* qx8Sigma11 = "KIV";
inline constexpr const char* qx9 = "ZEF";
inline constexpr const char* qx10 = "JOM";
inline constexpr const char* qx11 = "NEH";
inline constexpr const char* qx12 = "FAZ";

using Sleeps = std::vector<uint32_t>;

inline Bytes statusReply(uint32_t stateWord, uint32_t groupId = sim::defaultGroupId) {
    return join({zeros(32), le32(stateWord), le32(groupId)});
}

// A simulated platform with its group files in place. Whatever is put into `caller.replies` answers before it does.
struct Rig {
    explicit Rig(std::string_view platformName) : firmware(platformName) {
        for (const auto& [name, bytes] : sim::groupFiles()) folder.write(name, bytes);
        config.setString("GRUMGroupParamsFilePath", folder.path("grum_paramcert.dat"));
        config.setString("GRUM2GroupParamsFilePath", folder.path("grum2_paramcert.dat"));
        config.setString("GRUMGroupLegacyFilePath", folder.path("GRUMGroupCertLegacy.cer"));
        config.setString("GRUMGroupX509FilePath", folder.path("GRUMGroupCertX509.cer"));
        caller.otherwise = [this](kobr::DruvClientType client, const Bytes& request) {
            return firmware.handle(static_cast<sim::Client>(client), 0, request);
        };
    }

    uint32_t provision() {
        switch (firmware.platform().generation) {
            case sim::Generation::Qx8:
                return provisionGrum(kobr::ProvisioningRules::QX8, caller, identity);
            case sim::Generation::Qx11:
                return provisionGrum(kobr::ProvisioningRules::QX11, caller, identity);
            case sim::Generation::Qx12:
                return provisionGrumCertificates(this, caller, identity);
            default:
                return provisionGrum(kobr::ProvisioningRules::QX9, caller, identity);
        }
    }

    // The result as a number, or the name of the reason with which provisioning failed.
    std::string outcome() {
        uint32_t result = 0;
        const auto reason = reasonOf([&] { result = provision(); });
        if (!reason) return std::to_string(result);
        const std::string text = toText(*reason);
        const size_t start = text.find("::") + 2;
        return text.substr(start, text.size() - start - 1);
    }

    sim::Firmware firmware;
    kobr::GrumIdentity identity{static_cast<PlatformType>(firmware.platform().code),
                                std::make_unique<kobr::CertificateReaderImpl>()};
    TemporaryFolder folder;
    ConfigMemory config;
    Singleton<IConfig> publishedConfig{&config};
    ScriptedCaller caller;
    SleepRecorder sleeps;
    LogCapture log;
};

}  // namespace test
