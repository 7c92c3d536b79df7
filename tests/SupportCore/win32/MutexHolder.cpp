// mutex_holder NAME release|abandon
//
// Takes the mutex NAME, sets the event NAME-held and waits for NAME-go. It then sets NAME-leaving and ends.
#include <windows.h>

#include "SupportCore/Mutex.h"

int main(int, char** arguments) {
    const kobr::string_t name = utf8ToWide(arguments[1]);
    const auto event = [&](const wchar_t* suffix) {
        return kobr::Handle(OpenEventW(EVENT_ALL_ACCESS, FALSE, (name + suffix).c_str()));
    };
    kobr::GlobalMutex mutex(name);
    const ScopedLock lock(&mutex);
    SetEvent(event(L"-held").get());
    WaitForSingleObject(event(L"-go").get(), 60'000);
    SetEvent(event(L"-leaving").get());
    if (arguments[2] == std::string_view("abandon")) ExitProcess(0);
}
