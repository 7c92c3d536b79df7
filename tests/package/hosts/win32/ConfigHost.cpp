// Provisions twice with a Config of its own: first with parameter files that do not exist, then with the usual ones.
#include <windows.h>

#include <cstdio>

#include <ovra/Config.h>

int main() {
    LoadLibraryW(L"ovraClient.dll");
    ovraUtils::Config config;
    for (const char* path : {"missing.dat", static_cast<const char*>(nullptr)}) {
        config.setValue("GRUMGroupParamsFilePath", path);
        std::printf("%d ", ovraInit(&config));
    }
}
