#include "SupportCore/Sleep.h"

#include "Sleep.h"

int RealSleep::Sleep(uint32_t milliseconds) {
    if (test::recordedSleeps) test::recordedSleeps->push_back(milliseconds);
    return 0;
}
