// The texts of Windows errors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "SupportCore/Exception.h"
#include "SupportCore/Text.h"

// A failed system call. Without an explicit code it takes the thread's last error, so it is then built directly after
// the call that failed.
class SysException : public ExceptionStream<SysException, Exception> {
public:
    explicit SysException(std::string_view location = {});
    SysException(std::string_view location, uint32_t error) : ExceptionStream(location), error_(error) {}

    uint32_t error() const { return error_; }

    // what(), followed by the system's message for the error. Throws when that message cannot be had.
    const std::string& What();
    const char* WhatCString() { return What().c_str(); }

private:
    uint32_t error_;
    std::string systemText_;
};

// The system's message without its line end; empty when there is none.
kobr::string_t formatSystemMessage(uint32_t error);

namespace kobr::utils {

// The system's message with its line end, which is also logged; a text with the number when there is none.
std::string GetErrorString(uint32_t error);

}  // namespace kobr::utils
