#include "firmware/dumps/VlrReader.h"

#include "SupportCore/LogItem.h"

namespace kobr {

bool VlrReader::skipToVlr(BufferReader& reader, VlrId id) {
    try {
        while (reader.remaining() != 0) {
            const auto header = reader.peekCast<VEX_VLR_HEADER_T>();
            if (header.Length == 0) return false;
            if (header.ID == id) return true;
            reader.skip(header.Length);
        }
    } catch (const BufferReaderException& error) {
        LogItem().error() << "VlrReader::skipToVlr(): Exception: " << error.what();
    }
    return false;
}

}  // namespace kobr
