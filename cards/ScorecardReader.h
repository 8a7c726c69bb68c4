#pragma once

#include "cards/CardError.h"
#include "cards/CardRows.h"
#include "cards/CardsRead.h"
#include "cards/ExportRows.h"
#include "cards/HeaderSearch.h"
#include "cards/PoolGroups.h"
#include "files/InputFile.h"
#include "rounds/RoundPool.h"

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace holecraft {

/// Reads a scorecard export piece by piece into a pool: a header row naming the columns (after
/// a title or blank lines, perhaps), then a card a row, or a hole of a card a row. A hole's
/// entry counts when it begins with a positive number, as on the sheet, up to
/// MostHoleStrokes; an empty entry, "-", "X", "NR", "P" or "PU" is no score for the hole, and
/// anything else is refused. A row labelled "Par" gives the pars, one labelled "SI" the card
/// in use; rows of lengths, totals and averages are passed over. The same card given twice
/// counts once. Text is read as UTF-8 where it is valid UTF-8 and as Windows-1252 elsewhere;
/// a UTF-8 byte order mark is skipped. A file that is refused, or not read to its end, leaves
/// the pool as it was.
class ScorecardReader final : private RowSink {
public:
    ScorecardReader(std::string name, PoolGroups& groups);
    ScorecardReader(const ScorecardReader&) = delete;
    ScorecardReader& operator=(const ScorecardReader&) = delete;
    ~ScorecardReader();

    /// The next bytes of the file; after a refusal, the rest is not read.
    ReadStep Feed(std::string_view bytes);
    /// The end of the file.
    Result<CardsRead, CardError> Finish();

    /// How many cards are parsed before they go to the groups.
    static constexpr std::size_t FlushCards = 4096;

private:
    ReadStep Header(const ExportRow& header) override;
    ReadStep Row(const ExportRow& row) override;
    ReadStep Flush();
    CardError Fail(CardError error);

    std::string name_;
    PoolGroups& groups_;
    PoolGroups::Mark mark_;
    ExportRows rows_{*this};
    std::optional<CardRows> cards_; // once the header is read
    ParsedAdd added_;               // of the cards that went to the groups
    std::optional<CardError> error_;
    bool finished_ = false; // read to the end without a refusal
};

/// Gives the next bytes of a file: how many, 0 at the end, -1 with errno set on failure.
using ReadMore = std::function<long(char* buffer, std::size_t size)>;

/// Reads a whole scorecard export into the groups: the bytes already read from its start,
/// then whatever `more` gives.
Result<CardsRead, CardError> ReadScorecards(std::string_view start, const ReadMore& more,
                                            const std::string& name, PoolGroups& groups);

/// The same into one pool, every course, tee and gender together.
Result<CardsRead, CardError> ReadScorecards(std::string_view start, const ReadMore& more,
                                            const std::string& name, RoundPool& pool);

/// Reads an open file's export into the groups: in parts on every core where the file is
/// large enough to gain by it, else from start to end, after the bytes `start` already read
/// from it.
Result<CardsRead, CardError> ReadScorecardsOf(InputFile& file, std::string_view start,
                                              const std::string& name, PoolGroups& groups);

/// What gives the next bytes of an open file, or of a stream (standard input, say).
ReadMore MoreOf(InputFile& file);
ReadMore MoreOf(std::istream& in);

/// The same from a file, on every core where it is large.
Result<CardsRead, CardError> ReadScorecardFile(const std::string& path, FileKinds kinds,
                                               RoundPool& pool);

} // namespace holecraft
