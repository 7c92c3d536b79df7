#include "client/CallFrame.h"

#include "client/ProcessState.h"

bool prepareCall(const Frame& frame, ovraUtils::Config* config) {
    if (frame.reach == Reach::Nothing) return true;

    if (!ovraUtils::InitializeModuleInfoSingleton()) {
        LogItem(frame.name).error() << "InitializeModuleInfoSingleton returned error." << frame.noModuleEnd;
        if (frame.reach != Reach::Log) return false;
    }
    ConfigureLogging(config);

    if (frame.opening == Opening::Called) LogItem(frame.name).info() << "called";
    if (frame.opening == Opening::CalledWithConfig) {
        LogItem(frame.name) << "called with config=" << NumberMode::Hex << reinterpret_cast<uintptr_t>(config);
    }
    return true;
}

kobr::Waitable* announceLock(const Frame& frame) {
    switch (frame.reach) {
        case Reach::Firmware:
            LogItem(frame.name) << "Checking if another function utilizing QXI is in progress.";
            return apiMutex();
        case Reach::Records:
            LogItem(frame.name) << "Checking if another function is in progress.";
            return processMutex();
        default:
            return nullptr;
    }
}
