#include "Support/ConfigMemory.h"

#include <algorithm>
#include <optional>

#include "SupportCore/Exception.h"
#include "SupportCore/Text.h"

namespace {

std::optional<int32_t> parseConfigNumber(const std::string& text) {
    int32_t number = 0;
    return parseNumber(text, number) ? std::optional(number) : std::nullopt;
}

template <typename Value>
bool deliver(const Value* value, Value* out) {
    if (value) *out = *value;
    return value != nullptr;
}

template <typename Value>
bool deliverIfAllowed(const Value& value, const std::list<Value>* allowed, Value* out) {
    return (!allowed || std::ranges::find(*allowed, value) != allowed->end()) && deliver(&value, out);
}

[[noreturn]] void refuse(const char* location) {
    throw Exception(location) << "Not supported.";
}

}  // namespace

bool ConfigMemory::getValuesByPrefix(const std::string& prefix, Entries* out) {
    out->clear();
    for (const auto& entry : values_) {
        if (entry.first.starts_with(prefix)) out->push_back(entry);
    }
    return !out->empty();
}

bool ConfigMemory::getInt(const std::string& key, int32_t* out, int32_t min, int32_t max, const int32_t* def) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) return deliver(def, out);
    const auto number = parseConfigNumber(entry->second);
    return number && *number >= min && *number <= max && deliver(&*number, out);
}

bool ConfigMemory::getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                           const uint32_t* def) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) return deliver(def, out);
    const auto number = parseConfigNumber(entry->second);
    return number && deliverIfAllowed(static_cast<uint32_t>(*number), allowed, out);
}

bool ConfigMemory::getString(const std::string& key, std::string* out, const std::list<std::string>* allowed,
                             const std::string* def) {
    const auto entry = values_.find(key);
    return entry == values_.end() ? deliver(def, out) : deliverIfAllowed(entry->second, allowed, out);
}

bool ConfigMemory::setString(std::string key, std::string value) {
    try {
        values_.insert_or_assign(std::move(key), std::move(value));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ConfigMemory::reserved() {
    refuse("KOBR\\Support\\ConfigMemory:251");
}

bool ConfigMemory::updateConfigFile() {
    refuse("KOBR\\Support\\ConfigMemory:246");
}

void ConfigMemory::reloadSettings() {
    refuse("KOBR\\Support\\ConfigMemory:241");
}
