#include "simulator/win32/Machine.h"

#include <algorithm>
#include <chrono>

#include "simulator/win32/PipeServer.h"
#include "simulator/win32/Protocol.h"
#include "simulator/win32/RelayFrame.h"
#include "simulator/win32/SharedState.h"

namespace sim {
namespace {

constexpr uint32_t rv7Platform = 27;
constexpr uint32_t serviceUnavailable = 7;

template <typename Order>
Order takeFirst(std::deque<Order>& orders) {
    Order order = std::move(orders.front());
    orders.pop_front();
    return order;
}

Reply ask(IFirmware* firmware, const Command& command) {
    try {
        if (firmware) return Reply::message(firmware->handle(command.client, command.platform, command.request));
    } catch (const std::exception&) {
        // A peer that throws is as good as none.
    }
    if (command.way == Way::Device) return Reply::close();
    return Reply::raw(relay_frame::reply(relay_frame::Status::ExecutionFailed, command.platform));
}

IServer::Answer ask(IServer* server, const Bytes& message) {
    try {
        if (server) return server->answer(message);
    } catch (const std::exception&) {
        // As with the firmware.
    }
    return {.status = serviceUnavailable};
}

}  // namespace

Machine::Machine(const Setup& setup) : setup_(setup), shared_(std::make_unique<SharedState>()) {
    // The pipes come first: they fail beside another machine, before anything of that one is touched.
    const auto serve = [this](const wchar_t* name, std::function<void(Pipe&)> serveClient) {
        servers_.push_back(std::make_unique<PipeServer>(name, std::move(serveClient)));
    };
    serve(protocol::hubPipe, [this](Pipe& pipe) { serveDevice(pipe, 0); });
    serve(protocol::rv7Pipe, [this](Pipe& pipe) { serveDevice(pipe, rv7Platform); });
    serve(protocol::relayPipe, [this](Pipe& pipe) { serveRelay(pipe); });
    serve(protocol::proxyPipe, [this](Pipe& pipe) { serveProxy(pipe); });

    present(setup.hardware);
    (*shared_)->threadToWriteShort = 0;
    relay_.emplace();
    if (setup.relay == Relay::Absent) {
        relay_->remove();
    } else {
        relay_->install();
    }
    if (setup.relay == Relay::Running) relay_->start();
}

Machine::~Machine() {
    present({.hubInterface = false});
}

void Machine::present(const Hardware& hardware) {
    shared_->publish(hardware);
}

void Machine::answerNextCommand(const Reply& reply, size_t times) {
    const auto held = lock();
    replies_.insert(replies_.end(), times, reply);
}

void Machine::answerNextProxyCall(const ProxyReply& reply) {
    const auto held = lock();
    proxyReplies_.push_back(reply);
}

void Machine::spoilNextDeviceConnection(DeviceFault fault, size_t times) {
    const auto held = lock();
    deviceFaults_.insert(deviceFaults_.end(), times, fault);
}

void Machine::onCommand(std::function<void(const Command&, Reply&)> hook) {
    const auto held = lock();
    commandHook_ = std::move(hook);
}

void Machine::onProxyCall(std::function<void(const ProxyCall&, ProxyReply&)> hook) {
    const auto held = lock();
    proxyHook_ = std::move(hook);
}

std::vector<Command> Machine::commands() const {
    const auto held = lock();
    return commands_;
}

std::vector<ProxyCall> Machine::proxyCalls() const {
    const auto held = lock();
    return proxyCalls_;
}

void Machine::forget() {
    const auto held = lock();
    commands_.clear();
    proxyCalls_.clear();
}

Connections Machine::connections(Way way) const {
    const auto held = lock();
    return connections_[static_cast<size_t>(way)];
}

bool Machine::allClosed() const {
    auto held = lock();
    return closed_.wait_for(held, std::chrono::seconds(5), [this] {
        return std::ranges::all_of(connections_, [](const Connections& way) { return way.opened == way.closed; });
    });
}

Reply Machine::run(const Command& command) {
    const auto held = lock();
    if (setup_.keepsHistory) commands_.push_back(command);
    IFirmware* firmware = command.platform == rv7Platform ? setup_.rv7 : setup_.hub;
    Reply reply = replies_.empty() ? ask(firmware, command) : takeFirst(replies_);
    if (commandHook_) commandHook_(command, reply);
    return reply;
}

ProxyReply Machine::run(const ProxyCall& call) {
    const auto held = lock();
    if (setup_.keepsHistory) proxyCalls_.push_back(call);
    ProxyReply reply = proxyReplies_.empty() ? ProxyReply{ask(setup_.server, call.message)} : takeFirst(proxyReplies_);
    if (proxyHook_) proxyHook_(call, reply);
    return reply;
}

DeviceFault Machine::nextDeviceFault() {
    const auto held = lock();
    return deviceFaults_.empty() ? DeviceFault::None : takeFirst(deviceFaults_);
}

Machine::OpenConnection::OpenConnection(Machine& machine, Way way)
    : machine_(machine), counts_(machine.connections_[static_cast<size_t>(way)]) {
    const auto held = machine_.lock();
    ++counts_.opened;
}

Machine::OpenConnection::~OpenConnection() {
    const auto held = machine_.lock();
    ++counts_.closed;
    machine_.closed_.notify_all();
}

}  // namespace sim
