// The two requests that the session manager takes.
#pragma once

#include "firmware/CommandBuilder.h"
#include "firmware/provisioning/GroupFiles.h"
#include "firmware/provisioning/SigmaVersion.h"

namespace kobr {

CommandBuilder buildStatusRequest(const SigmaVersion& version);

// Throws BufferWriterException when the parameters or the legacy certificate are longer than their fields.
CommandBuilder buildProvisionRequest(const SigmaVersion& version, const GroupMaterial& material);

}  // namespace kobr
