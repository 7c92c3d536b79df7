// The firmware's side of a permit transaction.
#include "simulator/firmware/Message.h"
#include "simulator/firmware/VexCommand.h"

namespace sim {
namespace {

using Awaits = Transaction::Awaits;
using Step = Message::Step;

constexpr uint32_t createCommand = 0;
constexpr uint32_t exchangeCommand = 0x20;
constexpr uint32_t platformRevoked = 0x1000B;
constexpr uint32_t shortTransactionFlag = 1;

bool isRekeyClass(Generation generation, uint16_t classId) {
    return generation >= Generation::Qx8 && classId == (generation == Generation::Qx12 ? 8 : 5);
}

// The record is four bytes longer than the descriptor whose size the firmware is known for.
Bytes rekeyCapability(Generation generation) {
    const size_t descriptorSize = generation == Generation::Qx12 ? 804 : 644;
    Bytes capability(descriptorSize + 4);
    put8(capability, 0, 4);
    put16(capability, 2, capability.size());
    put16(capability, 4, descriptorSize - 36);
    return capability;
}

bool needsKeyExchange(const Platform& platform, uint16_t classId) {
    if (platform.generation != Generation::Qx8) return platform.generation > Generation::Qx8;
    return !(platform.speaksSigma10 && (classId == 1 || classId == 2));
}

Bytes replyWith(Step step, const Firmware& firmware, const VexCommand& command) {
    const Transaction& transaction = *firmware.transaction;
    return makeReply(command, encode({command.generation, step, transaction.number, transaction.permit.classId,
                                      static_cast<uint16_t>(transaction.permit.capability.size()), transaction.exchange,
                                      transaction.awaits == Awaits::KeyExchange}));
}

Permit requestedPermit(const VexCommand& command) {
    const View body = command.body;
    Bytes header = bareMessage(command.generation);
    put32(header, 12, body.size());
    put(header, 20, slice(body, 20, 12));  // the time stamp and the command
    require(same(body.first(messageHeaderSize), header), status::invalidMessageHeader, "wrong message header");

    // FAM has the features inside its capability; all others put four bytes of them before it.
    const bool fam = command.generation == Generation::Fam;
    require(fam ? body.size() == 100 : body.size() >= 84, status::invalidMessage, "wrong size of request");
    const View capability = body.subspan(fam ? 76 : 80);
    require(get16(capability, 0) == 4 && get16(capability, 2) == capability.size() &&
                capability.size() <= largestCapability,
            status::invalidMessage, "the capability is no record of its own length");
    const View features = fam ? slice(capability, 18, 6) : slice(body, 76, 4);
    require(allZero(features.subspan(3)) && (fam || features[1] == 0), status::invalidMessage,
            "reserved bytes of the features are set");

    Permit permit = {.classId = command.classId, .capability = Bytes(capability.begin(), capability.end())};
    permit.seconds = permit.activationSeconds = get32(body, 20);
    permit.fraction = permit.activationFraction = get32(body, 24);
    permit.expiration = features[0];
    permit.executionTime = features[1];
    permit.featureFlags = features[2];
    return permit;
}

Bytes begin(Firmware& firmware, const VexCommand& command, bool exchange) {
    Permit permit = requestedPermit(command);
    const uint32_t handle = get32(command.body, 72);
    const bool namesPermit = exchange && command.generation >= Generation::Qx8;
    require(namesPermit || handle == command.classId, status::invalidMessage, "the body names another class");
    require(!firmware.pending(), status::pendingMessageFound, "a new transaction while one is pending");

    if (isRekeyClass(command.generation, command.classId)) {
        require(!exchange && permit.capability == rekeyCapability(command.generation), status::invalidMessage,
                "malformed re-key request");
    } else {
        const PermitClass* entry = findClass(firmware, command.classId);
        require(entry && entry->pluginInstalled, status::invalidClass);
        permit.subClass = entry->subClass;
    }
    if (exchange) {
        const Permit* old =
            namesPermit ? firmware.findPermit(command.classId, handle) : activePermit(firmware, command.classId);
        require(old != nullptr, status::permitNotFound);
        permit.id = old->id;
        permit.subClass = old->subClass;
    }

    const Awaits next = needsKeyExchange(firmware.platform(), command.classId) ? Awaits::KeyExchange : Awaits::Permit;
    firmware.transaction = {next, ++firmware.transactionsBegun, exchange, command.classId, std::move(permit)};
    return replyWith(Step::M2, firmware, command);
}

Bytes exchangeKeys(Firmware& firmware, const VexCommand& command) {
    if (firmware.grum1.revoked || firmware.grum2.revoked) {
        firmware.transaction.reset();
        return makeReply(command, bareMessage(command.generation, platformRevoked), status::sigmaSessionError);
    }
    firmware.transaction->awaits = Awaits::Permit;
    return replyWith(Step::M22, firmware, command);
}

Bytes install(Firmware& firmware, const VexCommand& command) {
    Permit& permit = firmware.transaction->permit;
    if (isRekeyClass(command.generation, permit.classId)) {
        firmware.grum1.needsRekey = firmware.grum2.needsRekey = false;
    } else if (firmware.transaction->exchange) {
        Permit* old = firmware.findPermit(permit.classId, permit.id);
        require(old != nullptr, status::permitNotFound);
        *old = permit;
    } else {
        permit.id = firmware.nextPermitId++;
        firmware.permits.push_back(permit);
    }

    if (firmware.shortTransactions && command.generation >= Generation::Qx8) {
        firmware.transaction.reset();
        return makeReply(command, bareMessage(command.generation, 0, shortTransactionFlag));
    }
    firmware.transaction->awaits = Awaits::Confirmation;
    return replyWith(Step::M4, firmware, command);
}

Bytes confirm(Firmware& firmware, const VexCommand& command) {
    firmware.transaction.reset();
    return makeReply(command, bareMessage(command.generation));
}

struct Continuation {
    Step step;
    Awaits awaited;
    Bytes (*answer)(Firmware&, const VexCommand&);
};

constexpr Continuation continuations[] = {
    {Step::M21, Awaits::KeyExchange, exchangeKeys},
    {Step::M3, Awaits::Permit, install},
    {Step::M5, Awaits::Confirmation, confirm},
};

}  // namespace

Bytes licensingMessage(Firmware& firmware, const VexCommand& command) {
    require(command.body.size() >= messageHeaderSize, status::invalidMessageHeader, "shorter than a message header");
    const uint32_t kind = get32(command.body, 28);
    if (kind == createCommand || kind == exchangeCommand) return begin(firmware, command, kind == exchangeCommand);

    const std::optional<Message> message = decode(command.body, false);
    require(message.has_value(), status::invalidMessage, "the server's message is cut short or altered");
    const std::optional<Transaction>& open = firmware.transaction;
    require(open && message->transaction == open->number && message->generation == command.generation &&
                message->classId == open->permit.classId && message->exchange == open->exchange,
            status::invalidMessage, "the message belongs to no open transaction");
    require(command.classId == open->addressedClass, status::invalidClass, "not the class of the transaction");

    for (const Continuation& next : continuations) {
        if (next.step == message->step && next.awaited == open->awaits) return next.answer(firmware, command);
    }
    throw Refusal{status::invalidMessage, "a step out of order"};
}

// The pending message goes out under whatever class it is asked for. The library takes it for another class's only
// when it does not fit.
Bytes pendingMessage(Firmware& firmware, const VexCommand& command) {
    if (!firmware.pending()) return makeReply(command, bareMessage(command.generation, status::messageNotFound));
    firmware.transaction->addressedClass = command.classId;
    return replyWith(Step::M4, firmware, command);
}

}  // namespace sim
