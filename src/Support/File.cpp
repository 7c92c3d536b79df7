#include "Support/File.h"

#include <ostream>
#include <stdexcept>

#include "SupportCore/Exception.h"

void readFileToBuffer(kobr::FileBase& file, kobr::Buffer& destination) {
    if (destination.hasStorage()) throw AssertException("Invalid destination passed");
    if (!file.exists()) throw AssertException("File does not exist");
    try {
        const uint32_t size = file.getSize();
        if (size == 0) return;
        destination.Alloc(size);
        file.read(destination.data(), size);
    } catch (const Exception&) {
        destination.zero();
        throw;
    } catch (...) {
        destination.zero();
        throw std::runtime_error("Unrecognized type of exception occured");
    }
}

void readFileToStream(kobr::FileBase& file, std::ostream& out) {
    kobr::Buffer content;
    readFileToBuffer(file, content);
    file.close();
    out << std::string_view(reinterpret_cast<const char*>(content.data()), content.size());
}
