#include "simulator/firmware/PermitServer.h"

#include "simulator/firmware/Complaints.h"
#include "simulator/firmware/Message.h"

namespace sim {

IServer::Answer PermitServer::answer(const Bytes& bytes) {
    using Step = Message::Step;

    ++messageCount;
    if (recordsMessages) messages.push_back(bytes);

    const auto reject = [&](const char* fault) {
        complain(complaints, "a message of " + std::to_string(bytes.size()) + " bytes " + fault);
        return Answer{.status = 2, .error = 1};
    };
    std::optional<Message> message = decode(bytes, true);
    if (!message) return reject("is cut short or altered");

    switch (message->step) {
        case Step::M2:
            message->step = message->wantsKeyExchange ? Step::M21 : Step::M3;
            break;
        case Step::M22:
            message->step = Step::M3;
            break;
        case Step::M4:
            message->step = Step::M5;
            break;
        default:
            return reject("is the server's own");
    }

    if (refusal) {
        if (refusal->after == 0) return {refusal->status, refusal->error};
        --refusal->after;
    }
    message->containerFirst = containerFirst;
    return {.message = encode(*message)};
}

}  // namespace sim
