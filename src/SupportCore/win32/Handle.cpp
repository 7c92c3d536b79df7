#include "SupportCore/Handle.h"

#include <windows.h>

namespace kobr {

void HandleCloser::operator()(void* handle) const {
    CloseHandle(handle);
}

Handle adoptHandle(void* handle) {
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace kobr
