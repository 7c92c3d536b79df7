#pragma once

#include <string>
#include <string_view>

#include "Support/ConfigMemory.h"
#include "SupportCore/Text.h"

// The settings of one file of `key = value` lines.
class ConfigMgmt : public ConfigMemory {
public:
    // Reads the file, whose path is UTF-8, and throws as reloadSettings does. A quiet object logs no settings.
    explicit ConfigMgmt(const std::string& path, bool quiet = false);

    // Writes the table back, keeping the comments and the order of the file, whose last content becomes "<path>.bak".
    // Returns false after a logged failure. It refuses a line feed in an entry, and a table whose reload has failed.
    bool updateConfigFile() override;

    // Throws MissingFileError, or Exception for a line without '=' or a repeated key. The table is then empty.
    void reloadSettings() override;

    virtual std::string formatLine(std::string key, std::string value);

private:
    const char* obstacleToUpdate() const;
    std::string mergedWith(std::string_view content);
    bool writeTemporaryFile(const kobr::string_t& current, const kobr::string_t& temporary);
    bool removeTemporaryFile(const kobr::string_t& temporary) const;
    bool rename(const kobr::string_t& from, const kobr::string_t& to) const;

    bool quiet_;
    bool loaded_ = false;
    std::string configFileName_;
};
