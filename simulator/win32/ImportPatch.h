#pragma once

#include <windows.h>

namespace sim {

// Replaces one imported function of a loaded module for as long as the object lives. This is how a host stands in for
// what Wine lacks, or watches a system call, without any switch in the library.
class ImportPatch {
public:
    // A null module means this program. Throws std::runtime_error when the module does not import `name`.
    template <typename Function>
    ImportPatch(HMODULE module, const char* name, Function* replacement)
        : slot_(requireSlot(module, name)), original_(exchange(reinterpret_cast<void*>(replacement))) {}
    ~ImportPatch() { exchange(original_); }
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    static bool imports(HMODULE module, const char* name) { return findSlot(module, name) != nullptr; }

    // What the module called before, for a replacement that passes the call on.
    template <typename Function>
    Function* original() const {
        return reinterpret_cast<Function*>(original_);
    }

private:
    static void** findSlot(HMODULE module, const char* name);
    static void** requireSlot(HMODULE module, const char* name);
    void* exchange(void* function);

    void** slot_;
    void* original_;
};

}  // namespace sim
