// What the release DLL adds to the cost of its exchanges, at the default log levels, on a QX12 platform.
#include <cstdio>

#include "bench/win32/Floor.h"
#include "bench/win32/Ratio.h"
#include "bench/win32/SystemCalls.h"
#include "tests/host/win32/ResourceMeter.h"
#include "tests/host/win32/Shortcut.h"

namespace bench {
namespace {

using test::Library;
using test::World;

bool report(const char* measure, const Comparison& result, double goal) {
    const bool met = result.ratio <= goal;
    std::printf("%-58s %9.3f ms %9.3f ms %6.2f %6.2f  %s\n", measure, result.measured * 1000, result.reference * 1000,
                result.ratio, goal, met ? "met" : "missed");
    std::fflush(stdout);
    return met;
}

void installOnce(const Library& library) {
    require(test::install(library) == STATUS_OK, "an installation");
}

void installation(const char* measure, sim::Way way, int rounds, double goal) {
    World world("FAZ", {.way = way, .keepsHistory = false});
    const Library library;
    const Transcript transcript = recordInstallation(world, library);
    Floor floor;

    const auto viaLibrary = [&] {
        rewind(world);
        return secondsOf([&] { installOnce(library); });
    };
    const auto viaFloor = [&] {
        rewind(world);
        return secondsOf([&] { floor.replay(transcript, way); });
    };
    if (!report(measure, compare(rounds, viaLibrary, viaFloor), goal)) printSystemCallShares(library, 50, viaLibrary);
}

void ownWork() {
    World world("FAZ", {.keepsHistory = false});
    const Transcript transcript = recordInstallation(world, Library());
    const Library library;
    Playback playback(transcript);
    const test::Shortcut shortcut(library, playback, playback);
    const Floor sockets;
    BareLoopback loopback(transcript.exchanges.back());

    const auto transaction = [&] { return secondsOf([&] { installOnce(library); }); };
    const auto exchange = [&] { return secondsOf([&] { loopback.exchange(); }); };
    if (!report("a transaction from memory / one bare loopback exchange", compare(1001, transaction, exchange), 0.5)) {
        printSystemCallShares(library, 500, transaction);
    }
}

// Reads each permit as a host would.
void listAndRead(const Library& library, size_t count) {
    ovraPermitInfoArray* array = nullptr;
    require(library.ovraGetPermitInfo(&array) == STATUS_OK && array->count == count, "a listing");
    for (size_t i = 0; i < count; ++i) {
        require(library.ovraGetPermitAttribute(array->permits[i], OVRA_PERMIT_ID) > 0, "an attribute");
        require(library.ovraGetPermitInfoCapability(array->permits[i]), "a capability");
    }
    library.ovraDestroyPermitInfo(array);
}

void listing() {
    World world("FAZ", {.keepsHistory = false});
    const Library library;
    const auto perPermitAmong = [&](size_t count) {
        return [&, count] {
            rewind(world);
            for (size_t i = 0; i < count; ++i) world.firmware.addPermit();
            return secondsOf([&] { listAndRead(library, count); }) / static_cast<double>(count);
        };
    };
    report("listing one permit among 200 / one among 20", compare(21, perPermitAmong(200), perPermitAmong(20)), 1.1);
}

// Ten calls, of which one fails.
void mixedCalls(World& world, const Library& library) {
    rewind(world);
    require(library.ovraInit(nullptr) == STATUS_OK, "a provisioning");
    installOnce(library);
    require(test::listPermits(library).permitIds.size() == 1, "a listing");
    require(test::readPlatform(library) == STATUS_OK, "the platform record");
    require(library.ovraGetGlobalAttribute(OVRA_GLOBAL_PENDING_MESSAGE) == 0, "a global attribute");
    require(test::passThrough(library) == STATUS_OK, "a pass-through");
    test::Message empty;
    require(test::installStep(library, empty) == STATUS_NEED_SUBSEQUENT_CALL, "an indirect step");
    test::Message garbage;
    garbage.set(test::zeros(100));
    require(test::installStep(library, garbage) != STATUS_OK, "a refusal");
}

void growth() {
    World world("FAZ", {.way = sim::Way::Relay, .keepsHistory = false});
    const test::ResourceMeter meter;
    const Library library;
    int calls = 0;
    const auto readAfter = [&](int total) {
        for (; calls < total; calls += 10) {
            // The relay is much the slower way, so it gets only one round in ten.
            world.configure(calls % 100 == 0 ? "" : "UseDruvServer = 0\n");
            mixedCalls(world, library);
        }
        require(world.machine.allClosed(), "closing the connections");
        return meter.read();
    };
    const test::Resources early = readAfter(100);
    const test::Resources late = readAfter(10'000);

    const auto row = [](const char* measure, long long after, long long before) {
        std::printf("%-58s %12lld %12lld %6lld %6d  %s\n", measure, after, before, after - before, 0,
                    after <= before ? "met" : "missed");
    };
    row("live heap bytes after 10 000 mixed calls - after 100", late.heapBytes, early.heapBytes);
    row("open handles after 10 000 mixed calls - after 100", late.handles, early.handles);
}

}  // namespace
}  // namespace bench

int main() try {
    using namespace bench;
    std::printf("%-58s %12s %12s %6s %6s\n", "Medians of interleaved rounds", "measured", "against", "ratio", "goal");
    installation("an installation over the relay / its floor", sim::Way::Relay, 101, 1.10);
    installation("an installation over the device / its floor", sim::Way::Device, 301, 1.5);
    ownWork();
    listing();
    growth();
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
}
