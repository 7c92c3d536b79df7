#include "simulator/firmware/GroupFiles.h"

#include "simulator/firmware/Wire.h"

namespace sim {
namespace {

enum Tag : uint8_t {
    Integer = 0x02,
    BitString = 0x03,
    ObjectId = 0x06,
    Utf8String = 0x0C,
    UtcTime = 0x17,
    Sequence = 0x30,
    Set = 0x31
};

Bytes bigEndian(uint64_t value, size_t size) {
    Bytes bytes(size);
    for (size_t i = size; i-- > 0; value >>= 8) put8(bytes, i, value);
    return bytes;
}

Bytes der(Tag tag, std::initializer_list<Bytes> pieces) {
    Bytes content;
    for (const Bytes& piece : pieces) append(content, piece);

    size_t lengthSize = 1;
    while (content.size() >> 8 * lengthSize != 0) ++lengthSize;
    Bytes element = {tag};
    if (content.size() >= 0x80) element.push_back(static_cast<uint8_t>(0x80 | lengthSize));
    append(element, bigEndian(content.size(), lengthSize));
    append(element, content);
    return element;
}

Bytes text(Tag tag, std::string_view characters) {
    return der(tag, {Bytes(characters.begin(), characters.end())});
}

Bytes commonName(std::string_view name) {
    return der(Sequence, {der(Set, {der(Sequence, {der(ObjectId, {{0x55, 0x04, 0x03}}), text(Utf8String, name)})})});
}

}  // namespace

Bytes groupParameters() {
    return noise(876, 0x1100);
}

Bytes group2Parameters() {
    return noise(461, 0x2000);
}

Bytes legacyCertificate(uint32_t groupId) {
    Bytes record = noise(392, groupId);
    put(record, 4, bigEndian(groupId, 4));
    return record;
}

Bytes certificateWithSerialBytes(const Bytes& serial, size_t signatureSize) {
    const Bytes ed25519 = der(Sequence, {der(ObjectId, {{0x2B, 0x65, 0x70}})});
    const Bytes validity = der(Sequence, {text(UtcTime, "200101000000Z"), text(UtcTime, "491231235959Z")});
    const Bytes publicKey = der(Sequence, {ed25519, der(BitString, {{0}, noise(32, 1)})});
    const Bytes signedPart = der(Sequence, {der(Integer, {serial}), ed25519, commonName("Simulated issuer"), validity,
                                            commonName("Simulated group"), publicKey});
    return der(Sequence, {signedPart, ed25519, der(BitString, {{0}, noise(signatureSize, 2)})});
}

Bytes certificate(int64_t serial, size_t signatureSize) {
    // DER wants the fewest bytes that still show the sign.
    size_t size = 1;
    while (size < 8 && serial >> (8 * size - 1) != (serial < 0 ? -1 : 0)) ++size;
    return certificateWithSerialBytes(bigEndian(static_cast<uint64_t>(serial), size), signatureSize);
}

std::map<std::string, Bytes> groupFiles(const std::vector<uint32_t>& groupIds) {
    Bytes legacy;
    Bytes x509;
    const auto add = [&](uint32_t groupId) {
        append(legacy, legacyCertificate(groupId));
        append(x509, certificate(groupId));
    };
    add(7);
    for (uint32_t groupId : groupIds) add(groupId);
    add(9);
    return {{"grum_paramcert.dat", groupParameters()},
            {"grum2_paramcert.dat", group2Parameters()},
            {"GRUMGroupCertLegacy.cer", legacy},
            {"GRUMGroupCertX509.cer", x509}};
}

Bytes capabilityFor(const Platform& platform, uint16_t classId, uint32_t featureId) {
    const auto record = [&](size_t size, size_t feature, size_t vendor) {
        Bytes capability(size);
        put8(capability, 0, 4);
        put16(capability, 2, size);
        put32(capability, 4, classId);
        put32(capability, feature, featureId);
        put16(capability, vendor, pciVendor());
        return capability;
    };
    if (platform.generation == Generation::Fam) {
        Bytes capability = record(24, 8, 12);
        put16(capability, 14, platform.memoryHub);
        put16(capability, 16, platform.ioHub);
        return capability;
    }
    const bool processor = classId == 2;
    if (processor && platform.generation == Generation::Dov) return record(108, 52, 84);

    Bytes capability = processor ? record(1208, 144, 176) : record(20, 8, 12);
    put16(capability, processor ? 68 : 16, platform.controllerHub);
    if (processor) put32(capability, 8, 1);  // the bundle
    return capability;
}

}  // namespace sim
