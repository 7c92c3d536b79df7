// ovraProxy.dll: carries a message to the Machine's permit server and puts the answer in its place.
#include "simulator/win32/Pipe.h"
#include "simulator/win32/Protocol.h"

namespace sim {
namespace {

using namespace protocol;

struct Result {
    uint32_t status;
    uint32_t error;
};

constexpr Result failed = {2, 0};
constexpr Result invalidParameter = {3, 0};
constexpr Result noConnection = {8, 0};

constexpr size_t blockSize = 56;

Result carry(View block) {
    // A message buffer is a 16-bit length, a 16-bit capacity and the data. A payload has only the length before it.
    auto* buffer = read<uint8_t*>(block, 24);
    const auto* payload = read<const uint8_t*>(block, 32);
    if (!buffer) return invalidParameter;
    const ProxyRequest request = {
        .caid = read<uint64_t>(block, 16),
        .config = read<uint64_t>(block, 40),
        .platform = read<uint32_t>(block, 4),
        .groupId = read<uint32_t>(block, 48),
        .process = GetCurrentProcessId(),
        .thread = GetCurrentThreadId(),
        .version = read<uint16_t>(block, 0),
        .classId = read<uint16_t>(block, 8),
        .capacity = read<uint16_t>({buffer, 4}, 2),
        .length = read<uint16_t>({buffer, 4}, 0),
        .hasPayload = payload != nullptr,
    };
    if (request.length > request.capacity) return invalidParameter;
    uint8_t* data = buffer + 4;
    Bytes question = pack(request, {data, request.length});
    if (payload) question.insert(question.end(), payload + 2, payload + 2 + read<uint16_t>({payload, 2}));

    std::optional<Pipe> machine = Pipe::open(proxyPipe);
    const std::optional<Bytes> answer = machine ? machine->ask(question) : std::nullopt;
    if (!answer) return noConnection;

    const auto response = read<ProxyResponse>(*answer);
    if (response.status == 0) {
        const View message = View(*answer).subspan(sizeof response);
        std::copy_n(message.begin(), std::min<size_t>(message.size(), request.capacity), data);
        std::memcpy(buffer, &response.length, 2);
        std::memcpy(buffer + 2, &response.capacity, 2);
    }
    return {response.status, response.error};
}

}  // namespace
}  // namespace sim

extern "C" {

// The library requires this entry but never calls it, and nothing says what its arguments mean.
__declspec(dllexport) sim::Result ovraMessage(uint32_t, void*, void*, void*, void*) {
    return sim::failed;
}

__declspec(dllexport) sim::Result ovraMessage_Ex(const uint8_t* block) {
    try {
        return block ? sim::carry({block, sim::blockSize}) : sim::invalidParameter;
    } catch (const std::exception&) {
        return sim::failed;
    }
}
}
