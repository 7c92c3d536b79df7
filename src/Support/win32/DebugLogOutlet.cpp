#include "Support/DebugLogOutlet.h"

#include <windows.h>

void DebugLogOutlet::Dump(const kobr::string_t& text) {
    OutputDebugStringW((text + L"\r\n").c_str());
}
