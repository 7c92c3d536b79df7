#pragma once

#include <string>

#include "SupportCore/EnumText.h"
#include "client/ProxyInterface.h"
#include "ovra/ovraClient.h"

std::string toText(ovraStatus status);
std::string toText(ovraError error);
