#pragma once

#include <cstdint>
#include <iosfwd>

#include "SupportCore/Buffer.h"
#include "SupportCore/Text.h"

namespace kobr {

// What a reader of whole files needs. A failure of the system is an Exception, a wrong argument an AssertException.
class FileBase {
public:
    virtual ~FileBase() = default;

    // 0 for a file that does not exist. Throws for one of 4 GiB or more.
    virtual uint32_t getSize() = 0;

    // A directory or a wildcard pattern is no file.
    virtual bool exists() = 0;

    virtual void close() = 0;

    // Fills `data` with the first `size` bytes of the file, which stays open.
    virtual void read(uint8_t* data, uint32_t size) = 0;
};

// A file on disk, which others may read and write at the same time. It is opened when first needed.
class File : public FileBase {
public:
    explicit File(string_t fileName) : fileName_(std::move(fileName)) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() override;

    uint32_t getSize() override;
    bool exists() override;
    void close() override;
    void read(uint8_t* data, uint32_t size) override;

    // Takes the system's access mask, and FILE_BEGIN or FILE_END. Creates a missing file, and leaves an open one alone.
    void open(uint32_t desiredAccess, uint16_t moveMethod);

    // Appends, unless the file is already open at another position.
    void write(const uint8_t* data, uint32_t size);

private:
    string_t fileName_;
    void* handle_ = nullptr;  // no kobr::Handle, because close() reports a failure
};

// True when no file of that name is left, also when there was none.
bool removeFile(const string_t& name);

// Never replaces a file.
bool renameFile(const string_t& from, const string_t& to);

}  // namespace kobr

// `destination` must have no storage, and gets none for an empty file. Throws AssertException for a missing file.
void readFileToBuffer(kobr::FileBase& file, kobr::Buffer& destination);

// The same into a stream. It closes the file.
void readFileToStream(kobr::FileBase& file, std::ostream& out);
