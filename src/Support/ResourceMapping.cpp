#include "Support/ResourceMapping.h"

std::span<const std::wstring_view> languageTable() {
    static constexpr std::wstring_view names[] = {L"en-US", L"es-ES", L"pt-BR", L"es-MX", L"de-DE", L"pl-PL"};
    return names;
}

int32_t languageIndexOf(uint16_t languageId) {
    constexpr uint16_t primaryBits = 0x3FF;
    constexpr uint16_t allBits = 0xFFFF;
    static constexpr struct {
        uint16_t mask;
        uint16_t id;
        LanguageIndex language;
    } rules[] = {
        {primaryBits, 0x07, German}, {allBits, 0x080A, MexicanSpanish}, {primaryBits, 0x0A, Spanish},
        {primaryBits, 0x15, Polish}, {primaryBits, 0x16, Portuguese},
    };
    for (const auto& rule : rules) {
        if ((languageId & rule.mask) == rule.id) return rule.language;
    }
    return English;
}

kobr::string_t resourceLibraryName(std::wstring_view prefix, int32_t language) {
    if (language < 0 || language >= std::ssize(languageTable())) {
        throw ResourceMissingException() << "Could not find language mapping for languageID=" << language;
    }
    return kobr::string_t(prefix).append(prefix.empty() ? L"" : L"_").append(languageTable()[language]).append(L".dll");
}

ResourceMapping initializeResourceMapping(std::wstring_view resourceLibraryPrefix) {
    ResourceMapping mapping;
    const auto add = [&](int32_t language, int32_t source) {
        mapping[language].push_back(resourceLibraryName(resourceLibraryPrefix, source));
        mapping[language].push_back(resourceLibraryName(L"KOBR", source));
    };
    for (int32_t language = 0; language < std::ssize(languageTable()); ++language) add(language, language);
    add(Spanish, MexicanSpanish);
    add(MexicanSpanish, Spanish);
    return mapping;
}

const ResourceMapping& resourceMapping() {
    static const ResourceMapping mapping = initializeResourceMapping(L"");
    return mapping;
}
