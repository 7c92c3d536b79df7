#include <gtest/gtest.h>

#include "Support/ResourceMapping.h"
#include "tests/common/Failure.h"

namespace {

TEST(ResourceMapping, ServesEachUserWithTheNearestLanguage) {
    const std::pair<uint16_t, int32_t> cases[] = {
        {0x0407, 4}, {0x0807, 4}, {0x080A, 3}, {0x0C0A, 1}, {0x0415, 5}, {0x0816, 2}, {0x040C, 0}, {0x0507, 0},
    };
    for (const auto& [id, index] : cases) EXPECT_EQ(languageIndexOf(id), index) << id;
}

TEST(ResourceMapping, LetsTheTwoKindsOfSpanishStandInForEachOther) {
    const ResourceMapping expected = {
        {0, {L"en-US.dll", L"KOBR_en-US.dll"}}, {1, {L"es-ES.dll", L"KOBR_es-ES.dll", L"es-MX.dll", L"KOBR_es-MX.dll"}},
        {2, {L"pt-BR.dll", L"KOBR_pt-BR.dll"}}, {3, {L"es-MX.dll", L"KOBR_es-MX.dll", L"es-ES.dll", L"KOBR_es-ES.dll"}},
        {4, {L"de-DE.dll", L"KOBR_de-DE.dll"}}, {5, {L"pl-PL.dll", L"KOBR_pl-PL.dll"}},
    };
    EXPECT_EQ(resourceMapping(), expected);
}

TEST(ResourceMapping, HasNoLibraryForAnUnknownLanguage) {
    for (const int32_t language : {-1, 6}) {
        EXPECT_EQ(test::failureOf<ResourceMissingException>([&] { resourceLibraryName(L"", language); }),
                  "Could not find language mapping for languageID=" + std::to_string(language));
    }
}

}  // namespace
