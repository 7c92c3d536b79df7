#include "ovra/Config.h"

#include <algorithm>
#include <string_view>

#include "Support/ConfigMgmt.h"
#include "SupportCore/ResourceException.h"
#include "SupportCore/Text.h"
#include "client/config/FileUtils.h"
#include "detection/PlatformIdentifiers.h"

namespace ovraUtils {
namespace {

// Many of these are not read here: they travel with the object to the proxy.
constexpr struct {
    const char* name;
    const char* text = nullptr;      // the default, or else
    const char* fileName = nullptr;  // the default's name in the configuration directory
} keys[] = {
    {.name = "ConfigFilePath", .fileName = FileUtils::configFileName},
    {"EboName"},
    {"EboPortNum"},
    {"EboBrokerName"},
    {"ProxyServer"},
    {"ProxyPort"},
    {.name = "CaCertFilePath", .fileName = "cacert.pem"},
    {.name = "GRUMGroupLegacyFilePath", .fileName = "GRUMGroupCertLegacy.cer"},
    {.name = "GRUMGroupX509FilePath", .fileName = "GRUMGroupCertX509.cer"},
    {.name = "GRUMGroupParamsFilePath", .fileName = "grum_paramcert.dat"},
    {.name = "GRUM2GroupParamsFilePath", .fileName = "grum2_paramcert.dat"},
    {"MessageTimeout"},
    {"ConnectTimeout"},
    {"ConnectionAttempts"},
    {"Rpvk"},
    {"AvloChipsets", ""},
    {"BrennChipsets", ""},
    {"CudraChipsets", ""},
    {"DervoChipsets", kobr::identifiers::dervoChipsets},
    {"EskoChipsets", ""},
    {"FalunChipsets", kobr::identifiers::falunChipsets},
    {"GimraChipsets", ""},
    {"HadsoChipsets", ""},
    {"IlvarChipsets", ""},
    {"JorviChipsets", ""},
    {"ProxyFileLogLevel"},
    {"ClientFileLogLevel"},
    {"ProxyDebugLogLevel"},
    {"ClientDebugLogLevel"},
    {"UseDruvServer"},
    {"TCBRepeaterTime"},
};

template <typename Value>
bool contains(const std::list<Value>& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename Value>
bool isAllowed(const Value& value, const std::list<Value>* allowed) {
    return !allowed || contains(*allowed, value);
}

template <typename Value>
bool takeDefault(const Value* def, Value* out) {
    if (def) *out = *def;
    return def != nullptr;
}

bool lookUp(const std::map<std::string, std::string>& values, const std::string& key, std::string* out) {
    const auto entry = values.find(key);
    return takeDefault(entry == values.end() ? nullptr : &entry->second, out);
}

}  // namespace

Config::Config() {
    initDefaults();
}

Config::~Config() = default;

void Config::initDefaults() {
    // The directory ends with a backslash already. The second is harmless, and the proxy sees these texts too.
    const std::string directory = FileUtils::getOvraDirectory(ovraDirectoryType::ConfigDirectory) + "\\";
    for (const auto& key : keys) {
        knownKeys_.emplace_back(key.name);
        if (key.text) defaults_.emplace(key.name, key.text);
        if (key.fileName) defaults_.emplace(key.name, directory + key.fileName);
    }
}

int Config::setValue(const char* key, const char* value) {
    if (!key) return STATUS_UNKNOWN_PARAM;

    // A host may set these three, but they have no effect.
    const std::string_view name = key;
    if (name == "ProxyFileLogName" || name == "ClientFileLogName") return STATUS_OK;
    if (name == "UseSocketServer" && value) return std::string_view(value) == "0" ? STATUS_INVALID_PARAM : STATUS_OK;

    if (!contains(knownKeys_, name)) return STATUS_UNKNOWN_PARAM;
    if (value) {
        overrides_.insert_or_assign(key, value);
    } else {
        overrides_.erase(key);
    }
    return STATUS_OK;
}

bool Config::getInt(const std::string& key, int* out, int min, int max, const int* def) {
    std::string text;
    const bool known = getValue(key, &text) ? parseNumber(text, *out) : takeDefault(def, out);
    return known && min < *out && *out < max;
}

bool Config::getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed, const uint32_t* def) {
    std::string text;
    if (!getValue(key, &text)) return takeDefault(def, out) && isAllowed(*out, allowed);

    auto number = static_cast<int32_t>(*out);
    const bool parsed = parseNumber(text, number);
    *out = static_cast<uint32_t>(number);
    return parsed && isAllowed(*out, allowed);
}

bool Config::getStringAlloc(const std::string& key, std::string** out, const std::list<std::string>* allowed,
                            const std::string* def, const std::list<std::string>* denied) {
    std::string* value = *out = new std::string;
    if (!getValue(key, value) || (denied && contains(*denied, *value))) return takeDefault(def, value);
    return isAllowed(*value, allowed);
}

bool Config::getString(const std::string& key, std::string* out, const std::list<std::string>* allowed,
                       const std::string* def) {
    return (getValue(key, out) || takeDefault(def, out)) && isAllowed(*out, allowed);
}

void Config::freeString(std::string* text) {
    delete text;
}

bool Config::getValue(const std::string& key, std::string* out) {
    if (lookUp(overrides_, key, out)) return true;
    if (ConfigMgmt* file = openFile(); file && file->getString(key, out, nullptr, nullptr)) return true;
    return lookUp(defaults_, key, out);
}

ConfigMgmt* Config::openFile() {
    if (fileStore_) return fileStore_.get();

    std::string path;
    if (!lookUp(overrides_, "ConfigFilePath", &path)) path = FileUtils::getConfigFilePath();
    try {
        fileStore_ = std::make_unique<ConfigMgmt>(path);
    } catch (const MissingFileError&) {
        // The file is optional, and the next lookup tries again.
    } catch (const Exception&) {
        // A malformed file counts as none.
    }
    return fileStore_.get();
}

}  // namespace ovraUtils
