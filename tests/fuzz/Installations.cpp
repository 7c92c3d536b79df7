#include "tests/fuzz/Installations.h"

#include <algorithm>

#include "Support/IConfig.h"
#include "SupportCore/Singleton.h"
#include "client/DirectInstallation.h"
#include "client/HostRecords.h"
#include "client/IndirectInstallation.h"
#include "client/PlatformQueries.h"

namespace fuzz {
namespace {

using kobr::Buffer;
using kobr::BufferWriter;

bool exchanges(const Conversation& talk) {
    return !talk.firmware.permits.empty();
}

// What a host passes to a worker.
struct Order {
    explicit Order(const Conversation& talk) {
        descriptor.permitClassInfo.classId = talk.classId;
        descriptor.permitId = exchanges(talk) ? exchangedPermitId : OVRA_NO_PERMIT;
        const Bytes bytes = sim::capabilityFor(talk.firmware.platform(), talk.classId);
        capability = makeBinary(static_cast<uint16_t>(bytes.size()));
        std::ranges::copy(bytes, capability->data);
    }

    ovraPermitInfoDescriptor descriptor = {};
    HostRecord<ovraBinary> capability;
};

ovraStatus runWorker(Conversation& talk, auto worker) {
    const Singleton<kobr::IQxiAccess> published(&talk.access());
    const ovraStatus status = worker();
    require(!Singleton<IConfig>::isSet(), "a worker takes back the configuration that it published");
    require(Singleton<kobr::IQxiAccess>::isSet(), "a worker leaves the access of an outer call in place");
    return status;
}

// Puts the server's answer in the place of the message. One that does not fit keeps its length, as a lie.
bool carry(Conversation& talk, ovraMessageBuffer& message) {
    const Transcript::Message answer = talk.askServer(messageIn(message));
    if (!answer) return false;
    std::copy_n(answer->begin(), std::min<size_t>(answer->size(), message.capacity), message.data);
    message.length = static_cast<uint16_t>(answer->size());
    return true;
}

// Runs a step that leaves a message for the server in `message`.
bool produce(Bytes& message, auto step) {
    static const Bytes untouched(OVRA_MESSAGE_CAPACITY, 0xA5);
    Bytes block = untouched;
    BufferWriter out(block);
    bool succeeded = false;
    try {
        succeeded = step(out) == QXI_STATUS_SUCCESS;
    } catch (const BaseException&) {
        // A refusal like any other.
    }
    require(succeeded || (out.position() == 0 && block == untouched), "a step that fails writes nothing");
    message = test::bytesOf(out.written());
    return succeeded;
}

}  // namespace

bool installDirectly(Conversation& talk) {
    const Order order(talk);
    const auto proxy = [](ovraMessageParams* params) {
        const bool answered = carry(*static_cast<Conversation*>(params->caid), *params->message);
        return ovraMessageResult{answered ? STATUS_OK : STATUS_CONNECTION_ERROR, ovraError::SUCCESS};
    };
    const auto worker = [&] {
        return ovraPermitInstallInternal(&talk, &order.descriptor, order.capability.get(), nullptr, nullptr, nullptr,
                                         &Conversation::config(), proxy);
    };
    return runWorker(talk, worker) == STATUS_OK;
}

bool installIndirectly(Conversation& talk) {
    const Order order(talk);
    const auto message = makeMessageBuffer();
    const auto content = [&] {
        return test::bytesOf({reinterpret_cast<const uint8_t*>(message.get()), sizeof *message + message->capacity});
    };
    const auto worker = [&] {
        return ovraPermitInstallIndirectInternal(message.get(), &order.descriptor, order.capability.get(), nullptr,
                                                 nullptr, &Conversation::config());
    };
    do {
        const Bytes before = content();
        if (const ovraStatus status = runWorker(talk, worker); status != STATUS_NEED_SUBSEQUENT_CALL) {
            require(content() == before, "only a call that asks for another changes the host's message");
            return status == STATUS_OK;
        }
        require(message->length > 0, "a call that asks for another hands out a message");
    } while (carry(talk, *message));
    return false;
}

bool installByDescriptor(Conversation& talk) {
    kobr::IQxiAccess& access = talk.access();
    const PlatformInfo platform = readPlatformInfo(access);
    const PermitRequest request = {talk.classId == 0 ? "7" : std::string(64, '7'), 30, std::to_string(talk.classId)};
    const auto permit = access.PreparePermitDescriptor(request, platform, true);

    const bool exchange = exchanges(talk);
    bool m2_1Follows = false, isShort = false;
    Bytes message;
    const auto answer = [&] { return Buffer(talk.askServer(message).value_or(Bytes())); };
    const auto recover = [&](BufferWriter& m4) { return access.RecoverPermit(*permit, m4); };
    const auto begin = [&](BufferWriter& m2) {
        return exchange ? access.ExchangePermit(*permit, m2, m2_1Follows)
                        : access.CreatePermit(*permit, m2, m2_1Follows);
    };
    const auto exchangeKeys = [&](BufferWriter& m2_2) { return access.ExchangeGrum(*permit, answer(), m2_2); };
    const auto install = [&](BufferWriter& m4) {
        return exchange ? access.InstallExchangedPermit(*permit, answer(), m4, isShort)
                        : access.InstallCreatedPermit(*permit, answer(), m4, isShort);
    };

    const bool installed =
        platform.PendingMessage
            ? produce(message, recover)
            : produce(message, begin) && (!m2_1Follows || produce(message, exchangeKeys)) && produce(message, install);
    return installed && (isShort || access.ConfirmPermit(talk.classId, answer()) == QXI_STATUS_SUCCESS);
}

}  // namespace fuzz
