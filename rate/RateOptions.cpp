/*
 * Turns the arguments of the command line into RateOptions, or into a single complaint that names
 * the first fault found. ParseRateOptions goes through the arguments once: it finds the
 * ValueOption an argument names, has OptionValue fetch the text that belongs to it, and has
 * TakeValue convert and store it. Whatever depends on more than one option waits until that loop
 * is over, because options may come in any order. The overlap of handicap groups is worked out on
 * closed ranges in which a plus handicap is a negative number.
 */
#include "rate/RateOptions.h"

#include "cards/CardEntries.h"
#include "parallel/ThreadSettings.h"
#include "text/Dates.h"
#include "text/DigitsValue.h"
#include "text/NumberText.h"
#include "text/Worded.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>

namespace holecraft {

namespace {

using Format = OutputFormat;

// The match is exact, capitals included, and no match gives nothing, which TakeValue turns into a
// refusal. The same names stand in the texts of FormatOption and in RateUsage, so a new format has
// to be added in all of them.
std::optional<Format> FormatNamed(std::string_view name) {
    if (name == "table") {
        return Format::Table;
    }
    if (name == "csv") {
        return Format::Csv;
    }
    if (name == "json") {
        return Format::Json;
    }
    if (name == "html") {
        return Format::Html;
    }
    if (name == "tidy") {
        return Format::Tidy;
    }
    if (name == "xlsx") {
        return Format::Xlsx;
    }
    return std::nullopt;
}

// The items of a list by commas, "4,4,3" as {"4", "4", "3"}.
std::vector<std::string_view> Items(std::string_view list) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    // The test is <= so that an empty item at the end still counts: "4,4," gives "4", "4" and "",
    // and an empty list gives one empty item. A card with a comma too many therefore has 19 items
    // and is refused by the count.
    while (start <= list.size()) {
        // After the last comma find gives npos, which min brings down to the end of the list. The
        // last item then reaches that end, and start becomes size + 1, which ends the loop.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        items.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

// A par as --par gives it: a number, perhaps with a point.
std::optional<double> ParNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and calls that a success, so the
    // end is compared as well: "4.5" passes and "4x" does not. It also reads "inf" and "nan",
    // which ParsePars has to turn away.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "7,11,3,..." as a card: 18 indexes, each of 1 to 18 once.
std::optional<CurrentCard> ParseCard(std::string_view list) {
    const auto items = Items(list);
    if (items.size() != HoleCount) {
        return std::nullopt;
    }
    CurrentCard card{};
    // One place more than there are holes, so that an index is its own subscript; place 0 stays
    // unused.
    std::array<bool, HoleCount + 1> seen{};
    for (std::size_t hole = 0; hole < HoleCount; ++hole) {
        const auto index = DigitsValue<int>(items[hole]);
        // The range is tested before seen is looked at, which keeps the subscript within the
        // array. Since 18 items that are all different and all from 1 to 18 must use every index,
        // no check for a missing one is needed afterwards.
        if (!index || *index < 1 || *index > HoleCount || seen[static_cast<std::size_t>(*index)]) {
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(*index)] = true;
        card[hole] = *index;
    }
    return card;
}

// "4,4,3,...": the pars of holes 1 to 18, each a positive number.
std::optional<std::array<double, HoleCount>> ParsePars(std::string_view list) {
    const auto items = Items(list);
    if (items.size() != HoleCount) {
        return std::nullopt;
    }
    std::array<double, HoleCount> pars{};
    for (std::size_t hole = 0; hole < HoleCount; ++hole) {
        const auto par = ParNumber(items[hole]);
        // Written as !(par > 0) so that a NaN, for which every comparison is false, is refused
        // together with zero and negative numbers. Infinity is above zero and needs the test of
        // its own.
        if (!par || !(*par > 0) || !std::isfinite(*par)) {
            return std::nullopt;
        }
        pars[hole] = *par;
    }
    return pars;
}

// "0-8" or "+2-8": handicaps from A to B, written as cards write them; "8" alone is every
// handicap up to 8, plus handicaps included.
std::optional<HandicapRange> ParseRange(std::string_view text) {
    // The search starts at the second character, so a sign in front belongs to the first number
    // and is not taken for the dash between the two. "+2-8" is split at position 2 into "+2" and
    // "8"; "8" has no dash and is a single bound.
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos) {
        const auto high = ReadHandicapEntry(text);
        if (!high || !high->given) {
            return std::nullopt;
        }
        // With minus infinity as its lower end the range needs no special case in Overlap: the
        // comparison with that end holds for every finite handicap.
        return HandicapRange{-std::numeric_limits<double>::infinity(), high->value};
    }
    const auto low = ReadHandicapEntry(text.substr(0, dash));
    const auto high = ReadHandicapEntry(text.substr(dash + 1));
    // Equal ends are allowed, so "8-8" is the handicap 8 alone. Overlap relies on low being no
    // higher than high, which is made sure of here.
    if (!low || !high || !low->given || !high->given || low->value > high->value) {
        return std::nullopt;
    }
    return HandicapRange{low->value, high->value};
}

// The value of an option at args[i], given as --name=VALUE or as the next argument (which
// i then moves past); nothing when the next argument is missing.
std::optional<std::string_view> OptionValue(const std::vector<std::string_view>& args,
                                            std::size_t& i, std::string_view name) {
    // The caller has matched the argument with IsOption, so one that differs from the bare name
    // has '=' right after it. For "--seed=7" the name is 6 characters long and the value starts at
    // 7. "--seed=" gives an empty value, not a missing one, so it is judged by TakeValue.
    if (args[i] != name) {
        return args[i].substr(name.size() + 1);
    }
    if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like: in "--seed --pool" the text "--pool"
        // is the value of --seed. Moving i keeps the caller's loop from meeting the value again as
        // a file or an option.
        return args[++i];
    }
    return std::nullopt;
}

// A longer argument matches only with '=' straight after the name, so "--parity" is not taken for
// --par. The size is tested before that character is read.
bool IsOption(std::string_view arg, std::string_view name) {
    return arg == name ||
           (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

// An option that takes a value: its name, what to say when the value is missing, and what
// when it will not do (the value stands for %1), in English, translated where they are said.
struct ValueOption {
    std::string_view name;
    const char* missing;
    const char* wrong;
    // Whether the option is refused without --pool. ParseRateOptions checks this only after the
    // last argument, as --pool may come later than the option.
    bool poolOnly;
};

constexpr ValueOption Current{
    "--current", ForTranslation("--current needs the 18 indexes of the card, holes 1 to 18"),
    ForTranslation("--current needs 18 indexes by commas, holes 1 to 18, each of 1 to 18 once: "
                   "'%1' is not such a card"),
    false};
constexpr ValueOption FormatOption{
    "--format", ForTranslation("--format needs a value: table, csv, tidy, json, html or xlsx"),
    ForTranslation("unknown format '%1': use table, csv, tidy, json, html or xlsx"), false};
constexpr ValueOption Output{
    "--output", ForTranslation("--output needs the name of a file to write"),
    ForTranslation("--output needs the name of a file to write: '%1' is not one"), false};
constexpr ValueOption Par{"--par", ForTranslation("--par needs the 18 pars, holes 1 to 18"),
                          ForTranslation("--par needs 18 pars by commas, holes 1 to 18, each a "
                                         "positive number: '%1' is not such a list"),
                          true};
// The upper limit in the words is 2^64 - 1, the largest value of the std::uint64_t that TakeValue
// reads the seed into.
constexpr ValueOption Seed{
    "--seed", ForTranslation("--seed needs a number"),
    ForTranslation("--seed needs a whole number from 0 to 18446744073709551615: '%1' is not one"),
    true};
// TakeValue tests the number against MostResamples, so a change of that constant needs these words
// changed too.
constexpr ValueOption Resamples{
    "--resamples", ForTranslation("--resamples needs a number"),
    ForTranslation("--resamples needs a whole number from 0 to 1000000: '%1' is not one"), true};
constexpr ValueOption Threads{
    "--threads", ForTranslation("--threads needs a number"),
    ForTranslation("--threads needs a whole number from 1 to 1024: '%1' is not one"), false};
// The limit is written out in the text, so a change of MostThreads stops the build until the words
// are changed with it.
static_assert(MostThreads == 1024, "--threads words the most threads");
constexpr ValueOption Low{
    "--low", ForTranslation("--low needs a range of handicaps, such as 8 or 0-8"),
    ForTranslation("--low needs a range of handicaps from A to B, such as 0-8 or +2-8, with A no "
                   "higher than B, B alone for every handicap up to B, or quarter for the lowest "
                   "quarter of the players: '%1' is not one"),
    true};
constexpr ValueOption Rules{
    "--rules", ForTranslation("--rules needs the name of a set: guidance or national"),
    ForTranslation("unknown set of rules '%1': use guidance or national"), false};
// The text for a wrong value is empty here and for --tee and --gender because TakeValue accepts
// every text for these three, so it is never said.
constexpr ValueOption CourseOption{"--course",
                                   ForTranslation("--course needs the name of a course"), "", true};
constexpr ValueOption Tee{"--tee", ForTranslation("--tee needs the name of a tee"), "", true};
constexpr ValueOption Gender{
    "--gender", ForTranslation("--gender needs a gender as the cards write it"), "", true};
constexpr ValueOption From{
    "--from", ForTranslation("--from needs a date, such as 2026-04-01"),
    ForTranslation(
        "--from needs a date such as 2026-04-01, 01.04.2026 or 1 Apr 2026: '%1' is not one"),
    true};
constexpr ValueOption To{
    "--to", ForTranslation("--to needs a date, such as 2026-09-30"),
    ForTranslation(
        "--to needs a date such as 2026-09-30, 30.09.2026 or 30 Sep 2026: '%1' is not one"),
    true};
// The limits here and in --rating's words are those TakeValue compares with; the two places have
// to be changed together.
constexpr ValueOption Slope{
    "--slope", ForTranslation("--slope needs the tee's slope rating, such as 128"),
    ForTranslation("--slope needs a slope rating from 55 to 155: '%1' is not one"), true};
constexpr ValueOption Rating{
    "--rating", ForTranslation("--rating needs the tee's course rating, such as 71.2"),
    ForTranslation("--rating needs a course rating from 40 to 90: '%1' is not one"), true};
constexpr ValueOption Dates{"--dates", ForTranslation("--dates needs dmy or mdy"),
                            ForTranslation("--dates needs dmy (the day first, as 28/10/2019) or "
                                           "mdy (the month first, as 10/28/2019): '%1' is neither"),
                            true};
constexpr ValueOption High{"--high",
                           ForTranslation("--high needs a range of handicaps, such as 20-28"),
                           ForTranslation("--high needs a range of handicaps from A to B, such as "
                                          "20-28, with A no higher than B: '%1' is not one"),
                           true};

// Takes the option's value into the options; false with the complaint when it will not do.
bool TakeValue(const ValueOption& option, std::string_view value, RateOptions& options) {
    // Options are told apart by name, one branch after another. A branch may already have stored
    // something when it returns false; that does no harm because ParseRateOptions then returns no
    // options at all.
    if (option.name == Current.name) {
        options.season.current = ParseCard(value);
        options.report = true;
        return options.season.current.has_value();
    }
    if (option.name == FormatOption.name) {
        const auto format = FormatNamed(value);
        options.format = format.value_or(options.format);
        return format.has_value();
    }
    if (option.name == Output.name) {
        options.output = value;
        // An empty name is refused because RunRate takes an empty output to mean that --output was
        // not given, and would write to standard output.
        return !value.empty();
    }
    if (option.name == Par.name) {
        options.season.pars = ParsePars(value);
        return options.season.pars.has_value();
    }
    if (option.name == Seed.name) {
        // The seed stays optional so that 0 can be given as a seed: RunPool draws one of its own
        // only where there is none.
        options.seed = DigitsValue<std::uint64_t>(value);
        return options.seed.has_value();
    }
    for (const auto& [named, field] :
         {std::pair{&CourseOption, &options.season.course}, std::pair{&Tee, &options.season.tee},
          std::pair{&Gender, &options.season.gender}}) {
        if (option.name == named->name) {
            *field = std::string(value);
            return true;
        }
    }
    if (option.name == From.name || option.name == To.name) {
        // The day is known once --dates is, which may come later.
        const auto kind = ReadDateText(value).kind;
        (option.name == From.name ? options.fromText : options.toText) = value;
        // A date with two readings is let through here as well. DayOfOption settles it once all
        // arguments are read, and refuses it if --dates was not given.
        return kind == DateReading::Kind::Read || kind == DateReading::Kind::Either;
    }
    if (option.name == Slope.name || option.name == Rating.name) {
        // Both ratings are read the way a handicap is, where '+' marks a plus handicap and not a
        // positive number, so a value with a sign is refused separately. The limits belong to the
        // range: a slope of 55 or 155 is taken, 54 is not.
        const auto entry = ReadHandicapEntry(value);
        const bool slope = option.name == Slope.name;
        const double least = slope ? 55 : 40;
        const double most = slope ? 155 : 90;
        const bool ok = entry && entry->given && value.front() != '+' && value.front() != '-' &&
                        entry->value >= least && entry->value <= most;
        (slope ? options.season.slope : options.season.rating) =
            ok ? std::optional(entry->value) : std::nullopt;
        return ok;
    }
    if (option.name == Dates.name) {
        // Unknown serves as the mark of a value that is neither dmy nor mdy, and the return below
        // tests for it.
        options.season.dates = value == "dmy"   ? DayOrder::DayFirst
                               : value == "mdy" ? DayOrder::MonthFirst
                                                : DayOrder::Unknown;
        return options.season.dates != DayOrder::Unknown;
    }
    if (option.name == Rules.name) {
        const auto set = RuleSetNamed(value);
        options.season.rules = set ? set->name : options.season.rules;
        return set.has_value();
    }
    if (option.name == Threads.name) {
        const auto threads = ThreadCountNamed(value);
        options.season.threads = threads.value_or(0);
        return threads.has_value();
    }
    if (option.name == Resamples.name) {
        const auto resamples = DigitsValue<int>(value);
        options.season.resamples = resamples.value_or(-1);
        return resamples && *resamples >= 0 && *resamples <= MostResamples;
    }
    if (option.name == Low.name && value == "quarter") {
        // Which handicaps make up the lowest quarter depends on the players, so there is no range
        // to store, only this flag. It has to be tested before ParseRange, which reads numbers
        // only.
        options.season.lowestQuarter = true;
        return true;
    }
    // Only --low and --high are left at this point. An option added to the table without a branch
    // above would end up here and have its value stored as the range of --high.
    const auto range = ParseRange(value);
    (option.name == Low.name ? options.season.low : options.season.high) = range;
    return range.has_value();
}

// The day of --from or --to, in the order --dates gives where the date needs one; false
// with the complaint where it needs one not given, or allows only the other.
bool DayOfOption(std::string_view text, std::string_view name, DayOrder order,
                 std::optional<Day>& day, std::string& complaint) {
    const DateReading date = ReadDateText(text);
    const std::string given = std::string(name) + " " + std::string(text);
    // A date with two readings needs an order from --dates. Without one the complaint spells out
    // both days and shows how to write each so that it has a single reading.
    if (date.kind == DateReading::Kind::Either && order == DayOrder::Unknown) {
        complaint = Worded("%1 could be %2 or %3: give --dates dmy or --dates mdy, or write it as "
                           "%4 or %5",
                           {given, DateInWords(date.day), DateInWords(date.monthFirst),
                            DateText(date.day), DateText(date.monthFirst)});
        return false;
    }
    // Where the date itself shows which part comes first, it must agree with --dates. A date that
    // shows no order passes with either setting, and without --dates there is nothing to
    // contradict.
    if (date.shows != DayOrder::Unknown && order != DayOrder::Unknown && date.shows != order) {
        complaint = date.shows == DayOrder::DayFirst
                        ? Worded("%1 puts the day first, but --dates mdy says the month comes "
                                 "first",
                                 {given})
                        : Worded("%1 puts the month first, but --dates dmy says the day comes "
                                 "first",
                                 {given});
        return false;
    }
    // The order can still be Unknown here, but then the date has one reading only, as the first
    // check has returned for the others.
    day = date.In(order);
    return true;
}

} // namespace

// The help is a single text handed to Worded, so a change to any line changes the whole text to be
// translated. The defaults it quotes, such as 2000 resamples and the groups 8 and 20-28, are plain
// words that must be kept in step with the values in use.
void RateUsage(std::ostream& out) {
    out << Worded(
        "Usage: holecraft-rate [--format table|csv|tidy|json|html|xlsx] [--decimal-comma]\n"
        "                      [--output FILE] [--report] [--current LIST]\n"
        "                      [--rules SET] [--threads N] FILE...\n"
        "       holecraft-rate --pool [--par LIST] [--seed N] [--resamples N] [--low A-B]\n"
        "                      [--high A-B] [--format F] [--current LIST] [--rules SET]\n"
        "                      [--course NAME] [--tee NAME] [--gender NAME]\n"
        "                      [--from DATE] [--to DATE] [--dates dmy|mdy]\n"
        "                      [--slope N --rating R]\n"
        "                      [--threads N] FILE...\n"
        "Rates the holes of each course file: reads it as Holecraft's LOAD does, runs\n"
        "CALC, and prints the sheet. A FILE of - reads standard input.\n"
        "\n"
        "  --format FORMAT  table (the default), csv, json, html: a page to look at\n"
        "                   and print, with charts, or tidy: CSV of the analysis, a row\n"
        "                   a hole and a column a figure, numbers only (implies --report),\n"
        "                   or xlsx: a workbook with a summary, a sheet an analysis and\n"
        "                   charts (implies --report; needs --output or a file or pipe)\n"
        "  --output FILE    write the output to FILE, replacing it whole once written\n"
        "  --decimal-comma  write CSV with semicolons and decimal commas, as spreadsheets\n"
        "                   in comma-decimal languages (German, French, ...) read it\n"
        "  --report         add each hole's figures (rounds counted, mean, standard\n"
        "                   deviation, score mix), a suggested stroke index by the\n"
        "                   six-triad method, the decisions the rounds cannot settle,\n"
        "                   and notes\n"
        "  --current LIST   the stroke index on the card today, holes 1 to 18 (each of\n"
        "                   1 to 18 once, by commas: 7,11,3,...), to set beside the\n"
        "                   suggestion; implies --report\n"
        "  --rules SET      the recommendations the suggested index keeps: guidance\n"
        "                   (the default: the handicap rules' own) or national (with\n"
        "                   the national bodies' recommendations as well)\n"
        "  --threads N      use at most N threads (default: one for each core the\n"
        "                   program may run on, as taskset or a container leaves them)\n"
        "  -h, --help       show this help and exit\n"
        "  --version        show the version and exit\n"
        "\n"
        "Pooling the rounds of many files into one analysis:\n"
        "  --pool           read every FILE, course files and scorecard exports (CSV\n"
        "                   with a header naming Hole 1 to Hole 18, and perhaps\n"
        "                   Handicap, Date, Player, Course, Tee and Gender), and print\n"
        "                   one analysis of all their rounds (one for each course, tee\n"
        "                   and gender), with how often each index holds when the\n"
        "                   rounds are resampled\n"
        "  --par LIST       the 18 pars by commas, where no course file gives them\n"
        "  --seed N         the seed of the resampling, to repeat a report exactly\n"
        "  --resamples N    how many resamples (default 2000; 0 for none)\n"
        "  --low A-B        the low handicap group; B alone takes every handicap up\n"
        "                   to B, plus handicaps included (default 8, for women 14),\n"
        "                   and quarter the lowest quarter of the players\n"
        "  --high A-B       the high handicap group (default 20-28, for women 26-40)\n"
        "  --course NAME, --tee NAME, --gender NAME\n"
        "                   take the cards of that course, tee or gender only; without\n"
        "                   them, each course, tee and gender the cards name gets an\n"
        "                   analysis of its own\n"
        "  --from DATE, --to DATE\n"
        "                   take the cards played from, or up to, that day (2026-04-01)\n"
        "  --slope N, --rating R\n"
        "                   the tee's slope and course rating, which make each card's\n"
        "                   Handicap Index a course handicap for net double bogey\n"
        "  --dates dmy|mdy  dates such as 03/04/2026 put the day first (dmy) or the\n"
        "                   month first (mdy), where no date of an export tells\n"
        "\n"
        "Exit status: 0 when every file was rated, 1 when one could not be, 2 on wrong\n"
        "usage.\n");
}

// A handicap as cards write it: a plus handicap with its plus.
std::string HandicapText(double handicap) {
    // Plus handicaps are held as negative numbers, so -2 is written "+2", while 0 and 2 are
    // written without a sign.
    return handicap < 0 ? "+" + GeneralText(-handicap) : GeneralText(handicap);
}

// A range of handicaps as the options take it: "0-8", "+2-8", or "8" for every one up to 8.
std::string RangeText(const HandicapRange& range) {
    // A range open at the bottom has no lower end worth printing, as ParseRange makes it minus
    // infinity, so only its upper end is shown.
    return range.AnyPlus() ? HandicapText(range.high)
                           : HandicapText(range.low) + "-" + HandicapText(range.high);
}

// Both ends belong to a range, so 0-8 and 8-20 overlap at 8, while 0-8 and 9-20 do not. The order
// of the two arguments makes no difference.
bool Overlap(const HandicapRange& a, const HandicapRange& b) {
    return a.low <= b.high && b.low <= a.high;
}

// Why the handicap groups cannot be compared: a card would count in both. Where one group
// is given, it must keep clear of the other's default for men and for women alike.
std::string OverlapComplaint(const season::SeasonChoices& season) {
    const auto& low = season.low;
    const auto& high = season.high;
    // With both groups given, the defaults play no part. The shared stretch runs from the higher
    // of the lower ends to the lower of the upper ends: --low 8 with --high 5-28 gives 5 to 8.
    if (low && high) {
        if (!Overlap(*low, *high)) {
            return {};
        }
        return Worded("--low %1 and --high %2 overlap: a card of a handicap from %3 to %4 would "
                      "count in both groups; give groups that do not overlap",
                      {RangeText(*low), RangeText(*high),
                       HandicapText(std::max(low->low, high->low)),
                       HandicapText(std::min(low->high, high->high))});
    }
    const bool lowGiven = low.has_value();
    // Nothing is checked when neither range is given, nor when --high stands beside the lowest
    // quarter, whose limits are not known before the cards are read.
    if (!lowGiven && (!high || season.lowestQuarter)) {
        return {};
    }
    // Exactly one range is given from here on, and it is compared with the defaults of the
    // opposite group.
    const HandicapRange& given = lowGiven ? *low : *high;
    // The general default comes first and the women's second, and the first overlap is the one
    // reported. --high 10-19 is clear of the default low group up to 8, but meets the women's up
    // to 14, so it is refused with the women's wording.
    for (const auto& [other, women] :
         {std::pair{lowGiven ? HighHandicaps : LowHandicaps, false},
          std::pair{lowGiven ? WomensHighHandicaps : WomensLowHandicaps, true}}) {
        if (!Overlap(given, other)) {
            continue;
        }
        // RangeText writes a range open at the bottom as its upper end alone. "up to" is put
        // before it here so that the complaint does not seem to speak of a single handicap.
        const std::string range =
            other.AnyPlus() ? Worded("up to %1", {RangeText(other)}) : RangeText(other);
        if (lowGiven) {
            return women ? Worded("--low %1 overlaps the default high group for women, %2: give "
                                  "--high too, with groups that do not overlap",
                                  {RangeText(given), range})
                         : Worded("--low %1 overlaps the default high group, %2: give --high "
                                  "too, with groups that do not overlap",
                                  {RangeText(given), range});
        }
        return women ? Worded("--high %1 overlaps the default low group for women, %2: give "
                              "--low too, with groups that do not overlap",
                              {RangeText(given), range})
                     : Worded("--high %1 overlaps the default low group, %2: give --low too, "
                              "with groups that do not overlap",
                              {RangeText(given), range});
    }
    return {};
}

// Every return of nothing has set the complaint first; on success the complaint is left as it
// came. When a value such as --seed is given twice, the later one replaces the earlier.
std::optional<RateOptions> ParseRateOptions(const std::vector<std::string_view>& args,
                                            std::string& complaint) {
    RateOptions options;
    options.files.reserve(args.size());
    bool onlyFiles = false;
    std::vector<std::string_view> poolOnly;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const ValueOption* valueOption = nullptr;
        // Every ValueOption has to be in this list, or its name is refused as unknown. The loop
        // need not stop at a match, since IsOption lets an argument match one name at most.
        for (const ValueOption* option :
             {&Current, &FormatOption, &Output, &Rules, &Par, &Seed, &Resamples, &Threads, &Low,
              &High, &CourseOption, &Tee, &Gender, &From, &To, &Dates, &Slope, &Rating}) {
            valueOption = IsOption(arg, option->name) ? option : valueOption;
        }
        // This test comes first so that after "--" even "--pool" is a file name. A lone "-" is a
        // name too, and so is an empty argument, which does not start with a dash.
        if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
            // The name is kept as a view of the argument, so the text behind args must live as
            // long as the options do.
            options.files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--report") {
            options.report = true;
        } else if (arg == "--pool") {
            options.pool = true;
        } else if (arg == "--decimal-comma") {
            options.decimalComma = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (valueOption) {
            const auto value = OptionValue(args, i, valueOption->name);
            if (!value) {
                complaint = Worded(valueOption->missing);
                return std::nullopt;
            }
            if (!TakeValue(*valueOption, *value, options)) {
                complaint = Worded(valueOption->wrong, {*value});
                return std::nullopt;
            }
            if (valueOption->poolOnly) {
                poolOnly.push_back(valueOption->name);
            }
        } else {
            complaint = Worded("unknown option '%1'", {arg});
            return std::nullopt;
        }
    }
    // The dates are worked out only now because --dates may stand after --from or --to. An empty
    // text means the option was not given, and its day then stays unset.
    for (const auto& [text, day, name] :
         {std::tuple{options.fromText, &options.season.from, From.name},
          std::tuple{options.toText, &options.season.to, To.name}}) {
        if (!text.empty() && !DayOfOption(text, name, options.season.dates, *day, complaint)) {
            return std::nullopt;
        }
    }
    if (options.season.slope.has_value() != options.season.rating.has_value()) {
        complaint = Worded("--slope and --rating go together: a Handicap Index needs both to "
                           "become a course handicap");
        return std::nullopt;
    }
    if (std::string overlap = OverlapComplaint(options.season); !overlap.empty()) {
        complaint = std::move(overlap);
        return std::nullopt;
    }
    // This needs the days that the loop over --from and --to has just stored. The same day for
    // both is allowed and takes the cards of that one day.
    if (options.season.from && options.season.to && *options.season.from > *options.season.to) {
        complaint = Worded("--from must not come after --to");
        return std::nullopt;
    }
    // The table is the default format, so --decimal-comma without any --format is refused too.
    if (options.decimalComma && options.format != OutputFormat::Csv &&
        options.format != OutputFormat::Tidy) {
        complaint = Worded("--decimal-comma works only with --format csv or tidy");
        return std::nullopt;
    }
    // The tidy table, and the workbook, are of the analysis's figures.
    options.report = options.report || options.format == OutputFormat::Tidy ||
                     options.format == OutputFormat::Xlsx;
    // The first such option on the command line is the one named. The checks above come before
    // this one, so --low 0-25 without --pool is told of its overlap with the default high group
    // 20-28 first.
    if (!poolOnly.empty() && !options.pool) {
        complaint = Worded("%1 works only with --pool", {poolOnly.front()});
        return std::nullopt;
    }
    // --help and --version need no file, since RunRate answers them before it reads any. They do
    // not excuse other faults: an unknown option beside --help has already been refused in the
    // loop.
    if (options.files.empty() && !options.help && !options.version) {
        complaint =
            options.pool ? Worded("no file of rounds given") : Worded("no course file given");
        return std::nullopt;
    }
    return options;
}

} // namespace holecraft
