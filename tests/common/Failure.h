#pragma once

#include <string>

namespace test {

// The what() of the `Error` that `action` throws, to be compared with a literal. Any other exception passes on.
template <typename Error>
std::string failureOf(auto action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(nothing was thrown)";
}

}  // namespace test
