// The parts of the workbook that a spreadsheet would refuse or repair if they went wrong:
// the sheets' names and the charts' error bars.
#include "report/ChartErrorBars.h"
#include "report/SheetNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace holecraft::report {
namespace {

TEST(SheetNames, GivesEachSheetANameASpreadsheetTakes) {
    const std::string longName = "Royal Oak Valley Golf and Country Club";
    const struct {
        std::vector<std::string> wanted;
        std::vector<std::string> given;
    } cases[] = {
        {{"Summary", "Meadow, yellow"}, {"Summary", "Meadow, yellow"}},
        {{"Oak/Valley [North]: *?\\"}, {"Oak-Valley -North-- ---"}},
        {{"'Quoted'", "  blanks  "}, {"Quoted", "blanks"}},
        {{"", "'''"}, {"Analysis", "Analysis (2)"}},
        {{"tab\there\x1b"}, {"tab-here-"}},
        // C1 controls (Windows-1252's 0x81 and 0x8D stand for two) and the two code points
        // that are no characters become dashes as well.
        {{"a\xc2\x81"
          "b\xc2\x8d"
          " c\uFFFE\uFFFF"},
         {"a-b- c--"}},
        // A name too long keeps its start and its end, where two groups' names differ.
        {{longName}, {"Royal Oak Valle\u2026nd Country Club"}},
        {{"Tee number 0 with a rather long name, Men",
          "Tee number 0 with a rather long name, Women"},
         {"Tee number 0 wi\u2026long name, Men", "Tee number 0 wi\u2026ong name, Women"}},
        {{longName, longName},
         {"Royal Oak Valle\u2026nd Country Club", "Royal Oak Val\u2026Country Club (2)"}},
        // Without case, as a spreadsheet compares names; and "History" is its own.
        {{"Summary", "SUMMARY", "summary"}, {"Summary", "SUMMARY (2)", "summary (3)"}},
        {{"History"}, {"History (2)"}},
        {{"Müller", "MÜLLER"}, {"Müller", "MÜLLER (2)"}},
        // A character beyond the first 65,536 counts two, and is never cut in half.
        {{std::string(30, 'a') + "\U0001F3CC"},
         {std::string(15, 'a') + "\u2026" + std::string(13, 'a') + "\U0001F3CC"}},
        {{std::string(15, 'a') + "\U0001F3CC" + std::string(15, 'a')},
         {std::string(15, 'a') + "\u2026" + std::string(15, 'a')}},
        {{std::string(29, 'a') + "\U0001F3CC"}, {std::string(29, 'a') + "\U0001F3CC"}},
        // Bytes that are no UTF-8 are read as Windows-1252, as the program reads them.
        {{"bad \xff byte"}, {"bad \xc3\xbf byte"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted.front());
        SheetNames names;
        std::vector<std::string> given;
        for (const std::string& wanted : c.wanted) {
            given.push_back(names.Add(wanted));
        }
        EXPECT_EQ(given, c.given);
    }
}

// A series as the workbook library writes it with fixed error bars of size `k`.
std::string Series(const std::string& values, int k) {
    return "<c:ser><c:idx val=\"0\"/><c:errBars><c:errBarType val=\"both\"/><c:errValType "
           "val=\"fixedVal\"/><c:val val=\"" +
           std::to_string(k) + "\"/></c:errBars><c:cat><c:numRef><c:f>x</c:f></c:numRef></c:cat>" +
           "<c:val><c:numRef><c:f>" + values + "</c:f></c:numRef></c:val></c:ser>";
}

TEST(ChartErrorBars, NumberedFixedBarsBecomeTheCellsOfTheirColumn) {
    const std::string chart = "<c:chart>" + Series("'O''Brien &amp; Co'!$F$3:$F$20", 1) +
                              Series("Sheet!$I$3:$I$20", 2) + Series("Other!$B$3:$B$20", 3) +
                              "</c:chart>";
    const std::string set = WithErrorBarsFromCells(chart, {"G", "K"});
    // The cells are on the series' own sheet, named as the part names it.
    for (const std::string cells : {"'O''Brien &amp; Co'!$G$3:$G$20", "Sheet!$K$3:$K$20"}) {
        const std::string ref = "<c:numRef><c:f>" + cells + "</c:f></c:numRef>";
        EXPECT_NE(set.find("<c:errBars><c:errBarType val=\"both\"/><c:errValType val=\"cust\"/>"
                           "<c:plus>" +
                           ref + "</c:plus><c:minus>" + ref + "</c:minus></c:errBars>"),
                  std::string::npos)
            << set;
    }
    // Bars of a size no column stands for are left as they are, and so is the rest.
    EXPECT_NE(set.find(Series("Other!$B$3:$B$20", 3)), std::string::npos);
    EXPECT_EQ(set.find("fixedVal\"/><c:val val=\"1\""), std::string::npos);
    EXPECT_EQ(set.find("fixedVal\"/><c:val val=\"2\""), std::string::npos);
    EXPECT_EQ(WithErrorBarsFromCells(chart, {}), chart);
}

} // namespace
} // namespace holecraft::report
