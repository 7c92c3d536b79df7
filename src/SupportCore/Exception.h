// The root of the exception family, and its branch whose message is streamed in at the throw site:
//
//     throw Exception("getSize") << "Failed to read size of file: " << name;
#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "SupportCore/EnumText.h"
#include "SupportCore/Text.h"

class BaseException : public std::exception {
public:
    const char* what() const noexcept override { return message_.c_str(); }

protected:
    BaseException() = default;
    explicit BaseException(std::string message) : message_(std::move(message)) {}

private:
    std::string message_;
};

// A broken invariant. It is no `Exception`, so the handlers for ordinary failures let it pass.
class AssertException : public BaseException {
public:
    explicit AssertException(std::string message) : BaseException(std::move(message)) {}
};

// Gives the exception `T` a text: its location and a colon, then the inserted values with nothing between them.
template <typename T, typename Base>
class ExceptionStream : public Base {
public:
    ExceptionStream() = default;
    explicit ExceptionStream(std::string_view location) : text_(location) {
        if (!text_.empty()) text_ += ':';
    }

    const char* what() const noexcept override { return text_.c_str(); }

    // Returns `T`, so that a throw of the whole chain raises the type that it began with.
    template <typename Value>
    T& operator<<(const Value& value) {
        if constexpr (std::same_as<Value, NumberMode>) {
            numberMode_ = value;
        } else if constexpr (NamedEnum<Value>) {
            text_ += toText(value);
        } else if constexpr (std::same_as<Value, char> || std::same_as<Value, unsigned char>) {
            text_ += static_cast<char>(value);
        } else if constexpr (std::integral<Value>) {
            const auto bits = static_cast<std::make_unsigned_t<Value>>(value);
            text_ += numberMode_ == NumberMode::Hex ? toHex(bits) : std::to_string(value);
        } else {
            text_ += value;
        }
        return static_cast<T&>(*this);
    }

private:
    std::string text_;
    NumberMode numberMode_ = NumberMode::Decimal;
};

// The ordinary failure.
class Exception : public ExceptionStream<Exception, BaseException> {
public:
    using ExceptionStream::ExceptionStream;
};

// The library could not set itself up.
class InternalError : public ExceptionStream<InternalError, Exception> {
public:
    using ExceptionStream::ExceptionStream;
};

namespace kobr {

// The wait for a lock timed out. The base is private so that no handler for `Exception` takes a busy lock for an error.
class LockedException : private Exception {
public:
    explicit LockedException(std::string_view location) : Exception(location) {}

    using Exception::what;
};

}  // namespace kobr
