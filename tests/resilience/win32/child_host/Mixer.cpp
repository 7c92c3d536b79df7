#include "tests/resilience/win32/child_host/Mixer.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

#include "simulator/firmware/GroupFiles.h"
#include "simulator/firmware/PermitServer.h"

#define REQUIRE(condition) require(condition, #condition)

namespace test {
namespace {

void require(bool holds, const char* condition) {
    if (!holds) throw std::runtime_error(condition);
}

Bytes capabilityOf(uint32_t feature) {
    return sim::capabilityFor(sim::platformNamed(Crowd::platform), 0, feature);
}

}  // namespace

void Mixer::run(unsigned rounds) {
    void (Mixer::*uses[])() = {
        &Mixer::askVersion,      &Mixer::askPlatformType,   &Mixer::askAttributes,       &Mixer::readPlatform,
        &Mixer::readPermits,     &Mixer::provision,         &Mixer::askForStrangePermit, &Mixer::passThrough,
        &Mixer::installDirectly, &Mixer::installIndirectly,
    };
    std::mt19937 random(number_);
    self_.thread = GetCurrentThreadId();
    crowd_.gather();
    try {
        for (round_ = 0; round_ < rounds; ++round_) {
            std::ranges::shuffle(uses, random);
            for (const auto use : uses) (this->*use)();
        }
    } catch (const std::exception& fault) {
        std::string_view(fault.what()).copy(self_.fault, sizeof self_.fault - 1);
    }
}

const Library& Mixer::next() {
    ++self_.call;
    return library_;
}

void Mixer::askVersion() {
    REQUIRE(next().ovraGetClientVersion().valid == 1);
}

void Mixer::askPlatformType() {
    REQUIRE(next().ovraGetPlatformType() == 18);
}

void Mixer::askAttributes() {
    REQUIRE(next().ovraGetGlobalAttribute(OVRA_GLOBAL_PLATFORM_TYPE) == 16);
    const int32_t pending = next().ovraGetGlobalAttribute(OVRA_GLOBAL_PENDING_MESSAGE);
    REQUIRE(pending == 0 || pending == 1);
}

void Mixer::readPlatform() {
    ovraPlatformInfo* info = nullptr;
    REQUIRE(next().ovraGetPlatformInfo(&info) == 0);
    REQUIRE(info->cpuComplexId == 0x0C0A0B01 && info->classCount == 3);
    for (uint16_t i = 0; i < 3; ++i) REQUIRE(info->classes[i].classId == i);
    REQUIRE(next().ovraDestroyPlatformInfo(info) == 0);
}

void Mixer::readPermits() {
    ovraPermitInfoArray* array = nullptr;
    REQUIRE(next().ovraGetPermitInfo(&array) == 0);
    REQUIRE(array->count == std::size(Crowd::permitIds));
    for (size_t i = 0; i < array->count; ++i) {
        const ovraPermitInfo* permit = array->permits[i];
        const Bytes capability = capabilityOf(permit->expirationOption);
        REQUIRE(permit->permitId == Crowd::permitIds[i]);
        REQUIRE(bytesOf({permit->capability, permit->capabilitySize}) == capability);
        REQUIRE(next().ovraGetPermitAttribute(permit, OVRA_PERMIT_ID) == static_cast<int32_t>(Crowd::permitIds[i]));
        const ovraBinary* binary = next().ovraGetPermitInfoCapability(permit);
        REQUIRE(binary && bytesOf({binary->data, binary->size}) == capability);
    }
    REQUIRE(next().ovraDestroyPermitInfo(array) == 0);
}

// This walks the records of all other threads, and can be a thread's first call.
void Mixer::askForStrangePermit() {
    const ovraPermitInfo stranger = {};
    REQUIRE(next().ovraGetPermitAttribute(&stranger, OVRA_PERMIT_ID) == OVRA_ATTRIBUTE_PERMIT_NOT_FOUND);
    REQUIRE(next().ovraGetPermitInfoCapability(&stranger) == nullptr);
}

void Mixer::provision() {
    REQUIRE(next().ovraInit(nullptr) == 0);
    REQUIRE(next().ovraInitNLB(nullptr) == 0);
    REQUIRE(next().ovraInitRV7(nullptr) == 0);
}

void Mixer::passThrough() {
    const Bytes request = join({le32(number_), le32(round_)});
    const ovraPermitClassInfo chipset = {0, 0};
    Binary response(zeros(8));
    REQUIRE(next().ovraPassThrough(Binary(request).get(), &chipset, response.get()) == 0);
    REQUIRE(response.bytes() == Bytes(request.rbegin(), request.rend()));
}

// It holds the lock throughout, so it succeeds whether it replaces or recovers the transaction of another thread.
void Mixer::installDirectly() {
    if (mayInstall()) REQUIRE(install(next(), nextOrder()) == 0);
}

// The lock is free between its calls and the firmware has one transaction, so it must fail just when it is overtaken.
void Mixer::installIndirectly() {
    if (!mayInstall()) return;
    const Order order = nextOrder();
    sim::PermitServer server;
    Message message;
    REQUIRE(installStep(next(), message, order) == STATUS_NEED_SUBSEQUENT_CALL);
    for (int step = 0; step < 3; ++step) {
        const sim::IServer::Answer answer = server.answer(message.bytes());
        REQUIRE(answer.status == 0);
        const bool isConfirmation = answer.message.size() == 336;
        message.set(answer.message);

        const ovraStatus status = installStep(next(), message, order);
        REQUIRE(status == (self_.overtaken ? STATUS_ERROR : isConfirmation ? STATUS_OK : STATUS_NEED_SUBSEQUENT_CALL));
        if (status != STATUS_NEED_SUBSEQUENT_CALL) return;
    }
    throw std::runtime_error("The transaction does not end");
}

// Eight threads install in the first round and half as many in each further one. Among many, nearly every indirect
// installation is overtaken; among few, they get to their end.
bool Mixer::mayInstall() const {
    return number_ % (4u << round_) == round_;
}

Order Mixer::nextOrder() const {
    const auto feature = static_cast<uint8_t>(number_ + self_.call);
    return {.descriptor = {{0, 0}, Crowd::permitIds[feature % std::size(Crowd::permitIds)], feature, 0, 0},
            .capability = capabilityOf(feature)};
}

}  // namespace test
