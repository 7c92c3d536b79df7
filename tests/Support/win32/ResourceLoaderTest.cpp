#include <gtest/gtest.h>

#include "Support/SystemError.h"
#include "Support/win32/ResourceLoader.h"
#include "simulator/win32/ImportPatch.h"
#include "tests/Support/win32/Samples.h"
#include "tests/common/Failure.h"

namespace {

using namespace test;

class Resources : public testing::Test {
protected:
    // Wine ignores SetDllDirectoryW when it looks for a data file.
    Resources() { std::filesystem::current_path(folder.path()); }
    ~Resources() override { std::filesystem::current_path(start); }

    void install() {
        copySample("sample_english.dll", folder, "en-US.dll");
        copySample("sample_spanish.dll", folder, "KOBR_es-ES.dll");
    }

    const std::filesystem::path start = std::filesystem::current_path();
    TemporaryFolder folder;
    wchar_t text[2048] = {};
};

TEST_F(Resources, ComeFromTheLanguageOrItsSiblingOrElseEnglish) {
    install();
    const struct {
        int32_t language;
        uint32_t id;
        std::wstring text;
    } cases[] = {
        {0, 101, L"Unknown error "},  {1, 101, L"Se ha producido"}, {3, 101, L"Se ha producido"},
        {3, 102, L"Only in English"}, {4, 101, L"Unknown error "},  {99, 101, L"Unknown error "},
    };
    ResourceLoader loader;
    for (const auto& c : cases) {
        EXPECT_EQ(loader.GetStringInLanguage(c.id, text, c.language, 16), std::ssize(c.text));
        EXPECT_EQ(text, c.text) << c.language;
    }
}

TEST_F(Resources, ThatWereMissingAreFoundOnlyByANewLoader) {
    ResourceLoader loader;
    const auto lookUp = [&] { loader.GetString(101, text); };
    EXPECT_EQ(failureOf<ResourceMissingException>(lookUp),
              "Error during loading a string resource. Following string resource id could not be found: 101.");
    install();
    EXPECT_THROW(lookUp(), ResourceMissingException);
    EXPECT_EQ(ResourceLoader().GetString(101, text), 14);
}

TEST_F(Resources, NeedAMappingForEnglish) {
    const ResourceMapping onlyGerman = {{4, {L"de-DE.dll"}}};
    EXPECT_EQ(failureOf<ResourceMissingException>([&] { ResourceLoader(onlyGerman).GetString(101, text); }),
              "Error during loading resource library. Could not find mapping for default language");
}

TEST_F(Resources, DescribeAnErrorThatTheSystemDoesNotKnow) {
    SysException error("X", 0xE0001234);
    EXPECT_THROW(error.What(), ResourceMissingException);
    install();
    EXPECT_EQ(error.What(), "X:Unknown error 0xe0001234");
    const sim::ImportPatch spanishUser(
        nullptr, "GetUserDefaultLangID", +[] { return LANGID{0x0C0A}; });
    EXPECT_EQ(error.What(), "X:Se ha producido un error descon0xe0001234");
}

}  // namespace
