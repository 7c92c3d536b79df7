#include "Support/ConfigLine.h"

namespace {

constexpr size_t none = std::string_view::npos;

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    return first == none ? std::string_view() : text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

// There are no escapes, and a quote ends the value even when none opened it.
std::string_view unquote(std::string_view value) {
    if (value.starts_with('"')) value.remove_prefix(1);
    return value.substr(0, value.find('"'));
}

}  // namespace

ConfigLine takeConfigLine(std::string_view& content) {
    const size_t end = content.find('\n');
    const std::string_view text = trim(content.substr(0, end));
    content.remove_prefix(end == none ? content.size() : end + 1);

    if (text.empty() || text.starts_with('#')) return {ConfigLine::Kind::Comment, text};
    const size_t equals = text.find('=');
    if (equals == none) return {ConfigLine::Kind::Malformed, text};
    return {ConfigLine::Kind::Entry, text, trim(text.substr(0, equals)), unquote(trim(text.substr(equals + 1)))};
}
