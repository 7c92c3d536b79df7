#pragma once

#include <vector>

#include "SupportCore/Buffer.h"
#include "SupportCore/Text.h"

namespace kobr {

// Appends every non-empty string of a device's hardware-identifier property, which holds UTF-16 strings that each end
// with a NUL. Throws BufferReaderException when the property is empty or its last string has no end.
void appendHardwareIds(ByteView property, std::vector<string_t>& ids);

}  // namespace kobr
