#include <gtest/gtest.h>

#include "QxiAccess/DovQxiAccessImpl.h"
#include "QxiAccess/FamQxiAccessImpl.h"
#include "QxiAccess/QxiAccessFactory.h"
#include "Support/ConfigMemory.h"
#include "SupportCore/Singleton.h"

namespace kobr {
namespace {

// The transport is the real one, which connects only for a command. WUL is left out because it is sent one.
TEST(QxiAccessFactory, GivesOnlyFamTheReducedAccess) {
    ConfigMemory config;
    const Singleton<IConfig> published(&config);
    EXPECT_TRUE(dynamic_cast<FamQxiAccessImpl*>(QxiAccessFactory::CreateQxiAccess(config, PlatformType::FAM).get()));
    for (const uint32_t code : {2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27}) {
        EXPECT_TRUE(
            dynamic_cast<DovQxiAccessImpl*>(QxiAccessFactory::CreateQxiAccess(config, PlatformType{code}).get()))
            << code;
    }
}

}  // namespace
}  // namespace kobr
