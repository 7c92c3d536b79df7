// Which resource libraries hold the texts of which language.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "SupportCore/Exception.h"
#include "SupportCore/Text.h"

class ResourceMissingException : public ExceptionStream<ResourceMissingException, Exception> {};

enum LanguageIndex : int32_t { English, Spanish, Portuguese, MexicanSpanish, German, Polish };

// The names of the libraries to search, in order, by language index.
using ResourceMapping = std::map<int32_t, std::vector<kobr::string_t>>;

// The names of the languages, by index.
std::span<const std::wstring_view> languageTable();

// The language that serves a Windows language identifier; English for all that have no texts of their own.
int32_t languageIndexOf(uint16_t languageId);

// "prefix_en-US.dll", or "en-US.dll" without a prefix. Throws ResourceMissingException for an unknown language.
kobr::string_t resourceLibraryName(std::wstring_view prefix, int32_t language);

ResourceMapping initializeResourceMapping(std::wstring_view resourceLibraryPrefix);

// The library's own mapping, which has no prefix. Any thread may ask for it.
const ResourceMapping& resourceMapping();
