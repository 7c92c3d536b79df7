// The records that the built DLL hands to its host, byte for byte.
#include <gmock/gmock.h>

#include <future>

#include "tests/end_to_end/win32/DebuggerLog.h"
#include "tests/host/win32/Calls.h"
#include "tests/host/win32/World.h"

namespace test {
namespace {

Bytes bytesAt(const void* record, size_t size) {
    return bytesOf({static_cast<const uint8_t*>(record), size});
}

struct Records : testing::Test {
    World world{"FAZ", {.settings = DebuggerLog::errorsOnly}};
    sim::Firmware& firmware = world.firmware;
    Library library;
    DebuggerLog log{library};

    ovraPermitInfoArray* list() {
        ovraPermitInfoArray* array = nullptr;
        if (library.ovraGetPermitInfo(&array) != STATUS_OK) throw std::runtime_error("The listing failed");
        return array;
    }
};

TEST_F(Records, TheVersionIsTheOneOfTheFile) {
    const ovraClientVersion version = library.ovraGetClientVersion();
    EXPECT_EQ(bytesAt(&version, 130), resized(hex("0100 312e302e302e30"), 130));

    Bytes resource(GetFileVersionInfoSizeW(L"ovraClientCore.dll", nullptr));
    ASSERT_TRUE(GetFileVersionInfoW(L"ovraClientCore.dll", 0, resource.size(), resource.data()));
    void* value = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueA(resource.data(), "\\StringFileInfo\\040904B0\\FileVersion", &value, &size));
    EXPECT_STREQ(static_cast<char*>(value), version.text);
    ASSERT_TRUE(VerQueryValueW(resource.data(), L"\\", &value, &size));
    EXPECT_EQ(static_cast<VS_FIXEDFILEINFO*>(value)->dwFileVersionMS, 0x00010000u);
}

TEST_F(Records, ThePlatformRecordHasItsLayout) {
    firmware.cpuComplexId = 0x11223344;
    firmware.classes = {{2, 1}, {0x0403, 0x0605}};
    ovraPlatformInfo* info = nullptr;
    ASSERT_EQ(library.ovraGetPlatformInfo(&info), 0);
    EXPECT_EQ(bytesAt(info, 20),
              join({le16(firmware.platform().controllerHub), hex("0000 44332211 02 00 02000100 03040506 0000")}));
    EXPECT_EQ(library.ovraDestroyPlatformInfo(info), 0);
}

TEST_F(Records, APermitHasItsLayoutAndItsCapability) {
    firmware.addPermit();
    firmware.permits.push_back({0x04030201, 2, hex("04000600 abcd"), 0x0A090807, 0x0E0D0C0B, 0x1211100F, 0x16151413,
                                0x1A191817, 0x1B, 0x1C, 0x2221201F});
    ovraPermitInfoArray* array = list();
    ASSERT_EQ(bytesAt(array, 8), hex("02 00000000000000"));

    const ovraPermitInfo* permit = array->permits[1];
    const Bytes bytes = bytesAt(permit, 50);
    EXPECT_EQ(resized(bytes, 34),
              hex("01020304 0200 0708090a 0b0c0d0e 0f101112 13141516 1718191a 1b 1c 0000 1f202122"));
    EXPECT_EQ(Bytes(bytes.begin() + 42, bytes.end()), hex("06000000 00000000"));
    EXPECT_EQ(bytesAt(permit->capability, 6), hex("04000600 abcd"));
    EXPECT_EQ(bytesAt(library.ovraGetPermitInfoCapability(permit), 8), hex("0600 04000600 abcd"));
    EXPECT_EQ(library.ovraGetPermitInfoCapability(permit), library.ovraGetPermitInfoCapability(permit));
    EXPECT_EQ(library.ovraDestroyPermitInfo(array), 0);
}

TEST_F(Records, EachAttributeComesFromItsOwnBits) {
    // The identifier is refused before the permit is looked up; a state without a number only the export reports.
    const std::string refused4 =
        "[ERR] ovraUtils::PlatformUtils::findPermitAttribute: This attribute ID is not supported: 4\n"
        "[ERR] ovraGetPermitAttribute: An error occurred while retrieving the attribute '4', check the log file\n";
    const std::string noState =
        "[ERR] ovraGetPermitAttribute: An error occurred while retrieving the attribute '8', check the log file\n";
    const std::string refused10 =
        "[ERR] ovraUtils::PlatformUtils::findPermitAttribute: This attribute ID is not supported: 10\n"
        "[ERR] ovraGetPermitAttribute: An error occurred while retrieving the attribute '10', check the log file\n";
    const struct {
        uint32_t flags;
        uint32_t attributes;
        std::vector<int32_t> from3;  // attributes 3 to 10
    } cases[] = {
        {0x80000000, 0x00000000, {1, -1, 0, 0, 0, 0, 0, -1}},  {0x20000000, 0x00010001, {0, -1, 1, 0, 0, 1, 1, -1}},
        {0x10000000, 0xFFFEFFE3, {0, -1, 0, 1, 0, 1, 0, -1}},  {0x08000000, 0x00000011, {0, -1, 0, 0, 1, 2, 0, -1}},
        {0x47FFFFFF, 0x00000008, {0, -1, 0, 0, 0, 3, 0, -1}},  {0x00000000, 0x00000005, {0, -1, 0, 0, 0, 4, 0, -1}},
        {0x00000000, 0x00000007, {0, -1, 0, 0, 0, -1, 0, -1}},
    };
    for (const auto& c : cases) {
        firmware.permits = {{.id = 77,
                             .classId = 1,
                             .capability = hex("04000400"),
                             .flags = c.flags,
                             .executionTime = 8,
                             .expiration = 200,
                             .attributes = c.attributes}};
        ovraPermitInfoArray* array = list();
        log.take();
        std::vector<int32_t> values, expected = {77, 1, 200};
        for (uint32_t id = 0; id <= 10; ++id) values.push_back(library.ovraGetPermitAttribute(array->permits[0], id));
        expected.insert(expected.end(), c.from3.begin(), c.from3.end());
        EXPECT_EQ(values, expected) << std::hex << c.flags << " " << c.attributes;
        EXPECT_EQ(messagesOf(log.take()), refused4 + (c.from3[5] < 0 ? noState : "") + refused10)
            << std::hex << c.flags << " " << c.attributes;
        library.ovraDestroyPermitInfo(array);
    }
}

TEST_F(Records, OnlyAPermitOfALivingArrayIsFound) {
    firmware.addPermit();
    firmware.addPermit();
    ovraPermitInfoArray* destroyed = list();
    ovraPermitInfoArray* living = list();
    const ovraPermitInfo* gone = destroyed->permits[0];
    const ovraPermitInfo* last = living->permits[1];
    const ovraPermitInfo copy = *last;
    EXPECT_EQ(library.ovraDestroyPermitInfo(destroyed), 0);
    log.take();
    EXPECT_EQ(library.ovraDestroyPermitInfo(destroyed), 2);
    EXPECT_EQ(messagesOf(log.take()), "[ERR] ovraDestroyPermitInfo: No ovraPermitInfoArray* found\n");

    const auto* inside = reinterpret_cast<const ovraPermitInfo*>(&last->expirationOption);
    for (const ovraPermitInfo* stranger :
         {gone, &copy, inside, last + 1, last - 2, static_cast<decltype(last)>(nullptr)}) {
        EXPECT_EQ(library.ovraGetPermitAttribute(stranger, 0), -2);
        EXPECT_EQ(library.ovraGetPermitAttribute(stranger, 4), -1);
        EXPECT_EQ(library.ovraGetPermitInfoCapability(stranger), nullptr);
        EXPECT_EQ(messagesOf(log.take()),
                  "[ERR] ovraUtils::PlatformUtils::findPermitAttribute: ovraPermitInfoArray not found for provided "
                  "ovraPermitInfo*!\n"
                  "[ERR] ovraGetPermitAttribute: An error occurred while retrieving the attribute '0', check the log "
                  "file\n"
                  "[ERR] ovraUtils::PlatformUtils::findPermitAttribute: This attribute ID is not supported: 4\n"
                  "[ERR] ovraGetPermitAttribute: An error occurred while retrieving the attribute '4', check the log "
                  "file\n"
                  "[ERR] ovraUtils::PlatformUtils::findCapabilityDescriptor: ovraPermitInfoArray not found for "
                  "provided ovraPermitInfo*!\n");
    }
    EXPECT_EQ(library.ovraGetPermitAttribute(last, 0), 0x102);

    living->count = 200;
    EXPECT_EQ(library.ovraGetPermitAttribute(last, 0), -2);
    EXPECT_EQ(library.ovraGetPermitInfoCapability(last), nullptr);
    EXPECT_EQ(messagesOf(log.take()),
              "[ERR] ovraUtils::PlatformUtils::findPermitAttribute: Size of PermitInfoEx vector differs from "
              "ovraPermitInfoArray size\n"
              "[ERR] ovraGetPermitAttribute: An error occurred while retrieving the attribute '0', check the log file\n"
              "[ERR] ovraUtils::PlatformUtils::findCapabilityDescriptor: The size of the ovraPermitInfoArray (c8) "
              "differs from the size of capabilities vector found (2)\n");
    EXPECT_EQ(library.ovraDestroyPermitInfo(living), 0);
}

TEST_F(Records, AnArrayCountsFromNoPermitTo255) {
    EXPECT_THAT(listPermits(library), testing::FieldsAre(0, testing::IsEmpty()));

    for (int i = 0; i < 255; ++i) firmware.addPermit(i % 3);
    EXPECT_THAT(listPermits(library), testing::FieldsAre(0, testing::SizeIs(255)));

    firmware.addPermit();
    ovraPermitInfoArray* array = nullptr;
    EXPECT_EQ(library.ovraGetPermitInfo(&array), 2);
    EXPECT_EQ(array, nullptr);
}

TEST_F(Records, AreReadWhileAListingWaitsForTheFirmware) {
    const uint32_t id = firmware.addPermit().id;
    ovraPermitInfoArray* array = list();

    // The futures outlive the listing, so that a query that does wait fails the test and does not hang it.
    std::vector<std::future<int32_t>> queries;
    world.machine.onCommand([&](auto&, auto&) {
        queries.push_back(std::async(std::launch::async, library.ovraGetPermitAttribute, array->permits[0], 0));
        EXPECT_EQ(queries.back().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    });
    EXPECT_EQ(listPermits(library).status, 0);
    world.machine.onCommand({});

    EXPECT_FALSE(queries.empty());
    for (auto& query : queries) EXPECT_EQ(query.get(), static_cast<int32_t>(id));
    EXPECT_EQ(library.ovraDestroyPermitInfo(array), 0);
}

TEST_F(Records, APassThroughFillsAsMuchOfTheResponseAsTheAnswerNeeds) {
    const struct {
        uint16_t classId;
        Bytes request;
        size_t room;
        int status;
        Bytes response;
    } cases[] = {
        {1, hex("010203"), 8, 0, hex("030201")}, {1, hex("010203"), 3, 0, hex("030201")}, {1, {}, 0, 0, {}},
        {1, hex("010203"), 2, 14, hex("eeee")},  {99, hex("010203"), 8, 2, {}},
    };
    for (const auto& c : cases) {
        const ovraPermitClassInfo plugin = {c.classId, 0};
        Binary response(Bytes(c.room, 0xEE));
        EXPECT_EQ(library.ovraPassThrough(Binary(c.request).get(), &plugin, response.get()), c.status) << &c - cases;
        EXPECT_EQ(response.bytes(), c.response) << &c - cases;
    }
}

}  // namespace
}  // namespace test
