// child_host install               installs one permit, and exits with the status
// child_host mix PROCESS ROUNDS    is one process of the Crowd, and exits with the number of logging set-ups
#include <windows.h>

#include <evntprov.h>

#include <string>
#include <thread>

#include "simulator/win32/ImportPatch.h"
#include "tests/resilience/win32/child_host/Mixer.h"

namespace test {
namespace {

std::atomic<int> providers = 0;

ULONG WINAPI registerProvider(const GUID* provider, PENABLECALLBACK callback, void* context, REGHANDLE* handle) {
    ++providers;
    return EventRegister(provider, callback, context, handle);
}

int mix(const Library& library, unsigned process, unsigned rounds) {
    const sim::ImportPatch patch(library.module(), "EventRegister", registerProvider);
    const Crowd crowd;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < Crowd::threadsEach; ++i) {
        threads.emplace_back([&, i] { Mixer(library, crowd, process * Crowd::threadsEach + i).run(rounds); });
    }
    for (std::thread& thread : threads) thread.join();
    return providers;
}

}  // namespace
}  // namespace test

int main(int, char** arguments) {
    const test::Library library;
    if (arguments[1] == std::string_view("install")) return test::install(library);
    return test::mix(library, std::stoul(arguments[2]), std::stoul(arguments[3]));
}
