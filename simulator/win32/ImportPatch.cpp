#include "simulator/win32/ImportPatch.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace sim {

void** ImportPatch::findSlot(HMODULE module, const char* name) {
    auto* base = reinterpret_cast<char*>(module ? module : GetModuleHandleW(nullptr));
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name; ++library) {
        auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slot = reinterpret_cast<void**>(base + library->FirstThunk);
        for (; entry->u1.AddressOfData; ++entry, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal)) continue;
            const auto* import = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + entry->u1.AddressOfData);
            if (std::strcmp(import->Name, name) == 0) return slot;
        }
    }
    return nullptr;
}

void** ImportPatch::requireSlot(HMODULE module, const char* name) {
    if (void** slot = findSlot(module, name)) return slot;
    throw std::runtime_error(std::string("The module does not import ") + name);
}

void* ImportPatch::exchange(void* function) {
    DWORD protection = 0;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
    void* previous = InterlockedExchangePointer(slot_, function);
    VirtualProtect(slot_, sizeof *slot_, protection, &protection);
    return previous;
}

}  // namespace sim
