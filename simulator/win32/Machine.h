#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "simulator/Peers.h"
#include "simulator/win32/Attachment.h"
#include "simulator/win32/Hardware.h"
#include "simulator/win32/RelayService.h"
#include "simulator/win32/Traffic.h"

namespace sim {

class Pipe;
class PipeServer;
class SharedState;

// The platform as the library meets it: PCI devices, the driver's device, the relay and the proxy's server. All state
// is in this object, so it outlives a killed host and a stopped relay. A Wine prefix has room for one at a time, and a
// module of any process reaches it once it has an Attachment.
//
// Any thread may call. The machine serves from threads of its own, which use this program's imports: a test that
// patches ReadFile or the like in its own program must pass on the calls of other threads.
class Machine {
public:
    enum class Relay { Absent, Stopped, Running };

    // The peers must outlive the machine. Where one is missing or throws, the device closes the connection, the relay
    // answers status 0x500 and the proxy status 7.
    struct Setup {
        Hardware hardware = {};
        IFirmware* hub = nullptr;
        IFirmware* rv7 = nullptr;  // behind the RV7 interface, and for platform 27 on the relay
        IServer* server = nullptr;
        Relay relay = Relay::Running;       // a test of the device can save the time of its start
        uint32_t maxMessageLength = 16384;  // of the device; reading a longer reply fails
        bool keepsHistory = true;           // for commands() and proxyCalls()
    };

    explicit Machine(const Setup& setup);
    ~Machine();

    // Peers and hooks run under this lock, so hold it to look into them while a call may be under way. Its holder
    // may use the rest of the machine, but for allClosed().
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(mutex_); }

    // Only while nobody is enumerating.
    void present(const Hardware& hardware);

    RelayService& relay() { return *relay_; }

    // Orders are queued, and used up one by one. The peer is not asked for a reply that was ordered.
    void answerNextCommand(const Reply& reply, size_t times = 1);
    void answerNextProxyCall(const ProxyReply& reply);
    void spoilNextDeviceConnection(DeviceFault fault, size_t times = 1);

    // A hook runs on a thread of the machine once the peer or the queue has answered, and may change the reply. An
    // empty one removes it, but not from within the hook.
    void onCommand(std::function<void(const Command&, Reply&)> hook);
    void onProxyCall(std::function<void(const ProxyCall&, ProxyReply&)> hook);

    // What has arrived since the start or the last forget(). A relay frame with a bad header is no command: it is
    // answered with status 0x400.
    std::vector<Command> commands() const;
    std::vector<ProxyCall> proxyCalls() const;
    void forget();

    // The machine learns of a close a moment after the caller has made it. allClosed() waits for that, and gives
    // false when a connection is still open after 5 s.
    Connections connections(Way way) const;
    bool allClosed() const;

private:
    // Counts one connection as open for as long as it lives.
    class OpenConnection {
    public:
        OpenConnection(Machine& machine, Way way);
        ~OpenConnection();

    private:
        Machine& machine_;
        Connections& counts_;
    };

    void serveDevice(Pipe& pipe, uint32_t platform);
    void serveRelay(Pipe& pipe);
    void serveProxy(Pipe& pipe);

    Reply run(const Command& command);
    ProxyReply run(const ProxyCall& call);
    DeviceFault nextDeviceFault();

    const Setup setup_;
    mutable std::recursive_mutex mutex_;
    mutable std::condition_variable_any closed_;
    std::deque<Reply> replies_;
    std::deque<ProxyReply> proxyReplies_;
    std::deque<DeviceFault> deviceFaults_;
    std::function<void(const Command&, Reply&)> commandHook_;
    std::function<void(const ProxyCall&, ProxyReply&)> proxyHook_;
    std::vector<Command> commands_;
    std::vector<ProxyCall> proxyCalls_;
    Connections connections_[2];
    std::unique_ptr<SharedState> shared_;
    std::vector<std::unique_ptr<PipeServer>> servers_;
    std::optional<RelayService> relay_;
};

}  // namespace sim
