#include "client/ConfigClient.h"

namespace ovraUtils {

bool ConfigClient::getInt(const std::string& key, int32_t* out, int32_t min, int32_t max, const int32_t* def) {
    return config_.getInt(key, out, min, max, def);
}

bool ConfigClient::getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                           const uint32_t* def) {
    return config_.getUInt(key, out, allowed, def);
}

bool ConfigClient::getString(const std::string& key, std::string* out, const std::list<std::string>* allowed,
                             const std::string* def) {
    return getStringDenied(key, out, nullptr, allowed, def);
}

bool ConfigClient::getStringDenied(const std::string& key, std::string* out, const std::list<std::string>* denied,
                                   const std::list<std::string>* allowed, const std::string* def) {
    // The string may come from the host's heap, so it goes back the way it came, also when the lookup throws.
    struct Borrowed {
        Config& owner;
        std::string* text = nullptr;
        ~Borrowed() { owner.freeString(text); }
    } value{config_};

    const bool found = config_.getStringAlloc(key, &value.text, allowed, def, denied);
    *out = *value.text;
    return found;
}

}  // namespace ovraUtils
