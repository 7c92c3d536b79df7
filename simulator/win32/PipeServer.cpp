#include "simulator/win32/PipeServer.h"

namespace sim {
namespace {

// The library opens the device once and does not wait for a busy pipe, so an instance must always be free, also while
// another is still being made ready for its next client.
constexpr size_t spares = 3;

// Enough for the lasting connections of the relay's workers and the spares, so that one caller never makes their number
// grow: that would look like a leak of its handles.
constexpr size_t firstInstances = 12;

}  // namespace

PipeServer::PipeServer(const wchar_t* name, std::function<void(Pipe&)> serve) : name_(name), serve_(std::move(serve)) {
    try {
        const std::lock_guard lock(mutex_);
        addSpares();
    } catch (...) {
        stop();
        throw;
    }
}

PipeServer::~PipeServer() {
    stop();
}

void PipeServer::addSpares() {
    for (; (idle_ < spares || threads_.size() < firstInstances) && !stopping_; ++idle_) {
        threads_.emplace_back(&PipeServer::work, this, Pipe::create(name_, stop_.get(), threads_.empty()));
    }
}

void PipeServer::work(Pipe pipe) {
    while (pipe.accept()) {
        try {
            std::unique_lock lock(mutex_);
            --idle_;
            addSpares();
            lock.unlock();
            serve_(pipe);
        } catch (const std::exception&) {
            // A client that sends nonsense loses its connection, and the others are served on.
        }
        pipe.disconnect();
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        ++idle_;
    }
}

void PipeServer::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    SetEvent(stop_.get());
    for (std::thread& thread : threads_) thread.join();
}

}  // namespace sim
