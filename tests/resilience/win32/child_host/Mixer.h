#pragma once

#include "tests/host/win32/Calls.h"
#include "tests/resilience/win32/Crowd.h"

namespace test {

// One thread of the Crowd. It uses all fifteen exports in an order of its own, and checks all that they return.
class Mixer {
public:
    Mixer(const Library& library, const Crowd& crowd, unsigned number)
        : library_(library), crowd_(crowd), self_(crowd[number]), number_(number) {}

    // Stops at the first fault, which it leaves in its Member.
    void run(unsigned rounds);

private:
    // The library, for exactly one exported call.
    const Library& next();

    void askVersion();
    void askPlatformType();
    void askAttributes();
    void readPlatform();
    void readPermits();
    void askForStrangePermit();
    void provision();
    void passThrough();
    void installDirectly();
    void installIndirectly();

    bool mayInstall() const;
    Order nextOrder() const;

    const Library& library_;
    const Crowd& crowd_;
    Crowd::Member& self_;
    const unsigned number_;
    unsigned round_ = 0;
};

}  // namespace test
