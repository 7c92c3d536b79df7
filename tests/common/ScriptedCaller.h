#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "SupportCore/BufferWriter.h"
#include "tests/common/Bytes.h"
#include "transport/DruvCallerBase.h"
#include "transport/QxiException.h"

namespace test {

// A transport that notes each request and answers from memory: with the next of `replies`, and when those are used up
// through `otherwise`. An answer of std::nullopt is a failed exchange.
class ScriptedCaller : public kobr::DruvCallerBase {
public:
    using Reply = std::optional<Bytes>;

    ScriptedCaller(std::initializer_list<Reply> script = {}) : replies(script) {}

    std::deque<Reply> replies;
    std::function<Reply(kobr::DruvClientType, const Bytes&)> otherwise = [](auto, auto&) { return std::nullopt; };

    std::vector<Bytes> requests;
    std::vector<kobr::DruvClientType> clients;

    using DruvCallerBase::MalCommand;
    bool MalCommand(kobr::DruvClientType client, const uint8_t* request, size_t length, kobr::Buffer& reply) override {
        requests.emplace_back(request, request + length);
        clients.push_back(client);
        const Reply answer = replies.empty() ? otherwise(client, requests.back()) : replies.front();
        if (!replies.empty()) replies.pop_front();
        if (!answer) return false;
        reply.Alloc(answer->size());
        kobr::BufferWriter(reply).write(*answer);
        return true;
    }
};

// The reason of the QxiException that `action` throws. Any other exception passes on.
std::optional<kobr::QxiException::QxiExceptionReason> reasonOf(auto action) {
    try {
        action();
    } catch (const kobr::QxiException& error) {
        return error.reason();
    }
    return std::nullopt;
}

}  // namespace test
