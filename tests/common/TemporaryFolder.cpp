#include "tests/common/TemporaryFolder.h"

#include <fstream>
#include <iterator>
#include <random>

namespace test {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
    std::random_device random;
    do {
        root_ = fs::temp_directory_path() / ("ovra-test-" + std::to_string(random()));
    } while (!fs::create_directory(root_));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string TemporaryFolder::path(std::string_view name) const {
    const std::u8string text = resolve(name).u8string();
    return {text.begin(), text.end()};
}

std::string TemporaryFolder::write(std::string_view name, std::string_view text) const {
    fs::create_directories(resolve(name).parent_path());
    std::ofstream(resolve(name), std::ios::binary) << text;
    return path(name);
}

std::string TemporaryFolder::write(std::string_view name, std::span<const uint8_t> bytes) const {
    return write(name, std::string(bytes.begin(), bytes.end()));
}

std::string TemporaryFolder::read(std::string_view name) const {
    std::ifstream file(resolve(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

bool TemporaryFolder::holds(std::string_view name) const {
    return fs::exists(resolve(name));
}

fs::path TemporaryFolder::resolve(std::string_view name) const {
    return name.empty() ? root_ : (root_ / std::u8string(name.begin(), name.end())).make_preferred();
}

}  // namespace test
