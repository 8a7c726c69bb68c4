// Run under a German and a French locale: the program's sentences in the language, with the
// numbers in them as the language writes them, in the core and in holecraft-rate's report.
#include "support/RunProgram.h"
#include "text/Dates.h"
#include "text/Translation.h"
#include "text/Worded.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace holecraft {
namespace {

struct InLanguage {
    std::string thousands; // 10,000,000
    std::string decimal;   // -1.25
    std::string list;      // 3, 7 and 9
    std::string none;      // 0 cards without a date
    std::string one;       // 1 card without a date
    std::string many;      // 2 cards without a date
    std::string verdict;   // holecraft-rate's answer on the card in use
    std::string day;       // 4 March 2026
};

const InLanguage& Expected() {
    static const InLanguage german{"10.000.000",
                                   "-1,25",
                                   "3, 7 und 9",
                                   "0 Karten ohne Datum",
                                   "1 Karte ohne Datum",
                                   "2 Karten ohne Datum",
                                   "Die Karte im Einsatz: Wechseln Sie zur vorgeschlagenen Karte",
                                   "4. März 2026"};
    static const InLanguage french{"10\u202f000\u202f000",
                                   "-1,25",
                                   "3, 7 et 9",
                                   "0 carte sans date",
                                   "1 carte sans date",
                                   "2 cartes sans date",
                                   "La carte en usage : Passez à la carte suggérée",
                                   "4 mars 2026"};
    UseTheUsersLanguage();
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the tests run on one thread
    const std::string language = std::setlocale(LC_MESSAGES, nullptr);
    return language.rfind("fr", 0) == 0 ? french : german;
}

TEST(Language, WordsAndNumbersAsTheLanguageWritesThem) {
    const InLanguage& expected = Expected();
    EXPECT_EQ(CountText(10'000'000), expected.thousands);
    EXPECT_EQ(CountText(999), "999");
    EXPECT_EQ(DecimalText(-1.25, 2), expected.decimal);
    EXPECT_EQ(ListOfNumbers({3, 7, 9}), expected.list);
    const auto undated = [](std::uint64_t cards) {
        return WordedCount("%1 card without a date", "%1 cards without a date", cards);
    };
    EXPECT_EQ(undated(0), expected.none);
    EXPECT_EQ(undated(1), expected.one);
    EXPECT_EQ(undated(2), expected.many);
    EXPECT_EQ(DateInWords(*ReadDate("2026-03-04")), expected.day);
    // A text the catalog does not hold stays as it is written.
    EXPECT_EQ(Worded("Not in any catalog: %1", {"7"}), "Not in any catalog: 7");
}

TEST(Language, HolecraftRateReportsInTheLanguage) {
    const InLanguage& expected = Expected();
    const auto run =
        testing::RunProgram(HOLECRAFT_RATE, {"--pool", "--resamples", "0", "--current",
                                             "7,11,3,15,1,13,9,17,5,8,12,4,16,2,14,10,18,6",
                                             HOLECRAFT_SOURCE_DIR "/data/sample-season-cards.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(expected.verdict), std::string::npos) << run.out.substr(0, 400);
}

} // namespace
} // namespace holecraft
