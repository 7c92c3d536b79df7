#include "tests/common/SleepRecorder.h"

#include "tests/SupportCore/linux/Sleep.h"

namespace test {

SleepRecorder::SleepRecorder(void*) {
    recordedSleeps = &milliseconds;
}

SleepRecorder::~SleepRecorder() {
    recordedSleeps = nullptr;
}

}  // namespace test
