#include "client/config/FileUtils.h"

#include <iterator>

#include "SupportCore/Exception.h"
#include "client/config/PrivilegeUtils.h"

namespace ovraUtils::FileUtils {
namespace {

// In the order of ovraDirectoryType.
constexpr const char* variableNames[] = {
    "OVRA_LOGDIR_PATH",
    "OVRA_CONFDIR_PATH",
    "OVRA_X509_CERT_PATH",
    "OVRA_GRUM_LEGACY_CERT_PATH",
    "OVRA_CACERT_PATH",
    "OVRA_GRUM1_PARAMCERT_PATH",
    "OVRA_GRUM2_PARAMCERT_PATH",
    "OVRA_PROXY_CONF_PATH",
    "OVRA_GHW_CONF_PATH",
    "OVRA_SOCKET_SVC_CONF_PATH",
    "OVRA_TPM_ONBOARD_SERVICE_CONF_PATH",
    "OVRA_GHW_RECERT_LOG_PATH",
    "OVRA_CLIENT_LOG_PATH",
    "OVRA_PROXY_LOG_PATH",
    "OVRA_TPM_ONBOARD_SERVICE_CONF_LOG",
};

std::string installedDirectory(KnownFolder base, const char* name) {
    return getKnownFolderPath(base) + "\\Quarn\\oVRA Client\\" + name + "\\";
}

}  // namespace

std::string getOvraDirectory(ovraDirectoryType type) {
    if (type != ovraDirectoryType::LogDirectory && type != ovraDirectoryType::ConfigDirectory) {
        throw Exception() << "ovraUtils::FileUtils::getOvraDirectory: directory type not known: "
                          << static_cast<uint32_t>(type);
    }
    if (std::string value; getEnvironmentVariable(getEnvVarName(type), &value)) return value + "\\";
    return type == ovraDirectoryType::LogDirectory ? getUserDataDirectory()
                                                   : installedDirectory(KnownFolder::ProgramData, "conf");
}

std::string getConfigFilePath() {
    if (std::string value; getEnvironmentVariable(getEnvVarName(ovraDirectoryType::ProxyConfig), &value)) return value;
    return getOvraDirectory(ovraDirectoryType::ConfigDirectory) + configFileName;
}

std::string getUserDataDirectory() {
    // A process at low integrity may write nowhere else.
    const bool low = PrivilegeUtils::IsLowIntegrityLevel();
    return installedDirectory(low ? KnownFolder::LocalAppDataLow : KnownFolder::LocalAppData, "log");
}

std::string getEnvVarName(ovraDirectoryType type) {
    const auto index = static_cast<size_t>(type);
    return index < std::size(variableNames) ? variableNames[index] : "";
}

}  // namespace ovraUtils::FileUtils
