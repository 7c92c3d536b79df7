#include "Support/win32/ResourceLoader.h"

int32_t getUserLanguageIndex() {
    return languageIndexOf(GetUserDefaultLangID());
}

int32_t ResourceLoader::GetStringInLanguage(uint32_t id, wchar_t* buffer, int32_t language, int32_t length) {
    const auto fallback = mapping_.find(English);
    if (fallback == mapping_.end()) {
        throw ResourceMissingException()
            << "Error during loading resource library. Could not find mapping for default language";
    }
    if (const auto own = mapping_.find(language); own != mapping_.end() && own != fallback) {
        if (const int32_t count = GetStringFromLibraries(own->second, id, buffer, length)) return count;
    }
    if (const int32_t count = GetStringFromLibraries(fallback->second, id, buffer, length)) return count;
    throw ResourceMissingException()
        << "Error during loading a string resource. Following string resource id could not be found: " << id << ".";
}

int32_t ResourceLoader::GetStringInUserLanguage(uint32_t id, wchar_t* buffer, int32_t length) {
    return GetStringInLanguage(id, buffer, getUserLanguageIndex(), length);
}

int32_t ResourceLoader::GetString(uint32_t id, wchar_t (&buffer)[defaultLength]) {
    return GetStringInUserLanguage(id, buffer, defaultLength);
}

int32_t ResourceLoader::GetStringFromLibraries(const std::vector<kobr::string_t>& names, uint32_t id, wchar_t* buffer,
                                               int32_t length) {
    if (length <= 0) return 0;  // to LoadStringW, 0 means that the buffer takes a pointer
    for (const kobr::string_t& name : names) {
        const HMODULE library = GetLibrary(name);
        if (const int32_t count = library ? LoadStringW(library, id, buffer, length) : 0) return count;
    }
    return 0;
}

HMODULE ResourceLoader::GetLibrary(const kobr::string_t& name) {
    const auto [entry, isNew] = libraries_.try_emplace(name);
    if (isNew) entry->second.reset(LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    return entry->second.get();
}
