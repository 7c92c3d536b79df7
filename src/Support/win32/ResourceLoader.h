#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

#include "Support/ResourceMapping.h"
#include "SupportCore/Handle.h"

int32_t getUserLanguageIndex();

// Finds strings in the resource libraries of a language, and failing that in the English ones. The getters return the
// number of characters copied, cut a string that does not fit, and throw ResourceMissingException when there is none.
class ResourceLoader {
public:
    static constexpr int32_t defaultLength = 2048;

    // `mapping` must outlive the loader.
    explicit ResourceLoader(const ResourceMapping& mapping = resourceMapping()) : mapping_(mapping) {}

    int32_t GetStringInLanguage(uint32_t id, wchar_t* buffer, int32_t language, int32_t length);
    int32_t GetStringInUserLanguage(uint32_t id, wchar_t* buffer, int32_t length);
    int32_t GetString(uint32_t id, wchar_t (&buffer)[defaultLength]);

    // 0 when none of the libraries has the string.
    int32_t GetStringFromLibraries(const std::vector<kobr::string_t>& names, uint32_t id, wchar_t* buffer,
                                   int32_t length);

    // Null for a library that does not load, which this loader then never tries again.
    HMODULE GetLibrary(const kobr::string_t& name);

private:
    const ResourceMapping& mapping_;
    std::map<kobr::string_t, kobr::Owned<HMODULE, FreeLibrary>> libraries_;
};
