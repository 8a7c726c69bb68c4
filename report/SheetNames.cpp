#include "report/SheetNames.h"

#include "text/FoldedText.h"
#include "text/Windows1252.h"

#include <algorithm>

namespace holecraft::report {

namespace {

constexpr std::size_t MostUnits = 31;

// The length of a UTF-8 sequence by its first byte.
std::size_t SequenceLength(unsigned char first) {
    return first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
}

// The name with what a sheet name refuses replaced and its ends trimmed.
std::string Allowed(std::string_view wanted) {
    std::string name = ValidUtf8(wanted);
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F ||
            std::string_view("[]:*?/\\").find(c) != std::string_view::npos) {
            c = '-';
        }
    }
    const auto trimmed = [](char c) { return c == ' ' || c == '\''; };
    while (!name.empty() && trimmed(name.back())) {
        name.pop_back();
    }
    const auto first = std::find_if_not(name.begin(), name.end(), trimmed);
    name.erase(name.begin(), first);
    return name;
}

// The longest start of the name within `units` UTF-16 units, never cutting a character.
std::string Cut(const std::string& name, std::size_t units) {
    std::size_t used = 0;
    std::size_t at = 0;
    while (at < name.size()) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(name[at]));
        const std::size_t width = length == 4 ? 2 : 1;
        if (used + width > units) {
            break;
        }
        used += width;
        at += length;
    }
    std::string cut = name.substr(0, at);
    while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\'')) {
        cut.pop_back();
    }
    return cut;
}

} // namespace

std::string SheetNames::Add(std::string_view wanted) {
    std::string base = Allowed(wanted);
    if (base.empty()) {
        base = "Analysis";
    }
    std::string name = Cut(base, MostUnits);
    for (int n = 2; !taken_.insert(FoldedText(name)).second; ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        name = Cut(base, MostUnits - suffix.size()) + suffix;
    }
    return name;
}

} // namespace holecraft::report
