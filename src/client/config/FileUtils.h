// Where the client's files are. Paths are UTF-8, a directory ends with a backslash, and nothing is cached.
#pragma once

#include <cstdint>
#include <string>

// The file layout that the library shares with its sibling programs. It resolves only the two directories and the
// configuration file.
enum class ovraDirectoryType : uint32_t {
    LogDirectory,
    ConfigDirectory,
    X509Certificate,
    LegacyCertificate,
    CaCertificate,
    Grum1Parameters,
    Grum2Parameters,
    ProxyConfig,
    GhwConfig,
    RelayConfig,
    OnboardServiceConfig,
    GhwLog,
    ClientLog,
    ProxyLog,
    OnboardServiceLog,
};

namespace ovraUtils::FileUtils {

inline constexpr char configFileName[] = "ovraProxy.conf";

enum class KnownFolder { ProgramData, LocalAppData, LocalAppDataLow };

// The log or the configuration directory. Throws Exception for any other type.
std::string getOvraDirectory(ovraDirectoryType type);

std::string getConfigFilePath();

// The log directory below the user's local application data.
std::string getUserDataDirectory();

// The variable that overrides a place; empty for a type that has none.
std::string getEnvVarName(ovraDirectoryType type);

// Returns the value's length, so that a variable that is empty counts as not set.
size_t getEnvironmentVariable(const std::string& name, std::string* value);

// Without a final backslash. Throws Exception when Windows does not know the folder.
std::string getKnownFolderPath(KnownFolder folder);

}  // namespace ovraUtils::FileUtils
