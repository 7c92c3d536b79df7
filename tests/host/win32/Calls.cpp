#include "tests/host/win32/Calls.h"

namespace test {

void Message::set(const Bytes& bytes) {
    block_ = with(block_, 4, bytes);
    get()->length = static_cast<uint16_t>(bytes.size());
}

ovraStatus install(const Library& library, Order order) {
    return library.ovraPermitInstall(caid, &order.descriptor, order.capability.get(), nullptr, nullptr, order.callback,
                                     order.config, 0);
}

ovraStatus installStep(const Library& library, Message& message, Order order) {
    return library.ovraPermitInstallIndirect(message.get(), &order.descriptor, order.capability.get(), nullptr,
                                             order.callback, order.config, 0);
}

ovraStatus installIndirectly(const Library& library, sim::IServer& server, const Order& order) {
    Message message;
    for (;;) {
        const ovraStatus status = installStep(library, message, order);
        if (status != STATUS_NEED_SUBSEQUENT_CALL) return status;
        const sim::IServer::Answer answer = server.answer(message.bytes());
        if (answer.status != 0) return static_cast<ovraStatus>(answer.status);
        message.set(answer.message);
    }
}

Listing listPermits(const Library& library) {
    ovraPermitInfoArray* array = nullptr;
    Listing listing = {library.ovraGetPermitInfo(&array)};
    if (listing.status != STATUS_OK) return listing;
    for (int i = 0; i < array->count; ++i) listing.permitIds.push_back(uint32_t{array->permits[i]->permitId});
    listing.status = library.ovraDestroyPermitInfo(array);
    return listing;
}

ovraStatus readPlatform(const Library& library) {
    ovraPlatformInfo* info = nullptr;
    const ovraStatus status = library.ovraGetPlatformInfo(&info);
    return status == STATUS_OK ? library.ovraDestroyPlatformInfo(info) : status;
}

ovraStatus passThrough(const Library& library) {
    const ovraPermitClassInfo chipset = {0, 0};
    return library.ovraPassThrough(Binary(hex("a1a2a3")).get(), &chipset, Binary(zeros(3)).get());
}

}  // namespace test
