// The settings that a C++ host may pass to the library. Link ovra::ovraConfig to build one.
#ifndef OVRA_CONFIG_H
#define OVRA_CONFIG_H

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "ovraClient.h"

class ConfigMgmt;

namespace ovraUtils {

// Answers a lookup from the values that the host set, then from the configuration file, then from the built-in
// defaults. Keys and values are UTF-8. The file is read once, by the first lookup that needs it; while it is missing or
// malformed it is passed over in silence.
//
// The host, the library and the proxy all call the same object through its virtual operations, so their order is fixed
// and all three must be built with the same compiler. One thread at a time may use an object.
//
// In the getters a null `allowed` list accepts any value, and a null `def` means that there is no default.
class Config {
public:
    // Throws a std::exception when the program-data folder is needed and cannot be found.
    Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    virtual ~Config();

    // A null value takes the host's setting back. Returns STATUS_OK, STATUS_UNKNOWN_PARAM for a key that a host may not
    // set, or STATUS_INVALID_PARAM for "UseSocketServer" with the value "0".
    virtual int setValue(const char* key, const char* value);

    // True when min < *out < max. A value outside those bounds is stored all the same.
    virtual bool getInt(const std::string& key, int* out, int min, int max, const int* def);

    virtual bool getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                         const uint32_t* def);

    // For a caller in another module. *out is a new string whatever the result, to be released with freeString. A
    // `denied` value counts as none, and a default is tested against neither list.
    virtual bool getStringAlloc(const std::string& key, std::string** out, const std::list<std::string>* allowed,
                                const std::string* def, const std::list<std::string>* denied);

    virtual bool getString(const std::string& key, std::string* out, const std::list<std::string>* allowed,
                           const std::string* def);

    // Ignores null.
    virtual void freeString(std::string* text);

    // The lookup behind every getter. Leaves *out alone when no layer has the key.
    bool getValue(const std::string& key, std::string* out);

private:
    void initDefaults();
    ConfigMgmt* openFile();

    std::list<std::string> knownKeys_;
    std::map<std::string, std::string> overrides_;
    std::map<std::string, std::string> defaults_;
    std::unique_ptr<ConfigMgmt> fileStore_;
};

}  // namespace ovraUtils

#endif
