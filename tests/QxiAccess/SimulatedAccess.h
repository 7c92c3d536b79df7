#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "QxiAccess/DovQxiAccessImpl.h"
#include "QxiAccess/FamQxiAccessImpl.h"
#include "QxiAccess/QxiAccessFactory.h"
#include "simulator/firmware/Firmware.h"
#include "simulator/firmware/PermitServer.h"
#include "tests/common/ScriptedCaller.h"

namespace test {

inline void connect(ScriptedCaller& transport, sim::Firmware& firmware) {
    transport.otherwise = [&firmware](kobr::DruvClientType client, const Bytes& request) {
        return firmware.handle(static_cast<sim::Client>(client), firmware.platform().detectedCode, request);
    };
}

// The access object of a simulated platform. The test fails if either peer had cause to complain.
class SimulatedAccess {
public:
    explicit SimulatedAccess(const char* platformName)
        : firmware(platformName), trace_(__FILE__, __LINE__, platformName) {
        auto caller = std::make_unique<ScriptedCaller>();
        transport = caller.get();
        connect(*transport, firmware);
        const auto type = static_cast<PlatformType>(firmware.platform().detectedCode);
        if (type == PlatformType::FAM) {
            access_ = std::make_unique<kobr::FamQxiAccessImpl>(std::move(caller));
        } else {
            auto firmwareApi = kobr::QxiAccessFactory::CreateFirmwareApi(type, *transport);
            access_ = std::make_unique<kobr::DovQxiAccessImpl>(std::move(caller), std::move(firmwareApi));
        }
        transport->requests.clear();
    }

    ~SimulatedAccess() {
        EXPECT_EQ(firmware.complaints, std::vector<std::string>());
        EXPECT_EQ(server.complaints, std::vector<std::string>());
    }

    kobr::IQxiAccess* operator->() { return access_.get(); }

    PlatformInfo platform() {
        PlatformInfo info;
        access_->GetPlatformInfo(info);
        return info;
    }

    std::vector<PermitInfo> permits() {
        std::vector<PermitInfo> list;
        access_->GetPermitInfo(list);
        return list;
    }

    sim::Firmware firmware;
    sim::PermitServer server;
    ScriptedCaller* transport = nullptr;

private:
    testing::ScopedTrace trace_;
    std::unique_ptr<kobr::IQxiAccess> access_;
};

}  // namespace test
