// What the client's configuration needs of Windows when it runs on Linux.
#include <cstdlib>

#include "client/config/FileUtils.h"
#include "client/config/PrivilegeUtils.h"

namespace ovraUtils {

size_t FileUtils::getEnvironmentVariable(const std::string& name, std::string* value) {
    const char* text = std::getenv(name.c_str());
    *value = text ? text : "";
    return value->size();
}

std::string FileUtils::getKnownFolderPath(KnownFolder) {
    return "/nonexistent";
}

bool PrivilegeUtils::IsLowIntegrityLevel() {
    return false;
}

}  // namespace ovraUtils
