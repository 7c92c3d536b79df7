// What the library keeps from load to unload: its locks, its log outlets and the directory of ovraClient.dll.
//
// Each object is made by the first call that asks for it. One that cannot be made throws, and the next call tries
// again; so an export whose lock is missing fails, and never runs unlocked.
#pragma once

#include "SupportCore/Waitable.h"
#include "ovra/ovraClient.h"

// Held by every export that reaches the firmware, against all processes of the machine.
kobr::Waitable* apiMutex();

// Guards the records that the host has been handed. It may be taken under apiMutex, never the other way round.
kobr::Waitable* processMutex();

// Makes the in-memory log outlet and the locks while the library loads.
void createProcessState() noexcept;

// Sets up the log outlets, the first time, from `config` or a default configuration.
void ConfigureLogging(ovraUtils::Config* config);

namespace ovraUtils {

// Whether the host has loaded ovraClient.dll. From the first success on, its directory is known to all layers.
bool InitializeModuleInfoSingleton() noexcept;

}  // namespace ovraUtils
