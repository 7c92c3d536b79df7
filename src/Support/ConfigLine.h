#pragma once

#include <string_view>

// One line of the configuration file. Its texts point into the file's content.
struct ConfigLine {
    enum class Kind { Comment, Malformed, Entry };  // a blank line counts as a comment

    Kind kind;
    std::string_view text;     // the whole line, trimmed
    std::string_view key{};    // may be empty
    std::string_view value{};  // without its quotes
};

// Takes the first line off `content`.
ConfigLine takeConfigLine(std::string_view& content);
