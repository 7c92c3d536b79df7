#include "tests/fuzz/Harness.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string_view>

#include "SupportCore/Exception.h"
#include "SupportCore/LogSink.h"

namespace fuzz {
namespace {

// It asks for every level, so that each line and each dump is built.
class DiscardingOutlet : public LogOutlet {
    void Write(const kobr::string_t&, const kobr::string_t&, const kobr::string_t&, LogLevel) override {}
};

bool succeeds(ByteView input) {
    try {
        return run(input);
    } catch (const BaseException&) {
        return false;
    }
}

void writeSeeds(const std::string& folder) {
    const std::vector<Seed> all = seeds();
    require(!all.empty(), "a target has seeds");
    for (const auto& [name, input] : all) {
        const std::string path = folder + "/" + name;
        std::ofstream file(path, std::ios::binary);
        file << std::string(input.begin(), input.end()) << std::flush;
        require(file.good(), "the seed can be written");
        std::fprintf(stderr, "INFO: seed file %s\n", path.c_str());
        require(succeeds(input), "a seed succeeds");
    }
}

}  // namespace

void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz

// libFuzzer leaves an option that begins with two dashes to the program.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    static fuzz::DiscardingOutlet outlet;
    LogSink::instance().AddOutlet(&outlet);

    constexpr std::string_view option = "--seeds=";
    for (const std::string argument : std::span(*arguments, *count)) {
        if (argument.starts_with(option)) fuzz::writeSeeds(argument.substr(option.size()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::succeeds({data, size});
    return 0;
}
