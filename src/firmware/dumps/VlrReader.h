#pragma once

#include "SupportCore/BufferReader.h"
#include "firmware/VexRecords.h"

namespace kobr::VlrReader {

// Moves `reader` forward, record by record, until it stands at one with this ID. False when it stops before that: at
// the end, at a record of length 0, or at one that is cut short, which is logged.
bool skipToVlr(BufferReader& reader, VlrId id);

}  // namespace kobr::VlrReader
