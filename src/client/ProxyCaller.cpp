#include "client/ProxyCaller.h"

namespace proxyCaller {

ovraProxyCaller::ovraProxyCaller() {
    module_.load(L"ovraProxy.dll", ownDirectory());
    ovraMessage_ = reinterpret_cast<ovraMessageFunction>(module_.getProcAddress("ovraMessage"));
    ovraMessage_Ex_ = reinterpret_cast<ovraMessageExFunction>(module_.getProcAddress("ovraMessage_Ex"));
}

ovraMessageResult ovraProxyCaller::message(uint32_t a, void* b, void* c, void* d, void* e) {
    return ovraMessage_(a, b, c, d, e);
}

}  // namespace proxyCaller

proxyCaller::ovraProxyCaller& getProxyCaller() {
    static proxyCaller::ovraProxyCaller caller;
    return caller;
}
