#include "Support/File.h"

#include <windows.h>

#include <utility>

#include "SupportCore/Exception.h"

namespace kobr {
namespace {

bool meansAbsent(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Returns the system's error, which for a directory or a pattern is that of a missing file.
DWORD lookUp(const string_t& name, WIN32_FILE_ATTRIBUTE_DATA& entry) {
    if (GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &entry)) {
        return entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
    }
    const DWORD error = GetLastError();
    const bool isPattern = error == ERROR_INVALID_NAME && name.find_first_of(L"*?") != string_t::npos;
    return isPattern ? ERROR_FILE_NOT_FOUND : error;
}

}  // namespace

File::~File() {
    if (handle_) CloseHandle(handle_);
}

uint32_t File::getSize() {
    WIN32_FILE_ATTRIBUTE_DATA entry;
    DWORD error = lookUp(fileName_, entry);
    if (meansAbsent(error)) return 0;
    if (!error && entry.nFileSizeHigh != 0) error = ERROR_FILE_TOO_LARGE;
    if (error) {
        throw Exception("getSize") << "Failed to read size of file: " << wideToNarrow(fileName_)
                                   << ", error: " << error;
    }
    return entry.nFileSizeLow;
}

bool File::exists() {
    WIN32_FILE_ATTRIBUTE_DATA entry;
    return lookUp(fileName_, entry) == ERROR_SUCCESS;
}

void File::open(uint32_t desiredAccess, uint16_t moveMethod) {
    if (handle_) return;
    const HANDLE handle = CreateFileW(fileName_.c_str(), desiredAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        throw Exception() << "Error when opening file " << wideToNarrow(fileName_) << " Last error: " << error;
    }
    handle_ = handle;
    if (SetFilePointer(handle_, 0, nullptr, moveMethod) == INVALID_SET_FILE_POINTER) {
        const DWORD error = GetLastError();
        throw Exception() << "Error when moving to end of file " << wideToNarrow(fileName_) << error;
    }
}

void File::close() {
    if (!handle_ || CloseHandle(std::exchange(handle_, nullptr))) return;
    const DWORD error = GetLastError();
    throw Exception() << "Error when closing file " << wideToNarrow(fileName_) << "Last Error: " << error;
}

void File::read(uint8_t* data, uint32_t size) {
    if (!data) throw AssertException("Invalid data passed");
    if (getSize() < size) throw AssertException("Invalid size passed");
    close();
    open(GENERIC_READ, FILE_BEGIN);

    DWORD count = 0;
    const bool succeeded = ReadFile(handle_, data, size, &count, nullptr);
    if (succeeded && count == size) return;
    const DWORD error = succeeded ? ERROR_HANDLE_EOF : GetLastError();
    throw Exception() << "Error when reading file " << wideToNarrow(fileName_) << "Last error: " << error;
}

void File::write(const uint8_t* data, uint32_t size) {
    if (!data) throw AssertException("Invalid data passed");
    open(GENERIC_READ | GENERIC_WRITE | FILE_APPEND_DATA, FILE_END);

    DWORD count = 0;
    const bool succeeded = WriteFile(handle_, data, size, &count, nullptr);
    if (succeeded && count == size) return;
    const DWORD error = succeeded ? ERROR_WRITE_FAULT : GetLastError();
    throw Exception() << "Error when writing " << size << " bytes to file " << wideToNarrow(fileName_)
                      << "Last error: " << error;
}

bool removeFile(const string_t& name) {
    return DeleteFileW(name.c_str()) || meansAbsent(GetLastError());
}

bool renameFile(const string_t& from, const string_t& to) {
    return MoveFileW(from.c_str(), to.c_str());
}

}  // namespace kobr
