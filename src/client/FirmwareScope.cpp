#include "client/FirmwareScope.h"

#include "QxiAccess/QxiAccessFactory.h"
#include "client/Failure.h"

ovraStatus initializeQxiAccessSingleton(IConfig& configuration, PlatformType platformHint,
                                        AccessHolder& holder) noexcept {
    static constexpr Cascade cascade = {
        .exceptionBegin = "Exception occurred when initializing QxiAccess singleton=",
        .exceptionEnd = "",
        .unknown = "Unknown exception occurred when initializing QxiAccess singleton.",
    };
    if (Singleton<kobr::IQxiAccess>::isSet()) {
        LogItem(__func__).info() << "QxiAccess singleton already initialized";
        return STATUS_OK;
    }
    try {
        // The object outlives its call, until the next one has built a replacement.
        static std::unique_ptr<kobr::IQxiAccess> accessOwner;
        accessOwner = kobr::QxiAccessFactory::CreateQxiAccess(configuration, platformHint);
        holder.emplace(accessOwner.get());
        return STATUS_OK;
    } catch (...) {
        return reportFailure(__func__, cascade);
    }
}

FirmwareScope::FirmwareScope(ovraUtils::Config* config, PlatformType platformHint) : provider_(&config) {
    initializeQxiAccessSingleton(provider_.publish(), platformHint, accessHolder_);
}

ovraStatus reportNoAccess(const char* function) {
    LogItem(function).error() << "initializeQxiAccessSingleton returned error. Status: STATUS_ERROR.";
    return STATUS_ERROR;
}
