/* Compiled as strict C99 and as C++, with the Windows headers before and after the library's. */
#ifdef WINDOWS_FIRST
#include <windows.h>
#endif
#ifdef NTSTATUS_FIRST
#include <ntstatus.h>
#endif

#include <ovra/ovraClient.h>

#if !defined(WINDOWS_FIRST) && !defined(NTSTATUS_FIRST)
#include <windows.h>
#endif

#define EXPECT_OFFSET(type, field, offset) typedef char field##Offset[offsetof(type, field) == (offset) ? 1 : -1]
EXPECT_OFFSET(ovraPlatformInfo, classes, 10);
EXPECT_OFFSET(ovraPermitInfo, attributes, 30);
EXPECT_OFFSET(ovraPermitInfoArray, permits, 8);
EXPECT_OFFSET(ovraPermitInfoDescriptor, period, 10);

int isProvisioned(void) {
    const ovraStatus status = ovraInit(NULL);
    return status == STATUS_OK;
}
