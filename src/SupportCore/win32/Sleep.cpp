#include "SupportCore/Sleep.h"

#include <windows.h>

int RealSleep::Sleep(uint32_t milliseconds) {
    ::Sleep(milliseconds);
    return 0;
}
