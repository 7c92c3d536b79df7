// Settings that are stored as text. Each reader gives its default for a missing key, and throws ConfigError for a text
// that it cannot take.
#pragma once

#include <cstdint>
#include <string>

#include "Support/IConfig.h"

// Asks the published configuration. Only the numbers 0 and 1 are booleans, not the words.
bool getConfigBool(const std::string& key, bool def);

// The range includes both ends.
int32_t getConfigInt(IConfig& config, const std::string& key, int32_t def, int32_t minimum, int32_t maximum);
