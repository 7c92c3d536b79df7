#include "client/MessageUtils.h"

#include "SupportCore/BufferReader.h"
#include "SupportCore/LogItem.h"
#include "firmware/VexRecords.h"

using Quarn::Protocol;

namespace ovraUtils::MessageUtils {
namespace {

struct Classifier {
    const char* opening;
    LogLevel openingLevel;
    bool hasGroupKeyExchange;
};

constexpr Classifier GetCommandFAM = {"MessageUtils::GetCommandFAM called.", LogLevel::DBG, false};
constexpr Classifier GetCommandDOV = {"MessageUtils::GetCommandDOV called.", LogLevel::DBG, false};
constexpr Classifier GetCommandWUL = {"MessageUtils::GetCommandWUL called.", LogLevel::DBG, false};
constexpr Classifier GetCommandKIV = {"ovraUtils::MessageUtils::GetCommandKIV: MessageUtils::GetCommandKIV called.",
                                      LogLevel::INF, true};
constexpr Classifier GetCommandQX9 = {"MessageUtils::GetCommandQX9 called.", LogLevel::DBG, true};

const Classifier* classifierOf(ovraPlatformType platform) {
    switch (platform) {
        case OVRA_PLATFORM_FAM:
            return &GetCommandFAM;
        case OVRA_PLATFORM_DOV:
            return &GetCommandDOV;
        case OVRA_PLATFORM_WUL:
            return &GetCommandWUL;
        case OVRA_PLATFORM_KIV:
        case OVRA_PLATFORM_WUL_QX8:
        case OVRA_PLATFORM_MOQ:
        case OVRA_PLATFORM_VUN:
            return &GetCommandKIV;
        default:
            return static_cast<uint32_t>(platform) <= OVRA_PLATFORM_RV7 ? &GetCommandQX9 : nullptr;
    }
}

Protocol kindOf(uint32_t command) {
    constexpr struct {
        uint32_t commands[2];
        Protocol kind;
    } kinds[] = {
        {{0x100, 0x101}, Protocol::M3_CREATE},
        {{0x104, 0x105}, Protocol::M3_EXCHANGE},
        {{0x102, 0x103}, Protocol::M5},
        {{0x210, 0x220}, Protocol::M2_1},
    };
    for (const auto& [commands, kind] : kinds) {
        if (command == commands[0] || command == commands[1]) return kind;
    }
    return Protocol::UNKNOWN;
}

[[noreturn]] void refuse(const char* text) {
    LogItem().error() << text;
    throw Exception(text);
}

}  // namespace

Protocol GetCommand(ovraPlatformType platform, kobr::ByteView message) {
    const Classifier* classifier = classifierOf(platform);
    if (!classifier) {
        LogItem() << "MessageUtils::GetCommand: Platform not supported, return value: Quarn::Protocol::UNKNOWN";
        return Protocol::UNKNOWN;
    }
    LogItem().at(classifier->openingLevel) << classifier->opening;
    try {
        const uint32_t command = GetCommandFromMessage(message);
        LogItem() << "Value retrieved by GetCommandFromMessage: " << command;
        const Protocol kind = kindOf(command);
        return kind == Protocol::M2_1 && !classifier->hasGroupKeyExchange ? Protocol::UNKNOWN : kind;
    } catch (const Exception& error) {
        LogItem().error() << "Error: " << error.what();
        return Protocol::UNKNOWN;
    }
}

uint32_t GetCommandFromMessage(kobr::ByteView message) {
    LogItem() << "MessageUtils::GetCommandFromMessage called.";
    const kobr::BufferReader reader(message);
    if (reader.size() < sizeof(kobr::VEX_VLR_HEADER_T)) refuse("Buffer is incorrect can not read VEX_VLR_HEADER_T");

    const auto record = reader.peekCast<kobr::VEX_VLR_HEADER_T>();
    if (record.ID != kobr::VlrId::MessageHeader) {
        LogItem().error() << "VEX_VLR_HEADER_T.ID is incorrect expected: " << kobr::VlrId::MessageHeader
                          << " ,actual: " << record.ID;
        throw Exception("VEX_VLR_HEADER_T.ID is incorrect");
    }
    if (reader.size() < record.Length) refuse("Can not read VEX_MESSAGE_HEADER_T - buffer is too small.");
    return reader.peekCast<kobr::VEX_MESSAGE_HEADER_T>().Command;
}

}  // namespace ovraUtils::MessageUtils
