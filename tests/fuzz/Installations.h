// Whole permit transactions, in each of the three ways. One exchanges the permit that the simulator was given, recovers
// the one that the firmware reports as pending, and otherwise creates one. All return true on success.
#pragma once

#include "tests/fuzz/Conversation.h"

namespace fuzz {

// A descriptor names no permit, and QX8 is then asked to exchange number 0.
inline constexpr uint32_t exchangedPermitId = 0;

bool installDirectly(Conversation& talk);
bool installIndirectly(Conversation& talk);
bool installByDescriptor(Conversation& talk);

}  // namespace fuzz
