// ovraClient.dll: the library only asks that a module of this name be loaded.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) {
    return TRUE;
}
