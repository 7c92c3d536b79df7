/* A host of ovraClientCore.dll: it provisions the platform, installs one permit, and lists the permits. */
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <ovra/ovraClient.h>

/* HOZ has no ovraPlatformType, so it is known by the code that ovraGetPlatformType gives. */
enum { HOZ_CODE = 8 };

/* In the order of ovraPlatformType. */
static const char* const platformNames[] = {"FAM", "DOV", "WUL", "KIV", "WUL_QX8", "ZEF", "MOQ", "RUP", "JOM",
                                            "VUN", "NEH", "FEQ", "WIZ", "YOF",     "RAV", "KUF", "FAZ", "BOM",
                                            "MUZ", "GOJ", "HAJ", "PEV", "ROSU",    "TOB", "RV7"};

static const char* const stepNames[] = {
    [OVRA_STEP_M1_TO_FIRMWARE] = "the request goes to the firmware",
    [OVRA_STEP_M1_ACCEPTED] = "the firmware has accepted it",
    [OVRA_STEP_M2_READY] = "its answer goes to the server",
    [OVRA_STEP_M2_1_RECEIVED] = "the server opens a group-key exchange",
    [OVRA_STEP_M2_2_READY] = "the firmware's share goes to the server",
    [OVRA_STEP_M3_RECEIVED] = "the server has sent the permit",
    [OVRA_STEP_M3_TO_FIRMWARE] = "the permit goes to the firmware",
    [OVRA_STEP_M3_INSTALLED] = "the firmware has installed it",
    [OVRA_STEP_M4_READY] = "its receipt goes to the server",
    [OVRA_STEP_M5_RECEIVED] = "the server has confirmed",
    [OVRA_STEP_M5_TO_FIRMWARE] = "the confirmation goes to the firmware",
};

/* The capability to ask for, as the permit's issuer describes it: a header, a subclass, and here feature 7. */
static const uint8_t wantedCapability[20] = {4, 0, 20, 0, 0, 0, 0, 0, 7, 0, 0, 0};

static bool succeeded(const char* function, ovraStatus status) {
    if (status != STATUS_OK) fprintf(stderr, "%s failed with status %d\n", function, (int)status);
    return status == STATUS_OK;
}

/* FAM, DOV and WUL hold no group-signature identity: ovraInit succeeds there without asking the firmware. */
static bool holdsIdentity(int32_t platform) {
    return platform != OVRA_PLATFORM_FAM && platform != OVRA_PLATFORM_DOV && platform != OVRA_PLATFORM_WUL;
}

static bool provision(bool offered) {
    const ovraStatus status = ovraInit(NULL);
    if (status == STATUS_NOT_SUPPORTED_PLATFORM || (status == STATUS_OK && !offered)) {
        puts("Provisioning: not offered on this platform");
        return true;
    }
    if (status == STATUS_OK) puts("Provisioning: done");
    return succeeded("ovraInit", status);
}

static bool listPermits(const char* title) {
    ovraPermitInfoArray* array = NULL;
    if (!succeeded("ovraGetPermitInfo", ovraGetPermitInfo(&array))) return false;

    bool complete = true;
    printf("%s: %d\n", title, array->count);
    for (int i = 0; i < array->count; ++i) {
        const ovraPermitInfo* permit = array->permits[i];
        const ovraBinary* capability = ovraGetPermitInfoCapability(permit); /* goes with the array */
        printf("  permit 0x%lx, class %d, ", (unsigned long)permit->permitId, permit->classId);
        if (capability) {
            printf("capability of %d bytes\n", capability->size);
        } else {
            puts("capability unreadable");
            complete = false;
        }
    }
    return succeeded("ovraDestroyPermitInfo", ovraDestroyPermitInfo(array)) && complete;
}

static void showStep(int step) {
    printf("  step %2d: %s\n", step, stepNames[step]);
}

static bool installPermit(void) {
    static int session; /* only the proxy gives this handle a meaning */
    const ovraPermitInfoDescriptor descriptor = {.permitClassInfo = {.classId = 0}, .permitId = OVRA_NO_PERMIT};

    ovraBinary* capability = malloc(sizeof(ovraBinary) + sizeof wantedCapability);
    if (!capability) return succeeded("malloc", STATUS_ERROR);
    capability->size = sizeof wantedCapability;
    memcpy(capability->data, wantedCapability, sizeof wantedCapability);

    /* While a transaction is pending, an installation completes that one in place of the permit asked for. */
    ovraStatus status = STATUS_OK;
    if (ovraGetGlobalAttribute(OVRA_GLOBAL_PENDING_MESSAGE) == 1) {
        puts("Completing an interrupted installation:");
        status = ovraPermitInstall(&session, &descriptor, capability, NULL, NULL, showStep, NULL, 0);
    }
    if (status == STATUS_OK) {
        puts("Installing a permit:");
        status = ovraPermitInstall(&session, &descriptor, capability, NULL, NULL, showStep, NULL, 0);
    }
    free(capability);
    return succeeded("ovraPermitInstall", status);
}

static bool run(void) {
    const ovraClientVersion version = ovraGetClientVersion();
    if (!version.valid) return succeeded("ovraGetClientVersion", STATUS_ERROR);
    printf("oVRA client %s\n", version.text);

    if (ovraGetPlatformType() == HOZ_CODE) {
        puts("Platform: HOZ");
        if (!provision(true) || !listPermits("Permits")) return false;
        puts("Installing a permit: not offered on this platform");
        return true;
    }

    const int32_t platform = ovraGetGlobalAttribute(OVRA_GLOBAL_PLATFORM_TYPE);
    if (platform < 0 || platform > OVRA_PLATFORM_RV7) return succeeded("ovraGetGlobalAttribute", platform);
    printf("Platform: %s\n", platformNames[platform]);
    if (!provision(holdsIdentity(platform))) return false;

    if (platform == OVRA_PLATFORM_FAM) {
        puts("Listing and installing permits: not offered on this platform");
        return true;
    }
    return listPermits("Permits before") && installPermit() && listPermits("Permits after");
}

int main(void) {
    setvbuf(stdout, NULL, _IONBF, 0); /* so that each step shows as it happens */

    /* The library serves only a process that has this module. */
    if (!LoadLibraryW(L"ovraClient.dll")) {
        fprintf(stderr, "ovraClient.dll could not be loaded: error %lu\n", GetLastError());
        return EXIT_FAILURE;
    }
    return run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
