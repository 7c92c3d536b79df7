// All that a simulated firmware knows. A test sets and reads it directly.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "simulator/Peers.h"
#include "simulator/firmware/GroupFiles.h"

namespace sim {

struct PermitClass {
    uint16_t id = 0;
    uint16_t subClass = 0;
    bool pluginInstalled = true;
};

// The numbers are the offsets at which a host finds the fields in its permit record.
struct Permit {
    uint32_t id = 0;                  // 0
    uint16_t classId = 0;             // 4
    Bytes capability = {};            // a whole record, with its header
    uint32_t flags = 0;               // 6
    uint32_t seconds = 0;             // 10; an installation takes this and the next from the request's time stamp
    uint32_t fraction = 0;            // 14
    uint32_t activationSeconds = 0;   // 18
    uint32_t activationFraction = 0;  // 22
    uint8_t executionTime = 0;        // 26
    uint8_t expiration = 0;           // 27; the request's period on Dov and Wul, its deletion period from QX8 on
    uint32_t attributes = 0;          // 30
    uint8_t featureFlags = 0;         // as requested; no reply shows them
    uint16_t subClass = 0;            // with the class, decides under which entry the permit is listed

    friend bool operator==(const Permit&, const Permit&) = default;
};

struct Transaction {
    enum class Awaits { KeyExchange, Permit, Confirmation };  // M2.1, M3, M5

    Awaits awaits = Awaits::Permit;
    uint32_t number = 0;  // every message of the transaction carries it
    bool exchange = false;
    uint16_t addressedClass = 0;  // the permit's, until a recovery is asked for under another
    Permit permit = {};
};

// One group-signature identity.
struct Identity {
    enum class Busy : uint32_t { Initializing = 1, Provisioning = 3 };

    uint32_t groupId = 0;
    bool needsPublicKey = false;  // until the group's certificates arrive
    bool needsRekey = false;      // until the re-key permit is installed
    bool revoked = false;         // refuses every group-key exchange

    Busy busyState = Busy::Initializing;
    unsigned busyQueries = 0;                   // so many of the next status queries are answered with `busyState`
    unsigned busyQueriesAfterCertificates = 0;  // becomes `busyQueries` when certificates are accepted
    uint32_t certificateRefusal = 0;            // if not 0, the session manager's answer to good certificates

    unsigned queries = 0;              // status queries so far
    unsigned certificateMessages = 0;  // well-formed provisioning messages so far, refused ones too
};

enum class Management { Unprovisioned, Provisioned, Blocked };  // a blocked client gives an empty reply

struct Request {
    Client client;
    uint32_t platform;
    Bytes bytes;
};

struct FirmwareState {
    uint32_t cpuComplexId = 0x0C0A0B01;

    // A reply lists as many classes as it has room for: 10 from QX8 on, and 3 or, in the plain form, 2 before.
    std::vector<PermitClass> classes = {{0}, {1}, {2}};
    bool knowsExtendedDetails = true;  // Dov and Wul; without it the library must fall back to the plain form

    // The last permit of a class is its active one, and the one that an exchange replaces before QX8.
    std::vector<Permit> permits;
    uint32_t nextPermitId = 0x101;
    bool awaitsApproval = false;

    std::optional<Transaction> transaction;
    uint32_t transactionsBegun = 0;
    bool shortTransactions = false;  // from QX8 on: M3 ends the transaction

    Identity grum1 = {defaultGroupId};
    Identity grum2 = {defaultGroup2Id};  // QX12 only

    std::array<std::optional<uint16_t>, 3> systemIntegrators;
    Management pyb = Management::Unprovisioned;
    Management nefo = Management::Unprovisioned;
    uint32_t updateState = 0;  // FAM's firmware-update client; 1 and 3 mean provisioned

    // Why requests were refused as malformed or out of order; the first hundred. What a correct library may well ask
    // for, such as an unknown class or permit, is refused without a complaint.
    std::vector<std::string> complaints;

    uint64_t requestCount = 0;
    bool recordsRequests = false;
    std::vector<Request> requests;
};

}  // namespace sim
