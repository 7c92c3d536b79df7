#include "QxiAccess/QxiAccessFactory.h"

#include <algorithm>
#include <new>
#include <utility>

#include "QxiAccess/DovQxiAccessImpl.h"
#include "QxiAccess/Fallbacks.h"
#include "QxiAccess/FamQxiAccessImpl.h"
#include "SupportCore/LogItem.h"
#include "detection/PCIUtils.h"
#include "detection/PlatformDetection.h"
#include "firmware/CertificateReaderImpl.h"
#include "firmware/DovFirmwareApi.h"
#include "firmware/QX8FirmwareApi.h"
#include "firmware/QX9FirmwareApi.h"
#include "firmware/WulFirmwareApi.h"
#include "transport/DruvCallerFactory.h"
#include "transport/QxiException.h"

namespace kobr {
namespace {

constexpr char scope[] = "kobr::QxiAccessFactory";
constexpr char commandSetOrigin[] = "kobr::QxiAccessFactory::CreateFirmwareApi";

using CommandSet = std::unique_ptr<FirmwareApi>;

template <typename Api>
CommandSet withCertificates(PlatformType platform) {
    return std::make_unique<Api>(std::make_unique<CertificateReaderImpl>(), platform);
}

CommandSet defaultCommandSet(PlatformType, IDruvCaller&) {
    LogItem(commandSetOrigin).info() << "Using default - DovFirmwareApi";
    return std::make_unique<DovFirmwareApi>(PlatformType::DOV);
}

void announce(PlatformType platform, int generation) {
    LogItem(commandSetOrigin).info() << "Using " << platformTypeToString(platform) << " QX" << generation
                                     << "FirmwareAPI";
}

template <typename Api, int generation>
CommandSet commandSet(PlatformType platform, IDruvCaller&) {
    announce(platform, generation);
    return withCertificates<Api>(platform);
}

uint8_t askVersion(FirmwareApi& firmwareApi, IDruvCaller& transport) {
    PlatformInfo info;
    getPlatformDetailsWithFallback(info, firmwareApi, transport);
    return info.Version;
}

// A WUL hub may carry QX7 or QX8 firmware, and a light build of QX8 does not answer the commands of QX7 at all.
CommandSet probedCommandSet(PlatformType platform, IDruvCaller& transport) {
    constexpr uint8_t qx8Version = 3;

    CommandSet wul = std::make_unique<WulFirmwareApi>(platform);
    try {
        const uint8_t version = askVersion(*wul, transport);
        LogItem(commandSetOrigin).info() << "GetPlatformInfo.Version: << " << version << "; (2 -> QX7, 3 -> QX8)";
        if (version == qx8Version) return commandSet<QX8FirmwareApi, 8>(PlatformType::WUL_QX8, transport);
        LogItem(commandSetOrigin).info() << "Using WulFirmwareApi";
        return wul;
    } catch (const std::bad_alloc&) {
        throw;  // it says nothing about the firmware
    } catch (...) {
        LogItem(commandSetOrigin).info() << "GetPlatformInfo did not succeed - probably QX8-lite.";
    }

    CommandSet qx8 = withCertificates<QX8FirmwareApi>(PlatformType::WUL_QX8);
    if (askVersion(*qx8, transport) != qx8Version) throw AssertException("Unexpected version number");
    LogItem(commandSetOrigin).info() << "QX8-lite confirmed";
    announce(PlatformType::WUL_QX8, 8);
    return qx8;
}

constexpr auto qx8 = commandSet<QX8FirmwareApi, 8>;
constexpr auto qx9 = commandSet<QX9FirmwareApi, 9>;
constexpr auto qx10 = commandSet<QX10FirmwareApi, 10>;
constexpr auto qx11 = commandSet<QX11FirmwareApi, 11>;
constexpr auto qx12 = commandSet<QX12FirmwareApi, 12>;

struct ServedPlatform {
    PlatformType platform;
    CommandSet (*build)(PlatformType, IDruvCaller&);
};

// All that the library serves, besides FAM, which has no command set.
constexpr ServedPlatform servedPlatforms[] = {
    {PlatformType::DOV, defaultCommandSet},
    {PlatformType::WUL, probedCommandSet},
    {PlatformType::KIV, qx8},
    {PlatformType::MOQ, qx8},
    {PlatformType::HOZ, qx8},
    {PlatformType::VUN, qx8},
    {PlatformType::ZEF, qx9},
    {PlatformType::RUP, qx9},
    {PlatformType::JOM, qx10},
    {PlatformType::NEH, qx11},
    {PlatformType::FEQ, qx11},
    {PlatformType::WIZ, qx11},
    {PlatformType::YOF, qx11},
    {PlatformType::RAV, qx11},
    {PlatformType::KUF, qx11},
    {PlatformType::ROSU, qx11},
    {PlatformType::RV7, qx11},
    {PlatformType::FAZ, qx12},
    {PlatformType::BOM, qx12},
    {PlatformType::MUZ, qx12},
    {PlatformType::GOJ, qx12},
    {PlatformType::HAJ, qx12},
    {PlatformType::PEV, qx12},
    {PlatformType::TOB, qx12},
};

const ServedPlatform* findServed(PlatformType platform) {
    const auto row = std::ranges::find(servedPlatforms, platform, &ServedPlatform::platform);
    return row == std::end(servedPlatforms) ? nullptr : row;
}

PlatformType detectPlatform(IConfig& config) {
    PCIUtilsImpl pci;
    const string_t nlb = pci.GetNLB();
    const string_t zov = pci.GetZOV();
    const string_t jqd = pci.GetJQD();
    return detect(config, jqd, zov, nlb);
}

}  // namespace

std::unique_ptr<IQxiAccess> QxiAccessFactory::CreateQxiAccess(IConfig& config, PlatformType platform) {
    if (platform == PlatformType::UNKNOWN_PLATFORM) platform = detectPlatform(config);
    LogItem(scope, __func__).info() << "DETECTED_PLATFORM: " << platform;
    if (platform != PlatformType::FAM && !findServed(platform)) {
        LogItem(scope, __func__) << "Unknown platform.";
        throw QxiException(QxiException::UNKNOWN_PLATFORM);
    }

    auto transport = DruvCallerFactory::CreateDruvCaller(config, platform);
    if (platform == PlatformType::FAM) return std::make_unique<FamQxiAccessImpl>(std::move(transport));
    auto firmwareApi = CreateFirmwareApi(platform, *transport);
    return std::make_unique<DovQxiAccessImpl>(std::move(transport), std::move(firmwareApi));
}

std::unique_ptr<FirmwareApi> QxiAccessFactory::CreateFirmwareApi(PlatformType platform, IDruvCaller& transport) {
    LogItem(commandSetOrigin) << "Starting initialization.";
    if (const ServedPlatform* served = findServed(platform)) return served->build(platform, transport);
    return defaultCommandSet(platform, transport);
}

}  // namespace kobr
