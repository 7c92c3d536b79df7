// The branch of the exception family that names a failure by a resource ID and keeps the parts of its message apart.
// None of these is an `Exception`.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SupportCore/Exception.h"

class IResourceException : public BaseException {
public:
    virtual uint32_t GetResourceId() const = 0;
    virtual std::string JoinParts(const std::string& separator) const = 0;
    virtual std::vector<std::string> GetParts() const = 0;
    virtual const char* GetSource() const = 0;
};

template <typename T, typename Base>
class ResourceExceptionStream : public Base {
public:
    explicit ResourceExceptionStream(uint32_t resourceId = 0, std::string source = {})
        : resourceId_(resourceId),
          text_("Resource exception of type " + std::to_string(resourceId) + " was thrown"),
          source_(std::move(source)) {
        if (!source_.empty()) text_ += " from " + source_;
    }

    const char* what() const noexcept override { return text_.c_str(); }
    uint32_t GetResourceId() const override { return resourceId_; }
    std::vector<std::string> GetParts() const override { return parts_; }
    const char* GetSource() const override { return source_.c_str(); }

    std::string JoinParts(const std::string& separator) const override {
        std::string joined;
        for (size_t i = 0; i < parts_.size(); ++i) joined += i == 0 ? parts_[i] : separator + parts_[i];
        return joined;
    }

    // Adds one part.
    T& operator<<(std::string part) {
        parts_.push_back(std::move(part));
        return static_cast<T&>(*this);
    }

private:
    uint32_t resourceId_;
    std::string text_;
    std::vector<std::string> parts_;
    std::string source_;
};

class ResourceException : public ResourceExceptionStream<ResourceException, IResourceException> {
public:
    using ResourceExceptionStream::ResourceExceptionStream;
};

// Its one part is the name of the file.
class MissingFileError : public ResourceExceptionStream<MissingFileError, ResourceException> {
public:
    explicit MissingFileError(uint32_t resourceId) : ResourceExceptionStream(resourceId) {}
};

class EventLogAccessException : public ResourceExceptionStream<EventLogAccessException, ResourceException> {
public:
    EventLogAccessException() : ResourceExceptionStream(221) {}
    explicit EventLogAccessException(std::string source) : ResourceExceptionStream(220, std::move(source)) {}
};

// Its parts are the key and, where there is one, the value's text.
class ConfigError : public ResourceExceptionStream<ConfigError, ResourceException> {
public:
    enum ResourceId : uint32_t { ItemMissing = 256, WrongType = 257, BelowMinimum = 344, AboveMaximum = 345 };
    enum Reason : uint32_t { Generic, MissingConfig, MissingConfigItem, InvalidValue };

    ConfigError(uint32_t resourceId, uint32_t reason) : ResourceExceptionStream(resourceId), reason_(reason) {}

    // Empty for a reason that has no text.
    const char* getErrorReason() const;

private:
    uint32_t reason_;
};
