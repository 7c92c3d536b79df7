#pragma once

#include <functional>
#include <map>
#include <string>

#include "Support/IConfig.h"

// Settings in a table with case-sensitive keys. A getter writes its output only when it returns true. A default stands
// in for a missing key, unchecked, and never for a value that is refused.
class ConfigMemory : public IConfig {
public:
    bool getValuesByPrefix(const std::string& prefix, Entries* out) override;
    bool getInt(const std::string& key, int32_t* out, int32_t min, int32_t max, const int32_t* def) override;
    // Reads a signed number and gives its bits: "-1" is 4294967295.
    bool getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                 const uint32_t* def) override;
    bool getString(const std::string& key, std::string* out, const std::list<std::string>* allowed,
                   const std::string* def) override;
    bool setString(std::string key, std::string value) override;

    // These three throw Exception.
    bool reserved() override;
    bool updateConfigFile() override;
    void reloadSettings() override;

protected:
    using Table = std::map<std::string, std::string, std::less<>>;

    Table values_;
};
