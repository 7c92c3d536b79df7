#include <gmock/gmock.h>

#include "Support/SystemError.h"
#include "tests/common/Failure.h"
#include "tests/common/LogCapture.h"
#include "tests/common/win32/Intercept.h"

namespace {

using namespace test;

// Gives every error this message.
Patch systemMessage(const wchar_t* text) {
    return INTERCEPT(FormatMessageW, [=](auto, DWORD, const void*, DWORD, DWORD, wchar_t* out, auto...) {
        auto* copy = static_cast<wchar_t*>(LocalAlloc(LPTR, (wcslen(text) + 1) * sizeof(wchar_t)));
        *reinterpret_cast<wchar_t**>(out) = wcscpy(copy, text);
        return wcslen(text);
    });
}

TEST(SysException, AddsTheMessageOfTheErrorAtItsConstruction) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    SysException error = SysException("X") << "text ";
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(error.What(), "X:text File not found.\r\n");
    EXPECT_STREQ(error.WhatCString(), "X:text File not found.\r\n");
    EXPECT_STREQ(error.what(), "X:text ");
}

TEST(SysException, ThrowsForAMessageThatTheLocaleCannotHold) {
    const auto message = systemMessage(L"x\x4E2D");
    const LogCapture log;
    EXPECT_EQ(failureOf<Exception>([] { SysException("X", 2).What(); }), "Function returned error:42");
    EXPECT_EQ(log.text(), "[DBG] SysException::What: error: 42\n");
}

TEST(GetErrorString, LogsOnlyAMessageThatTheSystemHas) {
    const LogCapture log;
    EXPECT_EQ(kobr::utils::GetErrorString(2), "File not found.\r\n");
    EXPECT_EQ(kobr::utils::GetErrorString(0xE0001234), "Error -536866252(no message found)");
    EXPECT_EQ(log.text(), "[ERR] kobr::utils::GetErrorString: File not found.\r\n\n");
}

TEST(FormatSystemMessage, EndsBeforeTheLastCarriageReturn) {
    EXPECT_EQ(formatSystemMessage(2), L"File not found.");
    EXPECT_EQ(formatSystemMessage(0xE0001234), L"");
    for (const auto& [text, kept] : {std::pair(L"a\r\nb\r\nc", L"a\r\nb"), std::pair(L"a\n", L"a\n")}) {
        const auto message = systemMessage(text);
        EXPECT_EQ(formatSystemMessage(2), kept);
    }
}

}  // namespace
