#include "client/ProxyCaller.h"

#include <windows.h>

#include <shlwapi.h>

#include "Support/ModuleInfo.h"
#include "Support/SystemError.h"
#include "SupportCore/LogItem.h"

// The linker's name for the first byte of this module, whose address is the module's handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

kobr::string_t proxyCaller::ovraProxyCaller::ownDirectory() {
    kobr::string_t path;
    try {
        path = getModulePath(&__ImageBase);
    } catch (const SysException& failure) {
        LogItem().fatal() << "Failed to get module file name " << failure.error();
        throw InternalError("ovraProxyCaller:46") << "Failed to get module file name " << failure.error();
    }
    if (!PathRemoveFileSpecW(path.data())) {
        LogItem().fatal() << "PathRemoveFileSpec failed on" << wideToNarrow(path);
        throw InternalError("ovraProxyCaller:52") << "PathRemoveFileSpec failed on" << wideToNarrow(path);
    }
    path.resize(path.find(L'\0'));
    return path;
}
