#pragma once

#include "Support/IConfig.h"
#include "ovra/Config.h"

namespace ovraUtils {

// Serves a Config, which it does not own, to the lower layers. That object may be the host's, so only its virtual
// operations are used. The view is read-only: what would write does nothing.
class ConfigClient : public IConfig {
public:
    explicit ConfigClient(Config& config) : config_(config) {}

    bool getValuesByPrefix(const std::string&, Entries*) override { return true; }
    bool getInt(const std::string& key, int32_t* out, int32_t min, int32_t max, const int32_t* def) override;
    bool getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                 const uint32_t* def) override;
    // Writes `out` whatever the result.
    bool getString(const std::string& key, std::string* out, const std::list<std::string>* allowed,
                   const std::string* def) override;
    bool setString(std::string, std::string) override { return false; }
    bool reserved() override { return true; }
    bool updateConfigFile() override { return true; }
    void reloadSettings() override {}

    virtual int reservedNumber() { return 2; }
    virtual bool getStringDenied(const std::string& key, std::string* out, const std::list<std::string>* denied,
                                 const std::list<std::string>* allowed, const std::string* def);
    virtual bool reservedFlag() { return true; }

private:
    Config& config_;
};

}  // namespace ovraUtils
