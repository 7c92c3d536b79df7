#pragma once

#include <cstdint>
#include <string>

// A permit as a user would ask for it, which PreparePermitDescriptor turns into a descriptor.
struct PermitRequest {
    std::string featureId = {};  // decimal for a chipset permit, 64 hexadecimal digits for a processor permit
    uint32_t expirationPeriodDays = 0;
    std::string classId = {};  // decimal
    bool ConfirmationRequired = false;
    uint16_t productNewNLB = 0;  // the hub's device ID after the upgrade; 0 for none
};

// 0 for a text that does not begin with a number.
int parsePermitClassId(const PermitRequest& request);

bool parseUInt(const std::string& text, uint32_t& value);

std::string getFeatureIdText(const PermitRequest& request);
