#include <gtest/gtest.h>

#include "SupportCore/Singleton.h"
#include "tests/common/Failure.h"

namespace {

using namespace test;

struct Service {
    static constexpr const char* typeName = "class Service";
};

TEST(Singleton, PublishesOneInstanceWhileItsHolderLives) {
    Service first, second;
    {
        const Singleton<Service> holder(&first);
        EXPECT_EQ(failureOf<Exception>([&] { Singleton<Service> other(&second); }), "Singleton:instance already set");
        EXPECT_EQ(failureOf<Exception>([&] { Singleton<Service> other(nullptr); }), "Singleton:NULL instance");
        EXPECT_EQ(Singleton<Service>::getInstance(), &first);
    }
    EXPECT_FALSE(Singleton<Service>::isSet());
    EXPECT_EQ(failureOf<Exception>(Singleton<Service>::getInstance),
              "Singleton::getInstance():NULL instance of class Service");
}

}  // namespace
