// The messages of the permit server, on their way to firmware that is sound.
#include "tests/fuzz/Conversation.h"

namespace fuzz {

bool run(ByteView input) {
    return Conversation::replay(Hostile::Server, input);
}

std::vector<Seed> seeds() {
    return Conversation::record(Hostile::Server);
}

}  // namespace fuzz
