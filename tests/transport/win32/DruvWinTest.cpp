#include "tests/transport/win32/TransportFixture.h"

#include <cfgmgr32.h>

#include "SupportCore/LogSink.h"
#include "tests/common/ScriptedCaller.h"
#include "transport/DeviceInterface.h"
#include "transport/win32/DruvWin.h"

namespace kobr {
namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;

const std::string closing =
    "[DBG] Closing device handle...\n"
    "[DBG] Device closed with result: 1\n"
    "[DBG] DruvWin deinitialized\n";

const std::string cancelling =
    "[DBG] Trying to cancel IO...\n"
    "[DBG] IO cancelation result: 1\n"
    "[DBG] Waiting for background IO operations...\n"
    "[DBG] All background IO operations completed with result: 0x0, will now deinitialize\n";

struct DeviceClient : DeviceFixture {
    void connect(uint32_t sendTimeout = 0, uint32_t receiveTimeout = 0) {
        device.Init(DruvClientType::VexClient, 0, 1, sendTimeout, receiveTimeout, PlatformType::FAZ);
    }
    uint32_t send() { return device.SendMessage(request.data(), 3); }
    uint32_t receive() { return device.ReceiveMessage(buffer, sizeof buffer); }

    // Expects that `action` ends with these lines and leaves nothing open.
    void expectClosedAfter(const std::string& lines, auto action) {
        SCOPED_TRACE(lines);
        log.lines.clear();
        action();
        EXPECT_THAT(log.text(), EndsWith(lines));
        EXPECT_FALSE(device.IsInitialized());
        EXPECT_EQ(device.GetMaxMessageLength(), 0u);
        EXPECT_EQ(handles.open(), 0u);
    }
    void expectRefusal(QxiException::QxiExceptionReason reason, const std::string& lines, uint32_t sendTimeout = 0) {
        expectClosedAfter(lines, [&] { EXPECT_EQ(reasonOf([&] { connect(sendTimeout); }), reason); });
    }

    HandleWatch handles;
    DruvWin device;
    uint8_t buffer[16] = {};
};

TEST_F(DeviceClient, ConnectsEachClientAndClosesTheConnectionBefore) {
    uint32_t client = 0;
    for (const std::string word : {"WYN", "WOBE", "FW_UPDATE", "BOXU", "ZUNK"}) {
        EXPECT_TRUE(device.Init(DruvClientType{client}, 0, 1, 0, 0, PlatformType::FAZ));
        EXPECT_THAT(log.text(), HasSubstr("[DBG] Init DruvWin client for " + word + "\n" + (client ? closing : "")));
        EXPECT_EQ(device.GetClientType(), DruvClientType{client});
        EXPECT_EQ(device.GetMaxMessageLength(), 4096u);
        EXPECT_EQ(send(), 3u);
        EXPECT_EQ(receive(), 3u);
        EXPECT_EQ(machine.commands().back().client, sim::Client{client++});
        EXPECT_EQ(handles.open(), 1u);
    }
    EXPECT_EQ(reasonOf([&] { device.Init(DruvClientType{5}, 0, 1, 0, 0, PlatformType::FAZ); }), QxiException::GENERIC);
    EXPECT_EQ(log.lines.back(), "[DBG] DruvWin::Init: Unknown druv client type requested");
    EXPECT_TRUE(device.IsInitialized());
}

TEST_F(DeviceClient, LogsWhatTheDriverSays) {
    const auto patch = INTERCEPT(DeviceIoControl, [](auto, HANDLE, DWORD code, void*, DWORD, void* output, DWORD,
                                                     DWORD*, OVERLAPPED* overlapped) {
        std::ranges::copy(hex(code == 0x8000E000 ? "011a030401" : "0002000007"), static_cast<uint8_t*>(output));
        overlapped->InternalHigh = 5;
        return SetEvent(overlapped->hEvent);
    });
    connect();
    EXPECT_EQ(device.GetMaxMessageLength(), 512u);
    EXPECT_EQ(log.lines.front(), "[INF] DruvWin::Init: GUID: NLB");
    EXPECT_THAT(log.text(),
                EndsWith("[DBG] DruvWin::Init: Calling _doIoctl command: IOCTL_DRUV_GET_VERSION (0x8000e000)\n"
                         "[DBG] DruvWin::_doIoctl: InBuff[0]=\n"
                         "[DBG] DruvWin::_doIoctl: OutBuff[5]=011A030401\n"
                         "[DBG] DruvWin::Init: Calling _doIoctl command: IOCTL_DRUV_CONNECT_CLIENT (0x8000e004)\n"
                         "[DBG] DruvWin::_doIoctl: InBuff[16]=4FC95485E1CC6E4B8CB6E23B6E2BBB9A\n"
                         "[DBG] DruvWin::_doIoctl: OutBuff[5]=0002000007\n"
                         "[DBG] Initialization successfull with version: 01.1a.03.260\n"));
}

TEST_F(DeviceClient, LooksForTheInterfaceOfItsPlatform) {
    machine.present({.hubInterface = false, .rv7Interface = true});
    EXPECT_EQ(queryDeviceInterfaceListSize(PlatformType::UNKNOWN_PLATFORM).characters, 1u);
    EXPECT_GT(queryDeviceInterfaceListSize(PlatformType::RV7).characters, 1u);
    EXPECT_EQ(log.text(), "");

    const auto patch = INTERCEPT(CM_Get_Device_Interface_ListW, [](auto, GUID*, auto, wchar_t* list, ULONG, ULONG) {
        std::ranges::copy(L"one\0two\0", list);
        return CR_SUCCESS;
    });
    EXPECT_EQ(findDevicePath(PlatformType::RV7), L"one");
}

TEST_F(DeviceClient, ThrowsWhenTheDeviceCannotBeOpened) {
    const auto denied = FAIL_CALLS(CreateFileW, INVALID_HANDLE_VALUE, 5);
    expectRefusal(QxiException::GENERIC, "[DBG] CreateFile failed. Error: 5\n");
    const auto noList = FAIL_CALLS(CM_Get_Device_Interface_ListW, 0x1A, 0);
    expectRefusal(QxiException::GENERIC, "[DBG] CM_Get_Device_Interface_List failed with an error code: 1a\n");
    const auto sizeZero = FAIL_CALLS(CM_Get_Device_Interface_List_SizeW, 0, 0);
    expectRefusal(QxiException::GENERIC,
                  "[DBG] DeviceInterface List size is: 0\n"
                  "[DBG] CM_Get_DeviceInterface_List_Size returned corrupted device name\n");
    const auto noSize = FAIL_CALLS(CM_Get_Device_Interface_List_SizeW, 0x1F, 0);
    expectRefusal(QxiException::GENERIC, "[DBG] CM_Get_Device_Interface_List_Size failed with an error code: 1f\n");
}

TEST_F(DeviceClient, ClosesTheDeviceAndThrowsWhenAControlFails) {
    using enum sim::DeviceFault;
    const std::string noVersion = "[DBG] DruvWin::Init: Error in ioctl get version\n";
    const std::string noClient = "[DBG] DruvWin::Init: Error in ioctl connect client\n";
    const std::string closedTwice = closing + "[DBG] DruvWin deinitialized\n";
    const std::pair<sim::DeviceFault, std::string> cases[] = {
        {VersionShort, closing + noVersion},
        {ConnectShort, closing + noClient},
        {VersionFails, closedTwice + noVersion},
        {ConnectFails, closedTwice + noClient},
    };
    for (const auto& [fault, lines] : cases) {
        machine.spoilNextDeviceConnection(fault);
        expectRefusal(QxiException::DRUV_COMM_FAILED, lines);
    }
    machine.spoilNextDeviceConnection(VersionSilent);
    expectRefusal(QxiException::DRUV_COMM_FAILED,
                  "[DBG] Asynchronous I/O operation pending. Waiting for the result...\n"
                  "[DBG] Timeout occured while writing to druv device. Timeout was set to: 30\n" +
                      cancelling + closedTwice + noVersion,
                  1);
}

TEST_F(DeviceClient, TimesOutAndCancelsAReadThatIsNeverAnswered) {
    machine.answerNextCommand(sim::Reply::silence());
    connect(0, 20);
    send();
    expectClosedAfter("[DBG] Timeout occured while reading from druv device.\n" + cancelling + closing,
                      [&] { EXPECT_EQ(receive(), 0xFFFFFFFF); });
    EXPECT_TRUE(machine.allClosed());

    expectClosedAfter("[DBG] Write to device failed. Return code: 0 Error: 6\n[DBG] DruvWin deinitialized\n",
                      [&] { EXPECT_EQ(send(), 0xFFFFFFFF); });
}

// Logging is free to change the last error, and here it always does.
struct ErrorSpoiler : LogOutlet {
    ErrorSpoiler() { LogSink::instance().AddOutlet(this); }
    ~ErrorSpoiler() override { LogSink::instance().RemoveOutlet(this); }
    void Write(const string_t&, const string_t&, const string_t&, LogLevel) override { SetLastError(0xBAD); }
};

TEST_F(DeviceClient, ClosesAfterAFailedTransferAndLogsTheErrorOfTheCallThatFailed) {
    const ErrorSpoiler spoiler;
    const auto expectFailure = [&](const std::string& line, auto transfer, auto spoil) {
        connect();
        const Patch patch = spoil();
        expectClosedAfter(closing, [&] { EXPECT_EQ(transfer(), 0xFFFFFFFF); });
        EXPECT_EQ(log.text(), line + closing);
    };
    const auto write = [&] { return send(); };
    const auto read = [&] { return receive(); };
    const auto noEvent = [] { return FAIL_CALLS(CreateEventW, nullptr, 8); };
    expectFailure("[DBG] Cannot create write event. Error: 8\n", write, noEvent);
    expectFailure("[DBG] Cannot create read event. Error: 8\n", read, noEvent);
    expectFailure("", read, [] { return FAIL_CALLS(ReadFile, FALSE, 31); });
    const auto noResult = [] { return FAIL_CALLS(GetOverlappedResult, FALSE, 31); };
    expectFailure("[DBG] Write function fail to finish. Error: 31\n", write, noResult);
    expectFailure("[DBG] Read function fail to finish. Error: 31\n", read, [&] {
        send();
        return noResult();
    });

    // A write that never ends, cannot be cancelled and cannot be waited for.
    connect(7);
    const auto pending = FAIL_CALLS(WriteFile, FALSE, ERROR_IO_PENDING);
    const auto noCancel = FAIL_CALLS(CancelIo, FALSE, 0x1F);
    const auto noWait = INTERCEPT(WaitForSingleObject, [](auto, HANDLE, DWORD timeout) {
        return SetLastError(6), timeout == INFINITE ? WAIT_FAILED : WAIT_TIMEOUT;
    });
    expectClosedAfter(closing, [&] { EXPECT_EQ(send(), 0xFFFFFFFF); });
    EXPECT_EQ(log.lines.front(), "[DBG] Timeout occured while writing to druv device.");
    EXPECT_THAT(log.text(), HasSubstr("[DBG] Close IO error code: 0x1f"));
    EXPECT_THAT(log.text(),
                HasSubstr("[DBG] WaitForSingleObject returned WAIT_FAILED: Extended error code: 0x6Invalid"));
}

}  // namespace
}  // namespace kobr
