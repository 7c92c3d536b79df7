#include "Support/IConfig.h"

#include "SupportCore/ResourceException.h"
#include "SupportCore/Singleton.h"

std::string getConfigString(const std::string& key, const char* def) {
    std::string value;
    if (Singleton<IConfig>::getInstance()->getString(key, &value, nullptr, nullptr)) return value;
    if (!def) throw ConfigError(ConfigError::ItemMissing, ConfigError::MissingConfigItem) << key;
    return def;
}
