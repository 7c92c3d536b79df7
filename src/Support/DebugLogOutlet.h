#pragma once

#include "Support/OutletBase.h"

// Writes to the debugger output.
class DebugLogOutlet : public OutletBase<DebugLogOutlet> {
public:
    void Dump(const kobr::string_t& text) override;
};
