#include "Support/ConfigMgmt.h"

#include "Support/ConfigLine.h"
#include "Support/File.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"

namespace {

constexpr size_t quotedLineLength = 20;
constexpr char updateFailure[] = "Error occured when trying to update config file: ";

std::string readText(kobr::File& file) {
    kobr::Buffer content;
    readFileToBuffer(file, content);
    file.close();
    return {content.begin(), content.end()};
}

}  // namespace

ConfigMgmt::ConfigMgmt(const std::string& path, bool quiet) : quiet_(quiet), configFileName_(path) {
    LogItem() << "ConfigMgmt constructor entry";
    ConfigMgmt::reloadSettings();
}

void ConfigMgmt::reloadSettings() {
    if (!quiet_) LogItem(this) << "Starting reading config file: " << configFileName_;
    values_.clear();
    loaded_ = false;

    kobr::File file(utf8ToWide(configFileName_));
    if (!file.exists()) {
        LogItem(this) << "Could not open config file: " << configFileName_;
        throw MissingFileError(0) << configFileName_;
    }
    const std::string content = readText(file);

    Table table;
    std::string listing = "ConfigMgmt::reloadSettings:\n";
    for (std::string_view rest = content; !rest.empty();) {
        const ConfigLine line = takeConfigLine(rest);
        if (line.kind == ConfigLine::Kind::Malformed) {
            throw Exception() << "Check config file. Error while parsing line beginning with: "
                              << line.text.substr(0, quotedLineLength);
        }
        if (line.key.empty()) continue;
        if (!table.emplace(line.key, line.value).second) {
            throw Exception() << "Check config file. Key already exist: " << line.key;
        }
        listing.append("  ").append(line.key).append("=").append(line.value).append("\n");
    }
    values_ = std::move(table);
    loaded_ = true;
    if (!quiet_) LogItem("ConfigMgmt::reloadSettings").info() << listing;
}

bool ConfigMgmt::updateConfigFile() {
    if (configFileName_.empty()) throw AssertException("configFileName must not be empty");
    if (const char* obstacle = obstacleToUpdate()) {
        LogItem(this).error() << updateFailure << obstacle;
        return false;
    }

    const kobr::string_t current = utf8ToWide(configFileName_);
    const kobr::string_t temporary = current + L".new";
    const kobr::string_t backup = current + L".bak";
    if (!writeTemporaryFile(current, temporary)) return false;
    if (!kobr::removeFile(backup)) {
        LogItem(this).error() << "Error occured when trying to remove old backup config file: " << backup;
        return false;
    }
    if (!rename(current, backup)) return false;
    if (rename(temporary, current)) return true;
    rename(backup, current);
    return false;
}

std::string ConfigMgmt::formatLine(std::string key, std::string value) {
    return std::move(key) + " = \"" + std::move(value) + "\"\n";
}

const char* ConfigMgmt::obstacleToUpdate() const {
    // Writing the empty table would drop every entry of the file.
    if (!loaded_) return "The last reload failed";
    for (const auto& [key, value] : values_) {
        // What follows the line feed would be read back as a line of its own.
        if (key.find('\n') != key.npos || value.find('\n') != value.npos) return "A key or value holds a line feed";
    }
    return nullptr;
}

std::string ConfigMgmt::mergedWith(std::string_view content) {
    std::string merged;
    const auto writeEntry = [&](const char* note, const Table::value_type& entry) {
        if (!quiet_) LogItem(this) << note << entry.first << "=" << entry.second;
        merged += formatLine(entry.first, entry.second);
    };

    Table unwritten = values_;
    while (!content.empty()) {
        const ConfigLine line = takeConfigLine(content);
        if (line.kind != ConfigLine::Kind::Entry) {
            merged.append(line.text).append("\n");
        } else if (const auto entry = unwritten.find(line.key); !line.key.empty() && entry != unwritten.end()) {
            writeEntry("Updated line: ", *entry);
            unwritten.erase(entry);
        }
    }
    for (const auto& entry : unwritten) writeEntry("New line: ", entry);
    return merged;
}

bool ConfigMgmt::writeTemporaryFile(const kobr::string_t& current, const kobr::string_t& temporary) {
    try {
        kobr::File source(current);
        const std::string text = mergedWith(readText(source));
        // A write appends, so what an interrupted update left behind has to go first.
        if (!removeTemporaryFile(temporary)) return false;
        kobr::File target(temporary);
        target.write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
        target.close();
        return true;
    } catch (const AssertException& error) {
        LogItem(this).error() << "Error occured when trying open old config file: " << error.what();
        return false;
    } catch (const Exception& error) {
        LogItem(this).error() << updateFailure << error.what();
    } catch (...) {
        LogItem(this).error() << "Internal error occured when trying to update config file.";
    }
    removeTemporaryFile(temporary);
    return false;
}

bool ConfigMgmt::removeTemporaryFile(const kobr::string_t& temporary) const {
    if (kobr::removeFile(temporary)) return true;
    LogItem(this).error() << "Error occured when trying to remove temporary config file: " << temporary;
    return false;
}

bool ConfigMgmt::rename(const kobr::string_t& from, const kobr::string_t& to) const {
    if (kobr::renameFile(from, to)) return true;
    LogItem(this).error() << "Error occured when trying to rename file: " << from << " to: " << to;
    return false;
}
