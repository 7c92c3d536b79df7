#include "detection/HardwareIds.h"

#include "SupportCore/BufferReader.h"

namespace kobr {
namespace {

using Unit = uint16_t;  // not wchar_t, whose size depends on the system

// The units before the next NUL, or before the end.
size_t stringLength(BufferReader reader) {
    size_t length = 0;
    while (reader.remaining() >= sizeof(Unit) && reader.cast<Unit>() != 0) ++length;
    return length;
}

}  // namespace

void appendHardwareIds(ByteView property, std::vector<string_t>& ids) {
    BufferReader reader(property);
    reader.peek(1);
    while (reader.remaining() > 0) {
        string_t id(stringLength(reader), L'\0');
        for (wchar_t& character : id) character = reader.cast<Unit>();
        reader.skip(sizeof(Unit));
        if (!id.empty()) ids.push_back(std::move(id));
    }
}

}  // namespace kobr
