// The replies of every generation of firmware, in every operation that reads one.
#include "tests/fuzz/Conversation.h"

namespace fuzz {

bool run(ByteView input) {
    return Conversation::replay(Hostile::FirmwareAndServer, input);
}

std::vector<Seed> seeds() {
    return Conversation::record(Hostile::FirmwareAndServer);
}

}  // namespace fuzz
