#include "transport/ConfigReaders.h"

#include "SupportCore/ResourceException.h"
#include "SupportCore/Singleton.h"
#include "SupportCore/Text.h"

bool getConfigBool(const std::string& key, bool def) {
    std::string text;
    if (!Singleton<IConfig>::getInstance()->getString(key, &text, nullptr, nullptr)) return def;

    bool value = false;
    if (!parseNumber(text, value)) throw ConfigError(ConfigError::WrongType, ConfigError::Generic) << key << text;
    return value;
}

int32_t getConfigInt(IConfig& config, const std::string& key, int32_t def, int32_t minimum, int32_t maximum) {
    std::string text;
    if (!config.getString(key, &text, nullptr, nullptr)) return def;

    const auto refusal = [&](ConfigError::ResourceId id) {
        return ConfigError(id, ConfigError::InvalidValue) << key << text;
    };
    int32_t value = 0;
    if (!parseNumber(text, value)) throw refusal(ConfigError::WrongType);
    if (value < minimum) throw refusal(ConfigError::BelowMinimum);
    if (value > maximum) throw refusal(ConfigError::AboveMaximum);
    return value;
}
