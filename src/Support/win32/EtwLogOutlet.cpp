#include "Support/EtwLogOutlet.h"

#include <windows.h>

#include <evntprov.h>
#include <evntrace.h>

#include <bit>
#include <cstring>
#include <stdexcept>

#include "SupportCore/Exception.h"

namespace {

// By log level.
constexpr uint8_t etwLevels[] = {TRACE_LEVEL_VERBOSE, TRACE_LEVEL_VERBOSE, TRACE_LEVEL_INFORMATION, TRACE_LEVEL_ERROR,
                                 TRACE_LEVEL_CRITICAL};

// An event on this channel begins with two blocks that describe the provider and the event itself.
constexpr uint8_t traceLoggingChannel = 11;
enum BlockType : ULONG { FieldValue, EventDescription, ProviderDescription };
enum FieldType : uint8_t { Utf16String = 1, AnsiString = 2 };

// MinGW's headers have no name for this request.
const auto setProviderTraits = static_cast<EVENT_INFO_CLASS>(2);

#pragma pack(push, 1)
constexpr struct ProviderMetadata {
    uint16_t size = sizeof(ProviderMetadata);
    char name[11] = "ovraClient";
} providerMetadata;
static_assert(sizeof providerMetadata == 13);

constexpr struct EventMetadata {
    uint16_t size = sizeof(EventMetadata);
    uint8_t tags = 0;
    char name[4] = "Log";
    char levelName[9] = "logLevel";
    FieldType levelType = AnsiString;
    char messageName[8] = "Message";
    FieldType messageType = Utf16String;
} eventMetadata;
static_assert(sizeof eventMetadata == 26);
#pragma pack(pop)

EVENT_DATA_DESCRIPTOR block(BlockType type, const void* data, size_t size) {
    EVENT_DATA_DESCRIPTOR descriptor{};
    descriptor.Ptr = reinterpret_cast<uintptr_t>(data);
    descriptor.Size = size;
    descriptor.Reserved = type;
    return descriptor;
}

void writeEtwLogEvent(REGHANDLE registration, uint8_t etwLevel, const char* levelName, const wchar_t* message) {
    EVENT_DESCRIPTOR event{};
    event.Channel = traceLoggingChannel;
    event.Level = etwLevel;
    EVENT_DATA_DESCRIPTOR blocks[] = {
        block(ProviderDescription, &providerMetadata, sizeof providerMetadata),
        block(EventDescription, &eventMetadata, sizeof eventMetadata),
        block(FieldValue, levelName, std::strlen(levelName) + 1),
        block(FieldValue, message, (std::wcslen(message) + 1) * sizeof *message),
    };
    EventWriteTransfer(registration, &event, nullptr, nullptr, std::size(blocks), blocks);
}

void NTAPI onSessionChange(const GUID*, ULONG code, UCHAR level, ULONGLONG, ULONGLONG, EVENT_FILTER_DESCRIPTOR*,
                           void* context) {
    auto& enabledLevel = *static_cast<std::atomic<uint8_t>*>(context);
    if (code == EVENT_CONTROL_CODE_DISABLE_PROVIDER) enabledLevel = 0;
    // A session that names no level wants them all.
    if (code == EVENT_CONTROL_CODE_ENABLE_PROVIDER) enabledLevel = level == 0 ? UINT8_MAX : level;
}

}  // namespace

EtwLogOutlet::~EtwLogOutlet() {
    if (registration_) EventUnregister(registration_);
}

void EtwLogOutlet::Register(const std::array<uint8_t, 16>& provider) {
    const auto guid = std::bit_cast<GUID>(provider);
    REGHANDLE registration = 0;
    if (EventRegister(&guid, onSessionChange, &enabledLevel_, &registration) != ERROR_SUCCESS) {
        throw Exception("TraceLoggingRegister failed");
    }
    registration_ = registration;
    ProviderMetadata traits;
    EventSetInformation(registration_, setProviderTraits, &traits, sizeof traits);
}

bool EtwLogOutlet::Accepts(LogLevel level) const {
    const auto row = static_cast<size_t>(level);
    return OutletBase::Accepts(level) && row < std::size(etwLevels) && etwLevels[row] <= enabledLevel_;
}

void EtwLogOutlet::Write(const kobr::string_t&, const kobr::string_t&, const kobr::string_t& message, LogLevel level) {
    if (!Accepts(level)) return;
    writeEtwLogEvent(registration_, etwLevels[static_cast<size_t>(level)], logLevelName(level),
                     (message + L"\r\n").c_str());
}

void EtwLogOutlet::Dump(const kobr::string_t&) {
    throw std::logic_error("EtwLogOutlet: Dump(const kobr::string_t& message) should not be called");
}
