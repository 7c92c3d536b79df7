#include "firmware/WulFirmwareApi.h"

#include "firmware/StatusTexts.h"
#include "firmware/commands/Generations.h"
#include "firmware/dumps/DovDumps.h"
#include "firmware/dumps/Qx9Dumps.h"

namespace kobr {

using namespace commands;

namespace {

constexpr Generation commonRow = {
    .className = "kobr::WulFirmwareApi",
    .version = CommandVersion::Wyn,
    .statusText = WulVexStatusText,
    .announcesCreate = false,
    .commandDump = dov::toString,
    .featuresDump = qx9::toExpirationString,
};

constexpr EarlyGeneration earlyRow = {
    .common = commonRow,
    .isRefusal = isWynRefusal,
    .confirmationDump = dov::toString,
    .confirmationReplyDump = dov::toString,
    .chipsetCapabilityDump = dov::toString,
    .longCpuCapabilityDump = qx9::toString,
};

constexpr WynGeneration wulGeneration = {
    .early = earlyRow,
    .platformType = PlatformType::WUL,
    .permitIdsReplySize = 32,
    .logsReplyStatus = false,
};

}  // namespace

WulFirmwareApi::WulFirmwareApi(PlatformType) : WynFirmwareApi(wulGeneration) {}

}  // namespace kobr
