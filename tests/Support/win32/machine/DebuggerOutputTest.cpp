#include <gmock/gmock.h>

#include <windows.h>

#include <future>

#include "Support/ConfigMemory.h"
#include "Support/LogOutletHolder.h"
#include "SupportCore/LogItem.h"

namespace {

using kobr::Handle;

// Reads the machine's debugger output as a viewer does.
class DebuggerViewer {
public:
    // The next text that this process writes.
    std::string next() {
        while (SetEvent(bufferReady_.get()) && WaitForSingleObject(dataReady_.get(), 60'000) == WAIT_OBJECT_0) {
            if (buffer_->process == GetCurrentProcessId()) return buffer_->text;
        }
        return "(nothing was written)";
    }

private:
    struct Buffer {
        DWORD process;
        char text[4092];
    };

    Handle mapping_{
        CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Buffer), L"DBWIN_BUFFER")};
    Handle bufferReady_{CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")};
    Handle dataReady_{CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")};
    kobr::Owned<Buffer*, UnmapViewOfFile> buffer_{
        static_cast<Buffer*>(MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, 0))};
};

TEST(DebuggerOutput, ReachesAViewer) {
    DebuggerViewer viewer;
    const auto writer = std::async(std::launch::async, [] {
        LogOutletHolder holder({});
        LogItem().info() << "before";
        ConfigMemory config;
        config.setString("ClientDebugLogLevel", "1");
        holder.configure(config);
        LogItem() << "after";
    });
    EXPECT_THAT(viewer.next(), testing::EndsWith(" ovraClient:[INF] before\n\r\n"));
    EXPECT_THAT(viewer.next(), testing::EndsWith(" ovraClient:[DBG] after\r\n"));
}

}  // namespace
