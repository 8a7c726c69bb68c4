#include "cards/ReadInParts.h"

#include "cards/CardRows.h"
#include "cards/ExportRows.h"
#include "cards/HeaderSearch.h"

#include "parallel/RunParts.h"
#include "sheet/MustAgree.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include <malloc.h>

namespace holecraft {

namespace {

// A part of a file as its reader left it.
struct Part {
    bool done = false;
    bool failed = false;
    int lines = 0;
    CardsRead read;
    ParsedCards cards;
    // A fault of the part's own rows, with its line in the part: the cards before it are
    // those parsed.
    std::optional<CardError> fault;
};

// The faults a part words as a reading from start to end would: those of one row alone.
// Faults that rows elsewhere in the file may decide (par and stroke index rows, the order
// of dates) or that a part's end may cause (a quote left open) are left to that reading.
bool OfOneRow(const CardError& error) {
    return error.Is<CardError::BadQuote>() || error.Is<CardError::LongField>() ||
           error.Is<CardError::FieldCount>() || error.Is<CardError::NotAScore>() ||
           error.Is<CardError::NotAHandicap>() || error.Is<CardError::HandicapBeyond>() ||
           error.Is<CardError::TooManyStrokes>() || error.Is<CardError::NotADate>() ||
           error.Is<CardError::TwoLabels>();
}

// Parts are a quarter of a megabyte, so that every core has many to take and the parts in
// flight need a few megabytes however large the file.
constexpr std::uint64_t PartBytes = std::uint64_t{256} * 1024;
// A part that would run longer (a line longer than a reader takes) is left to the reading
// from start to end, which refuses it.
constexpr std::uint64_t LongestPart = 64 * PartBytes;
constexpr std::size_t PartsACore = 8;

class PartReader {
public:
    PartReader(const InputFile& file, const ExportHeader& header, const CardColumns& columns,
               DayOrder dates, PlayerNames& names)
        : file_(file), header_(header), columns_(columns), dates_(dates), names_(names),
          bodyStart_(header.end), size_(file.Size()),
          quotesOdd_(static_cast<std::size_t>((size_ - bodyStart_ + PartBytes - 1) / PartBytes)) {}

    std::size_t Count() const { return quotesOdd_.size(); }

    // Counts the double quotes of stretch k of PartBytes; false where the file cannot be read.
    bool CountQuotes(std::size_t k, std::vector<char>& bytes) {
        bytes.resize(PartBytes);
        const std::uint64_t at = bodyStart_ + k * PartBytes;
        const long got = file_.ReadAt(bytes.data(), PartBytes, at);
        if (got < 0) {
            return false;
        }
        const auto end = bytes.begin() + got;
        quotesOdd_[k] = static_cast<std::uint8_t>(std::count(bytes.begin(), end, '"') & 1);
        return true;
    }

    // Whether the quotes before each stretch are odd, which makes its first byte part of a
    // quoted field.
    void SumQuotes() {
        std::uint8_t odd = 0;
        for (std::uint8_t& quotes : quotesOdd_) {
            const std::uint8_t within = quotes;
            quotes = odd;
            odd ^= within;
        }
    }

    // Part k parsed; failed where anything is amiss in it.
    Part Parse(std::size_t k) const {
        Part part;
        std::vector<char> bytes;
        part.failed = !Parse(k, bytes, part);
        return part;
    }

private:
    // Where the first row at or after the start of stretch k begins: after the first line
    // feed from the byte before it on that lies outside quotes, as the count of quotes
    // before it tells. Two parts that meet find the same place.
    std::optional<std::uint64_t> RowStart(std::size_t k) const {
        const std::uint64_t offset = bodyStart_ + k * PartBytes;
        if (k == 0) {
            return bodyStart_;
        }
        if (k >= Count()) {
            return size_;
        }
        bool quoted = quotesOdd_[k] != 0;
        char before = 0;
        if (file_.ReadAt(&before, 1, offset - 1) != 1) {
            return std::nullopt;
        }
        if (before == '\n' && !quoted) {
            return offset;
        }
        char window[4096];
        // No row starts within a part's length: the reading from start to end takes it.
        const std::uint64_t end = std::min(size_, offset + LongestPart);
        for (std::uint64_t at = offset; at < end; at += sizeof window) {
            const long got = file_.ReadAt(window, sizeof window, at);
            if (got <= 0) {
                return got < 0 ? std::nullopt : std::optional(size_);
            }
            for (long i = 0; i < got; ++i) {
                quoted = quoted != (window[i] == '"');
                if (window[i] == '\n' && !quoted) {
                    return at + static_cast<std::uint64_t>(i) + 1;
                }
            }
        }
        return end == size_ ? std::optional(size_) : std::nullopt;
    }

    bool Parse(std::size_t k, std::vector<char>& bytes, Part& part) const {
        const auto start = RowStart(k);
        const auto end = RowStart(k + 1);
        if (!start || !end) {
            return false;
        }
        const std::uint64_t size = *end > *start ? *end - *start : 0;
        // A line longer than a reader takes fails as it would anyway.
        if (size > LongestPart) {
            return false;
        }
        bytes.resize(static_cast<std::size_t>(size));
        if (file_.ReadAt(bytes.data(), bytes.size(), *start) != static_cast<long>(size)) {
            return false;
        }
        // Lines are counted from the part's start: where it begins in the file is known only
        // once the parts before it are read.
        CardRows cards(columns_, header_.separator, dates_);
        ExportRows rows(cards, header_);
        if (auto fed = rows.Feed(std::string_view(bytes.data(), bytes.size())); !fed) {
            if (OfOneRow(fed.Error())) {
                part.fault = std::move(fed).Error();
                Keep(cards, rows, part);
            }
            return false;
        }
        // A quoted field over the part's end is caught at its finish.
        if (!rows.Finish() || !cards.Finish()) {
            return false;
        }
        Keep(cards, rows, part);
        return true;
    }

    // What the part's rows gave, its players numbered and their names freed here, on the
    // part's own core, rather than by the groups.
    void Keep(CardRows& cards, const ExportRows& rows, Part& part) const {
        part.read = cards.Findings();
        part.lines = rows.Lines();
        part.cards = std::move(cards.Parsed());
        part.cards.NamePlayers(names_);
        part.cards.ForgetNames();
    }

    const InputFile& file_;
    const ExportHeader& header_;
    const CardColumns& columns_;
    DayOrder dates_;
    PlayerNames& names_;
    std::uint64_t bodyStart_;
    std::uint64_t size_;
    std::vector<std::uint8_t> quotesOdd_;
};

// The par rows of a part joined to the file's: its rows after those before it, and the rows
// its cards came under as the file's, those above its first row naming no course under the
// file's row naming none before the part (`current`, which moves on to its last).
void JoinParRows(CardsRead& all, const CardsRead& read, int lineOffset, int& current) {
    const int before = static_cast<int>(all.parRows.size());
    for (const GroupParRows& group : read.groupParRows) {
        const std::string key = ComparableGroup(group.course, group.tee, group.gender);
        auto into = std::find_if(all.groupParRows.begin(), all.groupParRows.end(), [&](auto& g) {
            return ComparableGroup(g.course, g.tee, g.gender) == key;
        });
        if (into == all.groupParRows.end()) {
            into = all.groupParRows.insert(all.groupParRows.end(),
                                           {group.course, group.tee, group.gender, {}});
        }
        for (const int row : group.rows) {
            const int fileRow = row < 0 ? current : before + row;
            if (std::find(into->rows.begin(), into->rows.end(), fileRow) == into->rows.end()) {
                into->rows.push_back(fileRow);
            }
        }
    }
    for (const ParRow& row : read.parRows) {
        if (row.course.empty()) {
            current = static_cast<int>(all.parRows.size());
        }
        all.parRows.push_back(row);
        all.parRows.back().line += lineOffset;
    }
}

// Adds a part's findings to the file's: false where they cannot be joined so (two stroke
// index rows that differ), which a reading from start to end words.
bool Join(CardsRead& all, const Part& part, int lineOffset, int& currentParRow) {
    const CardsRead& read = part.read;
    all.secondRounds += read.secondRounds;
    for (LabelledRow row : read.passedOver) {
        row.line += lineOffset;
        all.passedOver.push_back(row);
    }
    JoinParRows(all, read, lineOffset, currentParRow);
    for (EntryOfCard entry : read.entriesToCheck) {
        if (all.entriesToCheck.size() >= MostEntriesKept) {
            ++all.entriesUnkept;
            continue;
        }
        entry.line += lineOffset;
        all.entriesToCheck.push_back(std::move(entry));
    }
    all.entriesUnkept += read.entriesUnkept;
    if (read.strokeIndex) {
        if (!all.strokeIndex) {
            all.strokeIndexLine = read.strokeIndexLine + lineOffset;
        }
        if (KeepFirstOrAgree(all.strokeIndex, *read.strokeIndex)) {
            return false;
        }
    }
    return true;
}

// The parts whose cards go to the groups, in order, once the order of day and month in the
// file's dates is known: a part whose dates could be read either way waits, and every part
// after it, until a later one tells.
class PartsInOrder {
public:
    explicit PartsInOrder(PoolGroups& groups) : groups_(groups), order_(groups.GivenDayOrder()) {}

    // False where the part's dates take the other order than those before, which a reading
    // from start to end words, or the groups refuse a card, whose refusal is kept with its
    // line in the file (`lineOffset` is the lines before the part's).
    bool Take(ParsedCards cards, int lineOffset) {
        const DayOrder shown = cards.DatesRead().order;
        if (shown != DayOrder::Unknown && order_ != DayOrder::Unknown && shown != order_) {
            return false;
        }
        order_ = shown != DayOrder::Unknown ? shown : order_;
        waiting_.emplace_back(std::move(cards), lineOffset);
        // Parts wait only behind one that waits for the order.
        if (order_ == DayOrder::Unknown && waiting_.front().first.Undecided()) {
            return true;
        }
        for (auto& [part, offset] : waiting_) {
            if (order_ != DayOrder::Unknown) {
                part.Settle(order_);
            }
            auto added = groups_.AddParsed(part);
            if (!added) {
                refusal_ = std::move(added).Error();
                refusal_->line += offset;
                return false;
            }
            read_.added += added->added;
            read_.withoutScore += added->withoutScore;
            read_.withHandicap += added->withHandicap;
        }
        waiting_.clear();
        return true;
    }

    // Whether every part's cards went to the groups: none waits for an order never told.
    bool AllTaken() const { return waiting_.empty(); }
    const ParsedAdd& Added() const { return read_; }
    /// The card the groups refused, where they refused one.
    const std::optional<CardError>& Refusal() const { return refusal_; }

private:
    PoolGroups& groups_;
    DayOrder order_;
    std::vector<std::pair<ParsedCards, int>> waiting_; // with the lines before each
    ParsedAdd read_;
    std::optional<CardError> refusal_;
};

// Where the quoted fields are, so that every part begins at the start of a row: the quotes
// of each stretch counted on every core, then summed in order.
bool CountQuotesOnEveryCore(PartReader& parts, unsigned threads) {
    std::atomic<bool> ok{true};
    std::vector<std::vector<char>> bytes(ThreadsFor(threads));
    RunParts(parts.Count(), {.threads = static_cast<unsigned>(bytes.size())},
             [&](std::size_t k, unsigned worker) {
                 if (!parts.CountQuotes(k, bytes[worker])) {
                     ok = false;
                 }
             });
    parts.SumQuotes();
    return ok;
}

} // namespace

Result<CardsRead, PartsRefusal> ReadInParts(const InputFile& file, PoolGroups& groups) {
    if (!file.Ordinary()) {
        return PartsRefusal{NotInParts::NotOrdinary};
    }
    if (file.Size() < LeastBytesInParts) {
        return PartsRefusal{NotInParts::Small};
    }
    // The header, from the file's start, by the rule every reading of it finds it.
    std::vector<char> start(std::size_t{64} * 1024);
    const long got = file.ReadAt(start.data(), start.size(), 0);
    if (got <= 0) {
        return PartsRefusal{NotInParts::Amiss};
    }
    const auto header = FindHeader(std::string_view(start.data(), static_cast<std::size_t>(got)));
    if (!header) {
        return PartsRefusal{NotInParts::NotWide};
    }
    if (header->loneCarriageReturns) {
        return PartsRefusal{NotInParts::CarriageReturns};
    }
    const auto columns = FindColumns(header->fields);
    if (!columns || columns->layout != CardLayout::Wide) {
        return PartsRefusal{NotInParts::NotWide};
    }
    PartReader parts(file, *header, columns.Value(), groups.GivenDayOrder(), groups.Names());
    // A core takes at least PartsACore parts: starting it, and the names it must learn
    // afresh, cost more than it saves on fewer, so that a card costs the same CPU however
    // large the file.
    const unsigned threads = static_cast<unsigned>(
        std::clamp<std::size_t>(parts.Count() / PartsACore, 1, ThreadsFor(groups.Threads())));
    if (!CountQuotesOnEveryCore(parts, threads)) {
        return PartsRefusal{NotInParts::Amiss};
    }
    const PoolGroups::Mark mark = groups.Now();
    CardsRead all = HeaderFindings(columns.Value(), header->separator);
    // A part's lines are its own, and shifted by the lines before it as it is joined.
    int lineOffset = header->lines;
    int currentParRow = -1;
    // The parts are parsed on every core, a few ahead of the one the groups take, so that
    // the parts in flight need a few megabytes however large the file.
    bool ok = false;
    PartsInOrder inOrder(groups);
    std::optional<CardError> fault;
    try {
        ok = RunInOrder<Part>(
            parts.Count(), threads + 2, {.threads = threads, .control = groups.Control()},
            [&parts](std::size_t k) { return parts.Parse(k); },
            [&](std::size_t, Part& part) {
                if (part.failed) {
                    // The cards before a part's own fault go first, as from start to end,
                    // unless rows elsewhere may decide what the part's rows are.
                    const bool own = part.fault && part.read.parRows.empty() &&
                                     !part.read.strokeIndex && inOrder.AllTaken();
                    if (own && Join(all, part, lineOffset, currentParRow) &&
                        inOrder.Take(std::move(part.cards), lineOffset) && inOrder.AllTaken()) {
                        fault = std::move(part.fault);
                        fault->line += lineOffset;
                    }
                    return false;
                }
                if (!Join(all, part, lineOffset, currentParRow)) {
                    return false;
                }
                const int before = lineOffset;
                lineOffset += part.lines;
                return inOrder.Take(std::move(part.cards), before);
            });
        ok = ok && inOrder.AllTaken();
    } catch (...) {
        // Out of memory, most likely: the groups as they were, for whoever catches it.
        groups.Names().Forget();
        groups.Restore(mark);
        throw;
    }
    // The cores' memories of names are of this file's threads.
    groups.Names().Forget();
    // The parts were made and freed on every core: the memory they took goes back to the
    // system, rather than stay with the heaps of threads that have ended, so that the
    // analysis after a large file starts from what the pool holds.
    ::malloc_trim(0);
    if (!ok) {
        groups.Restore(mark);
        if (groups.Control() != nullptr && groups.Control()->Cancelled()) {
            return PartsRefusal{NotInParts::Cancelled};
        }
        const std::optional<CardError>& refused = fault ? fault : inOrder.Refusal();
        return refused ? PartsRefusal{NotInParts::Refused, *refused}
                       : PartsRefusal{NotInParts::Amiss};
    }
    all.cards += inOrder.Added().added;
    all.withoutScore += inOrder.Added().withoutScore;
    all.withHandicap += inOrder.Added().withHandicap;
    const OnceCounted once = groups.CountOnce();
    all.duplicates += once.duplicates;
    all.cards -= once.duplicates;
    all.withHandicap -= once.withHandicap;
    return all;
}

} // namespace holecraft
