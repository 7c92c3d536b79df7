#pragma once

#include <memory>
#include <vector>

namespace sim {

class ImportPatch;

// Leads a module's calls of the configuration manager and of the driver to the Machine, in whichever process that
// lives and whether it is made before or after this object. Without a Machine there are no devices.
//
// It replaces those of these imports that the module has: the CM_* functions for device identifiers, nodes and
// interfaces, DeviceIoControl, WriteFile (to cut a write short) and connect (to note who calls). To make one of them
// fail, lay an ImportPatch over it and end that first.
class Attachment {
public:
    // An HMODULE that stays loaded for as long as the object lives, or null for this program.
    explicit Attachment(void* module = nullptr);
    ~Attachment();

private:
    std::vector<std::unique_ptr<ImportPatch>> patches_;
};

}  // namespace sim
