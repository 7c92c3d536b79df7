#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

// Typed lookup of settings. Keys and values are UTF-8. A null `allowed` list accepts any value, and a null default
// means that there is none. One thread at a time may use an object.
class IConfig {
public:
    static constexpr const char* typeName = "class IConfig";

    using Entries = std::vector<std::pair<std::string, std::string>>;

    virtual ~IConfig() = default;

    virtual bool getValuesByPrefix(const std::string& prefix, Entries* out) = 0;
    virtual bool getInt(const std::string& key, int32_t* out, int32_t min, int32_t max, const int32_t* def) = 0;
    virtual bool getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                         const uint32_t* def) = 0;
    virtual bool getString(const std::string& key, std::string* out, const std::list<std::string>* allowed,
                           const std::string* def) = 0;
    virtual bool setString(std::string key, std::string value) = 0;
    virtual bool reserved() = 0;
    virtual bool updateConfigFile() = 0;
    virtual void reloadSettings() = 0;
};

// Asks the published configuration. Throws ConfigError for a missing key when `def` is null.
std::string getConfigString(const std::string& key, const char* def);
