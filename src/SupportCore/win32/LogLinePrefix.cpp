#include <windows.h>

#include <cstdio>

#include "SupportCore/LogSink.h"

std::string logLinePrefix() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char prefix[256];
    const int length = std::snprintf(prefix, sizeof prefix, "%4u-%02u-%02u %02u:%02u:%02u:%03u %016llx ", now.wYear,
                                     now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds,
                                     static_cast<unsigned long long>(GetCurrentThreadId()));
    return {prefix, static_cast<size_t>(length)};
}
