// The frame in which every export runs: module information, logging, the lock, the worker, and no exception outside.
#pragma once

#include "SupportCore/Waitable.h"
#include "client/Failure.h"
#include "ovra/ovraClient.h"

// How far an export reaches, which decides what the frame does for it.
enum class Reach {
    Nothing,   // no set-up at all
    Log,       // the logging set-up; a missing ovraClient.dll is only logged
    Records,   // ovraClient.dll, the logging set-up and processMutex
    Firmware,  // ovraClient.dll, the logging set-up and apiMutex
};

// The line with which an export announces itself once the log is set up.
enum class Opening { None, Called, CalledWithConfig };

struct Frame {
    const char* name;
    Reach reach;
    Opening opening = Opening::None;
    const char* noModuleEnd = " Status: STATUS_ERROR.";  // ends the line about a missing ovraClient.dll
    Cascade cascade = standardCascade;
    ovraStatus (*report)(const char* name, const Cascade&) noexcept = reportFailure;
};

// The steps before the lock. False ends the call with STATUS_ERROR.
bool prepareCall(const Frame& frame, ovraUtils::Config* config);

// Announces and returns the lock that the export must hold, or null.
kobr::Waitable* announceLock(const Frame& frame);

// Runs `worker`, which returns an ovraStatus, in the frame. The lock is free again before a failure is logged.
ovraStatus runExport(const Frame& frame, ovraUtils::Config* config, auto worker) noexcept {
    try {
        if (!prepareCall(frame, config)) return STATUS_ERROR;
        kobr::Waitable* const mutex = announceLock(frame);
        if (!mutex) return worker();

        const ScopedLock lock(mutex);
        LogItem(frame.name) << "Lock acquired. Executing function.";
        return worker();
    } catch (...) {
        return frame.report(frame.name, frame.cascade);
    }
}
