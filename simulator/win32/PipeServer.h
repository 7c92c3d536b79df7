#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "simulator/win32/Pipe.h"

namespace sim {

// Serves each client of a named pipe on a thread of its own. Threads are kept for the next client.
class PipeServer {
public:
    // The connection is closed when `serve` returns or throws.
    PipeServer(const wchar_t* name, std::function<void(Pipe&)> serve);
    ~PipeServer();

private:
    void addSpares();
    void work(Pipe pipe);
    void stop();

    const wchar_t* name_;
    std::function<void(Pipe&)> serve_;
    Handle stop_ = makeEvent();
    std::mutex mutex_;
    size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace sim
