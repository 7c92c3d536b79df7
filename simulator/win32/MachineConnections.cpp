// How the Machine talks on each of its pipes.
#include <array>

#include "simulator/win32/Machine.h"
#include "simulator/win32/Pipe.h"
#include "simulator/win32/Protocol.h"
#include "simulator/win32/RelayFrame.h"
#include "simulator/win32/SharedState.h"
#include "src/detection/PlatformIdentifiers.h"

namespace sim {
namespace {

using namespace protocol;
namespace identifiers = kobr::identifiers;

constexpr uint8_t driverVersion[] = {1, 2, 3, 4, 0};  // major, minor, hotfix and a 16-bit build
constexpr uint8_t clientProtocolVersion[] = {1};

std::optional<Control> asControl(View message) {
    if (message.size() != sizeof(Control) || read<uint64_t>(message) != Control::mark) return std::nullopt;
    return read<Control>(message);
}

std::optional<Client> clientOf(const Control& control) {
    const auto found = std::ranges::find(clientGuids, read<identifiers::Guid>(control.input));
    if (control.inputSize != sizeof(identifiers::Guid) || found == clientGuids.end()) return std::nullopt;
    return static_cast<Client>(found - clientGuids.begin());
}

Reply controlOutput(Bytes output, bool cutShort) {
    if (cutShort) output.pop_back();
    return Reply::message(std::move(output));
}

Reply answerVersion(const Control& control, DeviceFault fault) {
    if (control.inputSize != 0 || fault == DeviceFault::VersionFails) return Reply::close();
    if (fault == DeviceFault::VersionSilent) return Reply::silence();
    return controlOutput(pack(driverVersion), fault == DeviceFault::VersionShort);
}

Reply answerConnect(uint32_t maxMessageLength, DeviceFault fault) {
    if (fault == DeviceFault::ConnectFails) return Reply::close();
    if (fault == DeviceFault::ZeroMaxLength) maxMessageLength = 0;
    return controlOutput(pack(maxMessageLength, clientProtocolVersion), fault == DeviceFault::ConnectShort);
}

// Gives false when the connection is to end.
bool deliver(Pipe& pipe, const Reply& reply) {
    if (reply.kind == Reply::Kind::Silence) return true;
    if (reply.kind == Reply::Kind::Close || reply.kind == Reply::Kind::Reset) return false;
    return inPieces(reply.bytes, reply.pieceSize, [&](View piece) { return pipe.write(piece); });
}

}  // namespace

void Machine::serveDevice(Pipe& pipe, uint32_t platform) {
    const OpenConnection connection(*this, Way::Device);
    const DeviceFault fault = nextDeviceFault();
    std::optional<Command> command;  // set once a client is connected

    while (std::optional<Bytes> message = pipe.read()) {
        Reply reply = Reply::close();
        const std::optional<Control> control = asControl(*message);
        if (control && control->code == Control::getVersion) {
            reply = answerVersion(*control, fault);
        } else if (const std::optional<Client> client = control ? clientOf(*control) : std::nullopt) {
            command = {.client = *client, .platform = platform, .process = control->process, .thread = control->thread};
            (*shared_)->threadToWriteShort = fault == DeviceFault::ShortWrite ? control->thread : 0;
            reply = answerConnect(setup_.maxMessageLength, fault);
        } else if (fault == DeviceFault::ShortWrite) {
            reply = Reply::silence();
        } else if (!control && command) {
            command->request = std::move(*message);
            reply = run(*command);
        }
        if (!deliver(pipe, reply)) return;
    }
}

void Machine::serveRelay(Pipe& pipe) {
    using relay_frame::Status;
    while (const std::optional<Bytes> frame = pipe.read()) {
        const OpenConnection connection(*this, Way::Relay);
        Reply reply = Reply::raw(relay_frame::reply(Status::InvalidMessage, 0));
        if (std::optional<Command> command = relay_frame::parse(*frame)) {
            const SharedState::Caller caller = (*shared_)->lastToConnect;
            command->process = caller.process;
            command->thread = caller.thread;
            reply = run(*command);
            if (reply.kind == Reply::Kind::Message) {
                reply.bytes = relay_frame::reply(Status::Ok, command->platform, reply.bytes);
            }
        }
        if (!pipe.ask(pack(RelayOrder{reply.kind, static_cast<uint32_t>(reply.pieceSize)}, reply.bytes))) return;
    }
}

void Machine::serveProxy(Pipe& pipe) {
    while (const std::optional<Bytes> message = pipe.read()) {
        const auto request = read<ProxyRequest>(*message);
        const View rest = View(*message).subspan(sizeof request);
        if (rest.size() < request.length) return;
        const auto payload = rest.begin() + request.length;

        const ProxyReply reply = run(ProxyCall{
            .version = request.version,
            .platform = request.platform,
            .classId = request.classId,
            .caid = request.caid,
            .config = request.config,
            .groupId = request.groupId,
            .capacity = request.capacity,
            .message = Bytes(rest.begin(), payload),
            .payload = request.hasPayload ? std::optional(Bytes(payload, rest.end())) : std::nullopt,
            .process = request.process,
            .thread = request.thread,
        });
        const IServer::Answer& answer = reply.answer;
        const ProxyResponse response = {answer.status, answer.error,
                                        reply.claimedLength.value_or(static_cast<uint16_t>(answer.message.size())),
                                        reply.claimedCapacity.value_or(request.capacity)};
        if (!pipe.write(pack(response, answer.message))) return;
    }
}

}  // namespace sim
