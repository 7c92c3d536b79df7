#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace test {

// While it lives, each sleep of the thread that made it is noted instead of sat through.
class SleepRecorder {
public:
    // `module` is the Windows module whose sleeps are meant; null is the test program.
    explicit SleepRecorder(void* module = nullptr);
    SleepRecorder(const SleepRecorder&) = delete;
    SleepRecorder& operator=(const SleepRecorder&) = delete;
    ~SleepRecorder();

    std::vector<uint32_t> milliseconds;

private:
    std::shared_ptr<void> patch_;
};

}  // namespace test
