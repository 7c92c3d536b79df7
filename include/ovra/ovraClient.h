/*
 * The interface of ovraClientCore.dll, which manages the capability permits held by a platform's QX firmware.
 * It compiles as C99 and as C++, before or after the Windows headers.
 *
 * What holds for every function unless its comment says otherwise:
 *
 * - The host must have loaded ovraClient.dll. Without it a call fails with STATUS_ERROR, or with its own failure value.
 * - Any thread may call. All work is done on that thread; the library starts none, and no exception leaves it.
 * - The library keeps no pointer that the host passed once the call has returned.
 * - A function that REACHES THE FIRMWARE first waits, without limit, for a lock that all processes of the machine
 *   share, and holds it until it returns. Each firmware command then takes as long as its transport allows: the relay
 *   has no time limit, and starting its service can add 77 s; the device makes 8 attempts 10 s apart, and gives each
 *   transfer 90 s and each of the two steps of connecting 45 min (all by default). Both send a command again when
 *   its reply is lost.
 * - Such a function fails with STATUS_ERROR, or with its own failure value, on an unknown platform and for a bad
 *   setting of the transport. STATUS_UNKNOWN_PLATFORM and STATUS_MISSING_CONFIG come only from the proxy.
 * - A function that only READS OR FREES RECORDS never waits for the firmware.
 */
#ifndef OVRA_CLIENT_H
#define OVRA_CLIENT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define OVRA_ENUM(name) enum name : int32_t
#define OVRA_ASSERT_SIZE(type, size) static_assert(sizeof(type) == (size), "the size of " #type)
namespace ovraUtils {
class Config;
}
/* The host's own settings, see <ovra/Config.h>. NULL means the configuration file and the built-in defaults. */
typedef ovraUtils::Config ovraConfig;
extern "C" {
#else
#define OVRA_ENUM(name)   \
    typedef int32_t name; \
    enum name##Values
#define OVRA_ASSERT_SIZE(type, size) typedef char type##HasItsSize[sizeof(type) == (size) ? 1 : -1]
/* Only C++ can build one. Pass NULL, which means the configuration file and the built-in defaults. */
typedef struct ovraConfig ovraConfig;
#endif

/* Several records end in an array without a size, which every C++ compiler takes as an extension. */
#if defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4200)
#elif defined(__cplusplus)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif

/* <ntstatus.h> has macros of these two names. A host that includes it must write 14 and 17 instead. */
#pragma push_macro("STATUS_INVALID_BUFFER_SIZE")
#pragma push_macro("STATUS_INVALID_MESSAGE")
#undef STATUS_INVALID_BUFFER_SIZE
#undef STATUS_INVALID_MESSAGE

/* clang-format off */
OVRA_ENUM(ovraStatus) {
    STATUS_OK                       = 0,
    STATUS_UNKNOWN_PARAM            = 1,
    STATUS_ERROR                    = 2,
    STATUS_INVALID_PARAM            = 3,
    STATUS_MISSING_CONFIG           = 4,
    STATUS_MISSING_QXI              = 5,
    STATUS_UNKNOWN_PLATFORM         = 6,
    STATUS_SERVICE_UNAVAILABLE      = 7,
    STATUS_CONNECTION_ERROR         = 8,
    STATUS_PENDING_TRANSACTION      = 9,
    STATUS_GRUM_GROUP_REVOKED       = 10,
    STATUS_GRUM_KEY_REVOKED         = 11,
    STATUS_GRUM_SIG_REVOKED         = 12,
    /* 13 is reserved */
    STATUS_INVALID_BUFFER_SIZE      = 14,
    STATUS_IN_PROGRESS              = 15,
    STATUS_NEED_GRUM_REKEY          = 16,
    STATUS_INVALID_MESSAGE          = 17,
    STATUS_NEED_SUBSEQUENT_CALL     = 18,
    STATUS_INVALID_SCP_VERSION      = 19,
    STATUS_PROVISIONING_IN_PROGRESS = 20,
    STATUS_EBO_BROKER_STATUS_WAIT   = 21,
    STATUS_QXI_COMMUNICATION_ERROR  = 22,
    STATUS_NOT_SUPPORTED_PLATFORM   = 23
};

/* The public numbering of platforms: global attribute 0, and what the proxy is told. HOZ has no number here. */
OVRA_ENUM(ovraPlatformType) {
    OVRA_PLATFORM_FAM, OVRA_PLATFORM_DOV, OVRA_PLATFORM_WUL, OVRA_PLATFORM_KIV,  OVRA_PLATFORM_WUL_QX8,
    OVRA_PLATFORM_ZEF, OVRA_PLATFORM_MOQ, OVRA_PLATFORM_RUP, OVRA_PLATFORM_JOM,  OVRA_PLATFORM_VUN,
    OVRA_PLATFORM_NEH, OVRA_PLATFORM_FEQ, OVRA_PLATFORM_WIZ, OVRA_PLATFORM_YOF,  OVRA_PLATFORM_RAV,
    OVRA_PLATFORM_KUF, OVRA_PLATFORM_FAZ, OVRA_PLATFORM_BOM, OVRA_PLATFORM_MUZ,  OVRA_PLATFORM_GOJ,
    OVRA_PLATFORM_HAJ, OVRA_PLATFORM_PEV, OVRA_PLATFORM_ROSU, OVRA_PLATFORM_TOB, OVRA_PLATFORM_RV7
};

OVRA_ENUM(ovraGlobalAttributeId) {
    OVRA_GLOBAL_PLATFORM_TYPE   = 0, /* an ovraPlatformType */
    OVRA_GLOBAL_PENDING_MESSAGE = 1  /* 1 while the firmware holds an interrupted transaction, else 0 */
};

/* Each is read from the ovraPermitInfo; what the bits mean is between the firmware and the permit's issuer. */
OVRA_ENUM(ovraPermitAttributeId) {
    OVRA_PERMIT_ID                = 0,
    OVRA_PERMIT_CLASS_ID          = 1,
    OVRA_PERMIT_EXPIRATION_OPTION = 2,
    OVRA_PERMIT_TYPE_BIT_31       = 3,
    /* 4 is not supported */
    OVRA_PERMIT_TYPE_BIT_29       = 5,
    OVRA_PERMIT_TYPE_BIT_28       = 6,
    OVRA_PERMIT_TYPE_BIT_27       = 7,
    OVRA_PERMIT_STATE             = 8, /* from the low five bits of `attributes`: 0 is 0, 1 and 3 are 1, 17 is 2,
                                          8 is 3, 5 is 4, and any other is OVRA_ATTRIBUTE_NOT_SUPPORTED */
    OVRA_PERMIT_ATTRIBUTES_BIT_16 = 9
};

/* What the two attribute queries return in place of a value. */
enum {
    OVRA_ATTRIBUTE_NOT_SUPPORTED            = -1,
    OVRA_ATTRIBUTE_PERMIT_NOT_FOUND         = -2,
    OVRA_ATTRIBUTE_GENERIC_ERROR            = -3,
    OVRA_ATTRIBUTE_UNKNOWN_PLATFORM         = -4, /* reserved: nothing leads to these two at present */
    OVRA_ATTRIBUTE_ANOTHER_CALL_IN_PROGRESS = -5
};

/* The steps of an installation, as its callback is told them. A recovery has only the last three. */
enum {
    OVRA_STEP_M1_TO_FIRMWARE = 0,  /* the request is about to go to the firmware */
    OVRA_STEP_M1_ACCEPTED    = 1,  /* the firmware has answered it */
    OVRA_STEP_M2_READY       = 2,  /* that answer is ready for the server */
    OVRA_STEP_M2_1_RECEIVED  = 3,  /* the server opens a group-key exchange */
    OVRA_STEP_M2_2_READY     = 4,  /* the firmware's answer is ready for the server */
    OVRA_STEP_M3_RECEIVED    = 5,  /* the server has sent the permit */
    OVRA_STEP_M3_TO_FIRMWARE = 6,  /* it is about to go to the firmware; a short transaction ends here */
    OVRA_STEP_M3_INSTALLED   = 7,  /* the firmware has installed it */
    OVRA_STEP_M4_READY       = 8,  /* the firmware's receipt is ready for the server */
    OVRA_STEP_M5_RECEIVED    = 9,  /* the server has confirmed */
    OVRA_STEP_M5_TO_FIRMWARE = 10  /* the confirmation is about to go to the firmware */
};
/* clang-format on */

#pragma pop_macro("STATUS_INVALID_BUFFER_SIZE")
#pragma pop_macro("STATUS_INVALID_MESSAGE")

/* In a descriptor: no installed permit, so a new one is created. */
#define OVRA_NO_PERMIT 0xFFFFFFFFu

/* A message capacity that holds every message of a transaction. */
#define OVRA_MESSAGE_CAPACITY 8192

typedef struct ovraClientVersion {
    uint16_t valid; /* 1, or 0 with an empty text after a failure */
    char text[128]; /* four numbers with dots between them, and a NUL */
} ovraClientVersion;
OVRA_ASSERT_SIZE(ovraClientVersion, 130);

/* Allocate sizeof(ovraBinary) + size bytes. */
typedef struct ovraBinary {
    uint16_t size;
    uint8_t data[];
} ovraBinary;
OVRA_ASSERT_SIZE(ovraBinary, 2);

/* Allocate sizeof(ovraMessageBuffer) + capacity bytes. */
typedef struct ovraMessageBuffer {
    uint16_t length; /* of the message; never more than the capacity */
    uint16_t capacity;
    uint8_t data[];
} ovraMessageBuffer;
OVRA_ASSERT_SIZE(ovraMessageBuffer, 4);

typedef struct ovraPermitClassInfo {
    uint16_t classId;
    uint16_t subClassId;
} ovraPermitClassInfo;
OVRA_ASSERT_SIZE(ovraPermitClassInfo, 4);

/* The permit to install. */
typedef struct ovraPermitInfoDescriptor {
    ovraPermitClassInfo permitClassInfo; /* its subClassId is only logged */
    uint32_t permitId;                   /* the installed permit to exchange, or OVRA_NO_PERMIT */
    uint8_t deletionPeriod;              /* sent from QX8 on */
    uint8_t featureFlags;
    uint8_t period; /* sent on DOV and WUL */
} ovraPermitInfoDescriptor;
OVRA_ASSERT_SIZE(ovraPermitInfoDescriptor, 12);

typedef struct ovraPlatformInfo {
    uint16_t deviceIdNlb; /* the PCI device ID of the platform controller hub; 0 on FAM */
    uint16_t reserved1;
    uint32_t cpuComplexId; /* 0 on FAM */
    uint8_t classCount;
    uint8_t reserved2;
    ovraPermitClassInfo classes[]; /* the permit classes that the firmware has plug-ins for */
} ovraPlatformInfo;
OVRA_ASSERT_SIZE(ovraPlatformInfo, 12);

/* One installed permit, as the firmware reported it. The queries know it by its address: a copy is not found. */
#pragma pack(push, 1)
typedef struct ovraPermitInfo {
    uint32_t permitId;
    uint16_t classId;
    uint32_t permitType;
    uint32_t issuedSeconds; /* the server's time stamp */
    uint32_t issuedFraction;
    uint32_t activatedSeconds; /* the firmware's time stamp */
    uint32_t activatedFraction;
    uint8_t executionTimeOption;
    uint8_t expirationOption;
    uint16_t reserved1;
    uint32_t attributes;
    const uint8_t* capability;
    uint32_t capabilitySize;
    uint32_t reserved2;
} ovraPermitInfo;
#pragma pack(pop)
OVRA_ASSERT_SIZE(ovraPermitInfo, 50);

typedef struct ovraPermitInfoArray {
    uint8_t count;
    uint8_t reserved[7];
    ovraPermitInfo* permits[];
} ovraPermitInfoArray;
OVRA_ASSERT_SIZE(ovraPermitInfoArray, 8);

/*
 * Is told each OVRA_STEP_* on the calling thread, while the machine-wide lock is held. It may call the library again,
 * but ovraGetPlatformInfo and ovraGetGlobalAttribute fail there, and the others that reach the firmware use the
 * installation's device and transport, whatever they are passed.
 */
typedef void (*ovraProgressCallback)(int step);

/* Gives the library's version. It needs no ovraClient.dll and does not wait for the firmware. */
ovraClientVersion ovraGetClientVersion(void);

/*
 * Identifies the platform by its PCI devices and its processor, without the configuration's chipset lists. It needs no
 * ovraClient.dll and takes no lock.
 *
 * Returns the library's internal platform code, which is NOT an ovraPlatformType, or 0 for an unknown platform and
 * after any failure.
 */
uint32_t ovraGetPlatformType(void);

/*
 * Asks the firmware for one ovraGlobalAttributeId. REACHES THE FIRMWARE.
 *
 * Returns the value (0 or more), or OVRA_ATTRIBUTE_GENERIC_ERROR: among others for an unknown attribute, a firmware
 * that cannot be reached, and the platform type of HOZ.
 */
int32_t ovraGetGlobalAttribute(uint32_t attributeId);

/*
 * Reads the platform's hub, processor and permit classes. REACHES THE FIRMWARE.
 *
 * On STATUS_OK, *platformInfo belongs to the host until it passes it to ovraDestroyPlatformInfo; otherwise it is left
 * alone. Fails with STATUS_INVALID_PARAM for NULL, and STATUS_ERROR for all else, a firmware that cannot be reached
 * included.
 */
ovraStatus ovraGetPlatformInfo(ovraPlatformInfo** platformInfo);

/*
 * Frees a record of ovraGetPlatformInfo. Any other pointer, or the same one twice, is undefined behaviour.
 * READS OR FREES RECORDS.
 *
 * Fails with STATUS_INVALID_PARAM for NULL, or with STATUS_ERROR.
 */
ovraStatus ovraDestroyPlatformInfo(ovraPlatformInfo* platformInfo);

/*
 * Lists the installed permits of all classes. REACHES THE FIRMWARE, with one command for each class and each permit.
 *
 * On STATUS_OK, *permitInfoArray and all that it points to stay valid and unchanged until the host passes it to
 * ovraDestroyPermitInfo; otherwise it is left alone. Fails with STATUS_INVALID_PARAM for NULL,
 * STATUS_QXI_COMMUNICATION_ERROR, and STATUS_ERROR for all else: among them FAM, which lists nothing, and more than
 * 255 permits.
 */
ovraStatus ovraGetPermitInfo(ovraPermitInfoArray** permitInfoArray);

/*
 * Reads one ovraPermitAttributeId of a permit of an array that is not destroyed yet. READS OR FREES RECORDS.
 *
 * Returns the value, OVRA_ATTRIBUTE_NOT_SUPPORTED, OVRA_ATTRIBUTE_PERMIT_NOT_FOUND for any other pointer, or
 * OVRA_ATTRIBUTE_GENERIC_ERROR. A permit ID of 0x80000000 or more also comes back negative.
 */
int32_t ovraGetPermitAttribute(const ovraPermitInfo* permit, uint32_t attributeId);

/*
 * Gives the capability descriptor of a permit of an array that is not destroyed yet. READS OR FREES RECORDS.
 *
 * The result belongs to that array and goes with it. Returns NULL for any other pointer and after a failure.
 */
ovraBinary* ovraGetPermitInfoCapability(const ovraPermitInfo* permit);

/*
 * Frees an array of ovraGetPermitInfo with its permits and their capability descriptors. READS OR FREES RECORDS.
 *
 * Fails with STATUS_INVALID_PARAM for NULL, and with STATUS_ERROR, freeing nothing, for any pointer that the library
 * did not hand out or has freed already.
 */
ovraStatus ovraDestroyPermitInfo(ovraPermitInfoArray* permitInfoArray);

/*
 * Makes sure that the firmware has its group-signature identity: sends it the group's certificates where it lacks
 * them, and re-keys it through ovraProxy.dll where it asks for that. ovraInitNLB serves the platform controller hub,
 * ovraInitRV7 the discrete graphics device, and ovraInit the hub and then that device if there is one. `config` may be
 * NULL.
 *
 * REACHES THE FIRMWARE, and sleeps while it is busy: for each device up to 175 s on QX8 to QX10, 375 s on QX11 and
 * 750 s on QX12. A re-key adds the proxy's time, 5 s, and those waits once more.
 *
 *   STATUS_OK                        provisioned, or a platform that has no such identity
 *   STATUS_MISSING_QXI               no such device
 *   STATUS_IN_PROGRESS,
 *   STATUS_PROVISIONING_IN_PROGRESS  the firmware is still busy: call again later
 *   STATUS_NEED_GRUM_REKEY           it asks for a re-key even after one
 *   STATUS_NOT_SUPPORTED_PLATFORM    PEV
 *   STATUS_INVALID_PARAM             the server's answer in a re-key is empty
 *   STATUS_QXI_COMMUNICATION_ERROR   the firmware cannot be reached
 *   STATUS_ERROR                     among others a missing certificate, and a firmware that is still busy: always on
 *                                    QX12, and on QX8 to QX10 when the call finds it busy with provisioning
 *   any status of the proxy, but STATUS_CONNECTION_ERROR in place of STATUS_EBO_BROKER_STATUS_WAIT
 */
ovraStatus ovraInit(ovraConfig* config);
ovraStatus ovraInitNLB(ovraConfig* config);
ovraStatus ovraInitRV7(ovraConfig* config);

/*
 * Installs or exchanges one permit in a whole transaction with the permit server, through the ovraProxy.dll that
 * stands beside this library. When the firmware holds an interrupted transaction, THAT one is completed instead, and
 * STATUS_OK does not mean that the permit asked for is installed: ask for OVRA_GLOBAL_PENDING_MESSAGE first.
 *
 *   caid                  the host's handle for the proxy; only tested for NULL
 *   permitInfoDescriptor  the permit
 *   permitCapability      its capability descriptor
 *   payload1, payload2    for the proxy, with the messages before and after the permit is installed; may be NULL
 *   callbackFunction      may be NULL
 *   config                may be NULL
 *   reserved              has no effect
 *
 * REACHES THE FIRMWARE, and holds the lock across up to three calls of the proxy. From QX8 on it sends the group's
 * certificates before the first of them where the firmware lacks them, with the waits of ovraInit. That is after the
 * transaction has begun, and there is no re-key, so it does not replace ovraInit.
 *
 *   STATUS_INVALID_PARAM            caid, the descriptor or the capability is NULL
 *   STATUS_PENDING_TRANSACTION      the interrupted transaction is of another class, with a larger capability
 *   STATUS_GRUM_SIG_REVOKED         the platform's group signature is revoked
 *   STATUS_QXI_COMMUNICATION_ERROR  the firmware cannot be reached
 *   STATUS_ERROR                    among others a step that the firmware refused, a missing proxy, FAM and HOZ
 *   any status of the proxy, but STATUS_CONNECTION_ERROR in place of STATUS_EBO_BROKER_STATUS_WAIT
 */
ovraStatus ovraPermitInstall(void* caid, const ovraPermitInfoDescriptor* permitInfoDescriptor,
                             const ovraBinary* permitCapability, const ovraBinary* payload1, const ovraBinary* payload2,
                             ovraProgressCallback callbackFunction, ovraConfig* config, uint8_t reserved);

/*
 * The same transaction, one message at a time, for a host that reaches the permit server itself. Begin with a
 * `message` of length 0 and capacity OVRA_MESSAGE_CAPACITY. While the result is STATUS_NEED_SUBSEQUENT_CALL, send the
 * message to the server, put its answer in its place, and call again with the same descriptor and capability.
 * `payload` is only logged; the other arguments are those of ovraPermitInstall.
 *
 * REACHES THE FIRMWARE. The lock is free between two calls, and the library remembers nothing.
 *
 *   STATUS_OK                       the transaction is complete
 *   STATUS_INVALID_PARAM            the message, the descriptor or the capability is NULL
 *   STATUS_GRUM_SIG_REVOKED         the platform's group signature is revoked
 *   STATUS_QXI_COMMUNICATION_ERROR  the firmware cannot be reached
 *   STATUS_ERROR                    among others a message that is not recognised, one longer than the capacity, and
 *                                   what ovraPermitInstall reports as STATUS_PENDING_TRANSACTION
 */
ovraStatus ovraPermitInstallIndirect(ovraMessageBuffer* message, const ovraPermitInfoDescriptor* permitInfoDescriptor,
                                     const ovraBinary* permitCapability, const ovraBinary* payload,
                                     ovraProgressCallback callbackFunction, ovraConfig* config, uint8_t reserved);

/*
 * Sends `request` unchanged to the firmware's plug-in for one class. On entry response->size is the room for the
 * answer, and on STATUS_OK it is the answer's size. A refusal by the firmware sets it to 0, and any other failure
 * leaves it alone. REACHES THE FIRMWARE.
 *
 *   STATUS_INVALID_PARAM            an argument is NULL
 *   STATUS_INVALID_BUFFER_SIZE      the command has run, but its answer does not fit and is lost
 *   STATUS_QXI_COMMUNICATION_ERROR  the firmware cannot be reached
 *   STATUS_ERROR                    among others a command that the firmware refused, and FAM
 */
ovraStatus ovraPassThrough(const ovraBinary* request, const ovraPermitClassInfo* classInfo, ovraBinary* response);

#if defined(_MSC_VER)
#pragma warning(pop)
#elif defined(__cplusplus)
#pragma GCC diagnostic pop
#endif

#ifdef __cplusplus
}
#endif

#endif
