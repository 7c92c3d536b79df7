#include "client/config/FileUtils.h"

#include <windows.h>

#include <shlobj.h>

#include "SupportCore/Exception.h"
#include "SupportCore/Handle.h"
#include "SupportCore/Text.h"

namespace ovraUtils::FileUtils {

size_t getEnvironmentVariable(const std::string& name, std::string* value) {
    const kobr::string_t wideName = utf8ToWide(name);
    kobr::string_t text;
    // Given too little room the call answers with the room that it needs, and another thread may raise that meanwhile.
    DWORD length = 0;
    do {
        text.resize(length);
        length = GetEnvironmentVariableW(wideName.c_str(), text.data(), length);
    } while (length > text.size());
    text.resize(length);

    *value = wideToUtf8(text);
    return value->size();
}

std::string getKnownFolderPath(KnownFolder folder) {
    static constexpr const KNOWNFOLDERID* ids[] = {&FOLDERID_ProgramData, &FOLDERID_LocalAppData,
                                                   &FOLDERID_LocalAppDataLow};
    PWSTR found = nullptr;
    const HRESULT result = SHGetKnownFolderPath(*ids[static_cast<size_t>(folder)], 0, nullptr, &found);
    const kobr::Owned<PWSTR, CoTaskMemFree> path(found);
    if (FAILED(result)) throw Exception() << "unable to determine path for given KNOWNFOLDERID";
    return wideToUtf8(path.get());
}

}  // namespace ovraUtils::FileUtils
