#include "report/SheetNames.h"

#include "text/FoldedText.h"
#include "text/Windows1252.h"

#include "text/Worded.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace holecraft::report {

namespace {

constexpr std::size_t MostUnits = 31;

// The length of a UTF-8 sequence by its first byte.
std::size_t SequenceLength(unsigned char first) {
    return first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
}

// Whether the character at `at` is one a sheet's name may not hold: [ ] : * ? / \, a
// control character of C0, DEL or C1, or U+FFFE or U+FFFF, which are no characters.
bool Refused(std::string_view name, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return at + i < name.size() ? static_cast<unsigned char>(name[at + i]) : 0;
    };
    return byte(0) < 0x20 || byte(0) == 0x7F ||
           std::string_view("[]:*?/\\").find(name[at]) != std::string_view::npos ||
           (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) < 0xA0) ||
           (byte(0) == 0xEF && byte(1) == 0xBF && (byte(2) == 0xBE || byte(2) == 0xBF));
}

// The name with what a sheet name refuses replaced by dashes and its ends trimmed.
std::string Allowed(std::string_view wanted) {
    const std::string valid = ValidUtf8(wanted);
    std::string name;
    for (std::size_t at = 0; at < valid.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(valid[at]));
        if (Refused(valid, at)) {
            name += '-';
        } else {
            name.append(valid, at, length);
        }
        at += length;
    }
    const auto trimmed = [](char c) { return c == ' ' || c == '\''; };
    while (!name.empty() && trimmed(name.back())) {
        name.pop_back();
    }
    const auto first = std::find_if_not(name.begin(), name.end(), trimmed);
    name.erase(name.begin(), first);
    return name;
}

// Where each character of the name begins, and how many UTF-16 units it takes.
std::vector<std::pair<std::size_t, std::size_t>> CharactersOf(const std::string& name) {
    std::vector<std::pair<std::size_t, std::size_t>> characters;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(name[at]));
        characters.emplace_back(at, length == 4 ? 2 : 1);
        at += length;
    }
    return characters;
}

// The name within `units` UTF-16 units, never cutting a character. A name too long keeps
// its start and its end about an ellipsis, as what tells two groups apart (the tee, the
// gender) stands at the end of their names as often as at the start.
std::string Cut(const std::string& name, std::size_t units) {
    const auto characters = CharactersOf(name);
    std::size_t total = 0;
    for (const auto& character : characters) {
        total += character.second;
    }
    if (total <= units) {
        return name;
    }
    const std::string ellipsis = "\u2026";
    const std::size_t room = units - 1;
    std::size_t startUnits = 0;
    std::size_t first = 0; // characters kept at the start
    while (first < characters.size() && startUnits + characters[first].second <= (room + 1) / 2) {
        startUnits += characters[first++].second;
    }
    std::size_t endUnits = 0;
    std::size_t last = characters.size(); // the first character kept at the end
    while (last > first && endUnits + characters[last - 1].second <= room - startUnits) {
        endUnits += characters[--last].second;
    }
    const std::size_t startBytes = first < characters.size() ? characters[first].first : 0;
    const std::size_t endAt = last < characters.size() ? characters[last].first : name.size();
    std::string start = name.substr(0, startBytes);
    while (!start.empty() && start.back() == ' ') {
        start.pop_back();
    }
    std::string end = name.substr(endAt);
    while (!end.empty() && end.front() == ' ') {
        end.erase(0, 1);
    }
    return start + ellipsis + end;
}

} // namespace

std::string SheetNames::Add(std::string_view wanted) {
    std::string base = Allowed(wanted);
    if (base.empty()) {
        base = Worded("Analysis");
    }
    std::string name = Cut(base, MostUnits);
    for (int n = 2; !taken_.insert(FoldedText(name)).second; ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        name = Cut(base, MostUnits - suffix.size()) + suffix;
    }
    return name;
}

} // namespace holecraft::report
