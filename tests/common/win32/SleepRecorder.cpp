#include "tests/common/SleepRecorder.h"

#include <windows.h>

#include "simulator/win32/ImportPatch.h"

namespace test {
namespace {

thread_local SleepRecorder* recorder = nullptr;

void WINAPI recordSleep(DWORD milliseconds) {
    if (recorder) {
        recorder->milliseconds.push_back(milliseconds);
    } else {
        SleepEx(milliseconds, FALSE);
    }
}

}  // namespace

SleepRecorder::SleepRecorder(void* module)
    : patch_(std::make_shared<sim::ImportPatch>(static_cast<HMODULE>(module), "Sleep", recordSleep)) {
    recorder = this;
}

SleepRecorder::~SleepRecorder() {
    recorder = nullptr;
}

}  // namespace test
