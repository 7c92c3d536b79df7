#include <gtest/gtest.h>

#include "SupportCore/Text.h"

namespace {

using namespace std::literals;

TEST(TextConversion, WidensUtf8AndReplacesWhatIsInvalid) {
    EXPECT_EQ(utf8ToWide(""), L"");
    EXPECT_EQ(utf8ToWide("\xC3\xA9\xF0\x9F\x98\x80"), L"\x00E9\xD83D\xDE00");
    EXPECT_EQ(utf8ToWide("x\xFFy"), L"x\xFFFDy");
    EXPECT_EQ(utf8ToWide("x\0y"sv), L"x\0y"sv);
    EXPECT_EQ(wideToUtf8(L"\x4E2D\xD83D\xDE00"), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

// The tests run in code page 1252.
TEST(TextConversion, NarrowingStopsAtTheFirstCharacterWithoutASingleByte) {
    EXPECT_EQ(wideToNarrow(L"x\x00E9\x20ACy"), "x\xE9\x80y");
    EXPECT_EQ(wideToNarrow(L"xy\x4E2Dz"), "xy");
    EXPECT_EQ(wideToNarrow(L"xy\x0101z"), "xy") << "a similar letter is no substitute";
    EXPECT_EQ(wideToNarrow(L"x\0y"sv), "x");
}

}  // namespace
