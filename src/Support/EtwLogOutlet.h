#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "Support/OutletBase.h"

// Writes each line as the self-describing event "Log" of the ETW provider "ovraClient".
class EtwLogOutlet : public OutletBase<EtwLogOutlet> {
public:
    EtwLogOutlet() = default;
    ~EtwLogOutlet() override;

    // Takes the provider's GUID as it lies in memory. Throws Exception.
    void Register(const std::array<uint8_t, 16>& provider);

    // Beyond the threshold, a session must be listening at that level.
    bool Accepts(LogLevel level) const override;

    void Write(const kobr::string_t& prefix, const kobr::string_t& sinkName, const kobr::string_t& message,
               LogLevel level) override;
    bool UseFullFormat() const override { return false; }

    // Throws, because an event needs a level.
    void Dump(const kobr::string_t& text) override;

private:
    uint64_t registration_ = 0;
    std::atomic<uint8_t> enabledLevel_ = 0;  // the most verbose ETW level wanted; ETW sets it from its own thread
};
