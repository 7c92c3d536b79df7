// A service that does nothing but run until it is stopped.
#include <windows.h>

static SERVICE_STATUS_HANDLE service;

static void announce(DWORD state) {
    SERVICE_STATUS status = {SERVICE_WIN32_OWN_PROCESS, state, SERVICE_ACCEPT_STOP, 0, 0, 0, 0};
    SetServiceStatus(service, &status);
}

static void WINAPI control(DWORD request) {
    if (request == SERVICE_CONTROL_STOP) announce(SERVICE_STOPPED);
}

static void WINAPI run(DWORD count, wchar_t** arguments) {
    (void)count;
    service = RegisterServiceCtrlHandlerW(arguments[0], control);
    announce(SERVICE_RUNNING);
}

int main(void) {
    const SERVICE_TABLE_ENTRYW services[] = {{L"", run}, {NULL, NULL}};
    return !StartServiceCtrlDispatcherW(services);
}
