/*
 * Turns the bytes of a scorecard export into rounds, held in groups or gathered into one pool.
 * ScorecardReader passes bytes to rows_, which calls back Header and then Row; Header makes
 * cards_, Row parses into it, and Flush moves parsed cards on to the groups. Feed may be called
 * again and again, then Finish once, and without a successful Finish the groups go back to the
 * mark taken at construction. The free functions drive a reader from a file, a stream or a
 * callback; those that fill a single pool read into temporary groups first, so a refusal leaves
 * the pool as it was.
 */
#include "cards/ScorecardReader.h"

#include "cards/ReadInParts.h"

#include <cerrno>
#include <vector>

namespace holecraft {

namespace {

// Why a header will not do, where its columns cannot be found.
CardError HeaderRefusal(const ExportRow& header, const ColumnProblem& problem) {
    // Problem columns count from 1, with 0 for none, while ErrorAt takes an index from 0: column 3
    // is passed on as 2.
    if (problem.column > 0) {
        return header.ErrorAt(CardError::SameColumn{.firstColumn = problem.otherColumn},
                              static_cast<std::size_t>(problem.column - 1));
    }
    if (problem.beyondColumn > 0) {
        return header.ErrorAt(CardError::HoleBeyond{},
                              static_cast<std::size_t>(problem.beyondColumn - 1));
    }
    if (problem.shots) {
        return header.Error(CardError::Shots{});
    }
    if (problem.noRoundKey) {
        return header.Error(CardError::NoRoundKey{});
    }
    // A list holding just hole 0 is no hole number but a mark that the header names no strokes at
    // all.
    if (problem.missingHoles.size() == 1 && problem.missingHoles[0] == 0) {
        return header.Error(CardError::NoStrokes{});
    }
    return header.Error(CardError::MissingHoles{problem.missingHoles});
}

} // namespace

// The groups are kept by reference and must outlive the reader, whose destructor may still restore
// them.
ScorecardReader::ScorecardReader(std::string name, PoolGroups& groups)
    : name_(std::move(name)), groups_(groups), mark_(groups.Now()) {}

ScorecardReader::~ScorecardReader() {
    if (!finished_) {
        groups_.Restore(mark_); // a file read only in part is not used
    }
}

// Keeps the first error and returns it on later calls. The path is put on here, whichever error
// wins.
CardError ScorecardReader::Fail(CardError error) {
    if (!error_) {
        // The cards parsed before the fault go to the groups first, which may refuse an
        // earlier line of their own.
        auto flushed = Flush();
        error_ = flushed ? std::move(error) : std::move(flushed).Error();
        error_->path = name_;
        groups_.Restore(mark_);
    }
    return *error_;
}

ReadStep ScorecardReader::Flush() {
    if (!cards_ || cards_->Parsed().Empty()) {
        return {};
    }
    // The parsed cards are cleared even when the groups refuse them. Fail flushes again, and must
    // then find nothing, so that it keeps the refusal it was given.
    auto added = groups_.AddParsed(cards_->Parsed());
    cards_->Parsed().Clear();
    if (!added) {
        return std::move(added).Error();
    }
    added_.added += added->added;
    added_.withoutScore += added->withoutScore;
    added_.withHandicap += added->withHandicap;
    return {};
}

// Runs before the first Row, which uses cards_ without a check.
ReadStep ScorecardReader::Header(const ExportRow& header) {
    std::vector<std::string> fields;
    for (std::size_t f = 0; f < header.Size(); ++f) {
        fields.emplace_back(header.Field(f));
    }
    auto columns = FindColumns(fields);
    if (!columns) {
        return HeaderRefusal(header, columns.Error());
    }
    cards_.emplace(std::move(columns).Value(), rows_.Separator(), groups_.GivenDayOrder());
    return {};
}

ReadStep ScorecardReader::Row(const ExportRow& row) {
    if (auto read = cards_->Row(row); !read) {
        return read;
    }
    // Cards go to the groups a few thousand at a time, which costs less a card than one by
    // one and keeps the parsed cards within a few hundred kilobytes; but not before their
    // days are known, which for dates such as 03/04/2019 may wait for a later date.
    if (cards_->Parsed().Size() >= FlushCards && !cards_->Parsed().Undecided()) {
        return Flush();
    }
    return {};
}

ReadStep ScorecardReader::Feed(std::string_view bytes) {
    if (error_) {
        return *error_;
    }
    if (auto fed = rows_.Feed(bytes); !fed) {
        return Fail(std::move(fed).Error());
    }
    return {};
}

Result<CardsRead, CardError> ScorecardReader::Finish() {
    if (error_) {
        return *error_;
    }
    if (auto ended = rows_.Finish(); !ended) {
        return Fail(std::move(ended).Error());
    }
    if (auto ended = cards_->Finish(); !ended) {
        return Fail(std::move(ended).Error());
    }
    // Dates must be settled before the last Flush, since cards still waiting for their day order
    // have been held back until now.
    if (auto settled = cards_->DatesSettled(); !settled) {
        return Fail(std::move(settled).Error());
    }
    if (auto flushed = Flush(); !flushed) {
        return Fail(std::move(flushed).Error());
    }
    CardsRead read = cards_->Findings();
    const OnceCounted once = groups_.CountOnce();
    // added_ counts cards as they went in, repeats included: 100 added with 3 duplicates gives 97
    // cards.
    read.cards = added_.added - once.duplicates;
    read.withoutScore = added_.withoutScore;
    read.withHandicap = added_.withHandicap - once.withHandicap;
    read.duplicates = once.duplicates;
    // Set last, as it is what stops the destructor from taking the rounds out again.
    finished_ = true;
    return read;
}

namespace {

// The rounds of every group into one pool, all or none; one group into an empty pool is
// moved there whole.
ReadStep CopyInto(PoolGroups& groups, RoundPool& pool, const std::string& name) {
    // The limits must match because the assignment replaces the whole pool, its limit included.
    if (pool.Empty() && groups.Groups().size() == 1 &&
        groups.Groups().front().pool.MaxSize() == pool.MaxSize()) {
        pool = *groups.TakeOnlyPool();
        return {};
    }
    const std::size_t before = pool.Size();
    for (const RoundGroup& group : groups.Groups()) {
        for (std::size_t r = 0; r < group.pool.Size(); ++r) {
            const PoolAdd added =
                pool.Add(group.pool.Strokes(r), group.pool.Handicap(r), group.pool.Player(r),
                         group.pool.DayOf(r), group.pool.PickedUp(r));
            if (!added.Added()) {
                // Drops the rounds copied so far, from earlier groups too, leaving those the pool
                // held before.
                pool.Truncate(before);
                if (added.kind == PoolAdd::Kind::Full) {
                    return CardError{.fault = CardError::TooManyRounds{}, .path = name};
                }
                return CardError{.fault = CardError::TooLarge{}, .path = name};
            }
        }
    }
    return {};
}

// The cards of a file into one pool, once they are read into groups of their own.
Result<CardsRead, CardError> IntoPool(Result<CardsRead, CardError> read, PoolGroups& groups,
                                      RoundPool& pool, const std::string& name) {
    if (!read) {
        return read;
    }
    if (auto copied = CopyInto(groups, pool, name); !copied) {
        return std::move(copied).Error();
    }
    return read;
}

} // namespace

Result<CardsRead, CardError> ReadScorecards(std::string_view start, const ReadMore& more,
                                            const std::string& name, RoundPool& pool) {
    // The groups may hold only what the pool has room for: a limit of 1000 with 300 rounds present
    // leaves 700.
    PoolGroups groups({}, pool.MaxSize() - pool.Size());
    return IntoPool(ReadScorecards(start, more, name, groups), groups, pool, name);
}

Result<CardsRead, CardError> ReadScorecards(std::string_view start, const ReadMore& more,
                                            const std::string& name, PoolGroups& groups) {
    ScorecardReader reader(name, groups);
    if (auto fed = reader.Feed(start); !fed) {
        return std::move(fed).Error();
    }
    std::vector<char> buffer(std::size_t{256} * 1024);
    while (true) {
        const long got = more(buffer.data(), buffer.size());
        if (got < 0) {
            // errno is saved at once, before another call can change it. Returning here destroys
            // the unfinished reader, which restores the groups.
            const int failure = errno;
            return CardError{CardError::ReadFailed{SystemReason(failure)}, name};
        }
        if (got == 0) {
            break;
        }
        if (auto fed = reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            !fed) {
            return std::move(fed).Error();
        }
    }
    return reader.Finish();
}

Result<CardsRead, CardError> ReadScorecardsOf(InputFile& file, std::string_view start,
                                              const std::string& name, PoolGroups& groups) {
    // Anything amiss in a part is worded by the reading from start to end, with its line.
    auto inParts = ReadInParts(file, groups);
    if (inParts) {
        return std::move(inParts).Value();
    }
    // Cancelled and Refused are final; any other reason falls through to the reading from start to
    // end.
    if (inParts.Error().why == NotInParts::Cancelled) {
        return CardError{.fault = CardError::Cancelled{}, .path = name};
    }
    if (inParts.Error().why == NotInParts::Refused) {
        CardError fault = inParts.Error().fault;
        fault.path = name;
        return fault;
    }
    // `start` must be exactly what was already taken from the file, as MoreOf goes on from the
    // file's own position.
    return ReadScorecards(start, MoreOf(file), name, groups);
}

// The function returned holds a reference, so the file must outlive it.
ReadMore MoreOf(InputFile& file) {
    return [&file](char* buffer, std::size_t size) { return file.ReadSome(buffer, size); };
}

ReadMore MoreOf(std::istream& in) {
    return [&in](char* buffer, std::size_t size) -> long {
        in.read(buffer, static_cast<std::streamsize>(size));
        // A short read at the end sets the fail and eof bits but not bad, so the last bytes still
        // count. With a buffer of 262,144, a stream of 300,000 bytes gives 262,144, then 37,856,
        // then 0. errno is set by hand because ReadScorecards words the failure from it.
        if (in.bad()) {
            errno = EIO;
            return -1;
        }
        return static_cast<long>(in.gcount());
    };
}

Result<CardsRead, CardError> ReadScorecardFile(const std::string& path, FileKinds kinds,
                                               RoundPool& pool) {
    auto opened = InputFile::Open(path, kinds);
    if (!opened) {
        return CardError{CardError::ReadFailed{std::move(opened).Error()}, path};
    }
    InputFile& file = opened.Value();
    PoolGroups groups({}, pool.MaxSize() - pool.Size());
    // Nothing has been read from the file yet, hence the empty start.
    return IntoPool(ReadScorecardsOf(file, {}, path, groups), groups, pool, path);
}

} // namespace holecraft
