/*
 * Builds a semicolon-separated export in memory: a byte order mark, a preamble, a header and a par
 * row, then the cards. The generator's seed is fixed and the odd rows depend on the card's number,
 * so one count gives the same bytes each time.
 */
#include "tests/support/LargeExport.h"

#include <cstdint>

namespace holecraft::testing {

std::string LargeExport(std::size_t cards) {
    std::string bytes = "\xEF\xBB\xBFsep=;\r\nTitle of the export\r\n\r\nDate;Player;HI";
    for (int h = 1; h <= 18; ++h) {
        bytes += ";Hole " + std::to_string(h);
    }
    bytes += "\r\n;Par;;4;4;3;5;4;4;3;4;5;4;3;4;5;4;4;3;5;4\r\n";
    std::uint64_t state = 7;
    for (std::size_t c = 0; c < cards; ++c) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::size_t player = c % 977;
        // Dates run from 2026-04-10 to 2026-08-19. The top five bits of the state give 0 to 31, so
        // "31,5" is the highest index.
        std::string card = "2026-0" + std::to_string(4 + c % 5) + "-1" + std::to_string(c % 10) +
                           ";\"Player;" + (player % 2 == 0 ? "\r\n" : " ") +
                           std::to_string(player) + "\";" + std::to_string(state >> 59) + ",5";
        for (int h = 0; h < 18; ++h) {
            // A pick-up now and then, which the parts must keep apart from no score.
            const bool pickUp = c % 37 == 5 && static_cast<std::size_t>(h) == c % 18;
            // Two bits of the state, three places further on for each hole, give a score of 3 to
            // 6.
            card +=
                ";" + (pickUp ? std::string("NR") : std::to_string(3 + ((state >> (h * 3)) & 3)));
        }
        bytes += card + "\r\n";
        if (c % 1000 == 999) {
            bytes += card + "\r\n"; // the same card again, as overlapping exports give
        }
        if (c == cards / 2) {
            bytes += ";Yards;;" + std::string(17, ';') + "\r\n";
        }
    }
    return bytes;
}

} // namespace holecraft::testing
