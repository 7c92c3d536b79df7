// All that the shared commands need to know of a generation. Each command set holds its own row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "SupportCore/LogItem.h"
#include "detection/PlatformType.h"
#include "firmware/Capabilities.h"
#include "firmware/CommandBuilder.h"
#include "firmware/StatusTexts.h"
#include "firmware/dumps/MessageViews.h"
#include "transport/QxiException.h"

namespace kobr::commands {

template <typename Record>
using Dump = std::string (*)(const Record&);

// Where a log line says that it comes from. The default one says nothing.
struct Origin {
    const char* className = nullptr;
    const char* function = nullptr;

    LogItem log() const { return className ? LogItem(className, function) : LogItem(); }
};

struct Generation {
    const char* className;
    CommandVersion version;
    std::string (*statusText)(uint32_t status);
    LogLevel refusedQueryLevel = LogLevel::DBG;
    LogLevel missingPluginLevel = LogLevel::DBG;

    // How a create or exchange request is logged.
    bool announcesCreate = true;
    const char* classLineEnd = "";
    Dump<VEX_CMD_HEADER> commandDump;
    Dump<VEX_PERMIT_FEATURES> featuresDump;

    constexpr bool isWyn() const { return version == CommandVersion::Wyn; }
    constexpr uint32_t messageVersion() const { return isWyn() ? 0x20000 : 0x30000; }

    constexpr Origin origin(const char* function) const { return {className, function}; }
    LogItem log(const char* function) const { return origin(function).log(); }
};

// Dov, Wul and QX8.
struct EarlyGeneration {
    Generation common;

    bool (*isRefusal)(uint32_t status);  // of a step of a transaction before M5
    Dump<VEX_SEND_PS_PERMIT_INSTALLED_RESPONSE> confirmationDump;
    Dump<SEND_VEX_MESSAGE_RSP> confirmationReplyDump;

    // What the log says before the status of a refused query. Where one of the last two is null, any failure of
    // that command is logged as one that may be OK.
    const char* refusedVersionLead = "Error: ";
    const char* refusedClassesLead = "Error: ";
    const char* refusedDetailsLead = "Error: ";

    bool announcesDescriptorForms = false;
    Dump<VEX_CAPABILITY_CS_FSKU_FEATURE> chipsetCapabilityDump;
    Dump<VEX_CAPABILITY_DESC_CPU_VLR> longCpuCapabilityDump;  // null where the descriptor is the short one

    constexpr bool hasLongCpuCapability() const { return longCpuCapabilityDump != nullptr; }
};

// Dov and Wul.
struct WynGeneration {
    EarlyGeneration early;

    PlatformType platformType;
    size_t permitIdsReplySize;
    bool logsReplyStatus;
};

constexpr bool isWynRefusal(uint32_t status) {
    return status == 12;
}

template <typename Status, qxi::MessageSet set>
std::string statusTextIn(uint32_t status) {
    return toText(static_cast<Status>(status), set);
}

extern const EarlyGeneration qx8Generation;
extern const Generation qx9Family;

}  // namespace kobr::commands
