/*
 * Cuts one line into fields from left to right, recording positions instead of copying text, so
 * the places mean something only together with the same line. When it returns false, fields may
 * already hold the first few places and must not be used.
 */
#include "cards/LineFields.h"

namespace holecraft {

bool SplitInPlace(std::string_view line, char separator, std::vector<FieldPlace>& fields) {
    fields.clear();
    if (line.empty() || (line.back() != '\n' && line.back() != '\r')) {
        return false;
    }
    // The line ends at its CR LF, its LF or its CR alone.
    const std::size_t end = line.size() - (line.ends_with("\r\n") ? 2 : 1);
    const auto blank = [separator](char c) { return (c == ' ' || c == '\t') && c != separator; };
    const auto blanksFrom = [&](std::size_t at) {
        while (at < end && blank(line[at])) {
            ++at;
        }
        return at;
    };
    std::size_t at = blanksFrom(0);
    if (at == end) {
        return true;
    }
    for (;;) {
        at = blanksFrom(at);
        if (at < end && line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            // Also true when no quote is found, as npos is larger than any end.
            if (close >= end) {
                return false;
            }
            const std::size_t after = blanksFrom(close + 1);
            if (after < end && line[after] != separator) {
                return false; // a quote doubled within, or text after the closing quote
            }
            fields.push_back({at + 1, close - at - 1});
            at = after;
        } else {
            std::size_t stop = at;
            while (stop < end && line[stop] != separator) {
                if (line[stop] == '"') {
                    return false;
                }
                ++stop;
            }
            std::size_t last = stop;
            while (last > at && blank(line[last - 1])) {
                --last;
            }
            // Empty fields are kept: in "a,,b" the middle one has size 0.
            fields.push_back({at, last - at});
            at = stop;
        }
        if (at == end) {
            return true;
        }
        // After a separator at the line's end the loop runs once more and adds an empty last
        // field: "a," gives two.
        ++at; // past the separator
    }
}

} // namespace holecraft
