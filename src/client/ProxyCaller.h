#pragma once

#include "Support/SOloader.h"
#include "SupportCore/Text.h"
#include "client/ProxyInterface.h"

namespace proxyCaller {

// The way to the permit server. Results come back as the proxy gave them.
class IovraProxyCaller {
public:
    virtual ovraMessageResult message(uint32_t a, void* b, void* c, void* d, void* e) = 0;
    virtual ovraMessageResult messageEx(ovraMessageParams* params) = 0;
    virtual ~IovraProxyCaller() = default;
};

// Keeps ovraProxy.dll loaded, from this library's own directory and never from the search path.
class ovraProxyCaller : public IovraProxyCaller {
public:
    // Throws MissingFileError when it cannot be loaded, and SysException when it lacks an entry point.
    ovraProxyCaller();

    ovraMessageResult message(uint32_t a, void* b, void* c, void* d, void* e) override;
    ovraMessageResult messageEx(ovraMessageParams* params) override { return ovraMessage_Ex_(params); }

    ovraMessageExFunction messageExEntry() const { return ovraMessage_Ex_; }

private:
    // Without a final backslash. Throws InternalError.
    static kobr::string_t ownDirectory();

    SOloader module_;
    ovraMessageFunction ovraMessage_;
    ovraMessageExFunction ovraMessage_Ex_;
};

}  // namespace proxyCaller

// The one caller of the process. While the proxy cannot be loaded this throws, and the next call tries again.
proxyCaller::ovraProxyCaller& getProxyCaller();
