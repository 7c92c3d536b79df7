// The configuration file: reading it, using its values, and writing it back.
#include "Support/ConfigMgmt.h"
#include "SupportCore/Exception.h"
#include "detection/PlatformDetection.h"
#include "tests/common/TemporaryFolder.h"
#include "tests/fuzz/Harness.h"

namespace fuzz {
namespace {

IConfig::Entries entriesOf(IConfig& config) {
    IConfig::Entries entries;
    config.getValuesByPrefix("", &entries);
    return entries;
}

void useValues(IConfig& config) {
    for (const auto& [key, value] : entriesOf(config)) {
        int32_t number = -1;
        const bool read = config.getInt(key, &number, 0, 65535, nullptr);
        require(read ? number >= 0 && number <= 65535 : number == -1, "only a number within its bounds is delivered");
        uint32_t bits = 0;
        config.getUInt(key, &bits, nullptr, nullptr);
    }
    kobr::detect(config, L"1A2B", L"3C4D", L"5E6F");
}

}  // namespace

bool run(ByteView input) {
    static const test::TemporaryFolder folder;
    const std::string path = folder.write("settings", input);
    ConfigMgmt config(path);
    useValues(config);

    config.setString("UseDruvServer", "1");
    require(config.updateConfigFile(), "a file that was read can be updated");
    require(folder.read("settings.bak") == std::string(input.begin(), input.end()), "the backup is the old file");
    try {
        ConfigMgmt updated(path);
        require(entriesOf(updated) == entriesOf(config), "an update keeps every entry");
    } catch (const BaseException&) {
        require(false, "an updated file can be read");
    }
    return true;
}

std::vector<Seed> seeds() {
    const auto file = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
    return {
        {"settings", file("# The proxy\r\nProxyServer = \"proxy.example\"\r\n\r\nProxyPort=8080\r\nUseDruvServer = 0")},
        {"chipsets", file("AvloChipsets = \"0000:1111 1a2b:3c4e\"\nBrennChipsets =\nJorviChipsets = 0001\t5e6f\n")},
    };
}

}  // namespace fuzz
