#pragma once

#include "sheet/CellRef.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace holecraft {

class ScoreSheet;

/// The strokes of one round, hole 1 at 0; a hole without a counted stroke holds 0.
using RoundStrokes = std::array<double, HoleCount>;

/// The holes of a round picked up (a card's "NR", "P", "PU" or "X"): bit h for hole h + 1.
/// Such a hole holds no stroke, as one not played, until a rule gives it its strokes.
using PickUps = std::uint32_t;

/// What became of a round given to the pool.
struct PoolAdd {
    enum class Kind {
        Added,
        NoStroke, // it has no counted stroke, and is left out
        Full,     // the pool holds as many rounds as it may
        TooLarge, // a stroke so large that a sum of the hole's or the round's is not finite
    };
    Kind kind;
    int hole = 0; // for TooLarge: the hole, 1 to 18, whose stroke it is
    bool Added() const { return kind == Kind::Added; }
};

/// Rounds kept compactly, so that a club's whole history fits in memory: a byte a hole where
/// the strokes are a whole number up to MaxByteStrokes, as on every card, and any other
/// counted stroke (a half, say, or thousands) kept aside exactly. Only rounds with at least
/// one counted stroke are kept, and a stroke counts as on the sheet: when it is positive.
class RoundPool {
public:
    /// Whole strokes from 1 to this take a byte.
    static constexpr int MaxByteStrokes = 254;
    /// More rounds than this are refused. Every sum of whole strokes stays exact far beyond
    /// it; the limit is what the pool numbers and counts: a round's number, with the round of
    /// a card of 36 holes and the card's day, fills the 64 bits by which cards given twice
    /// are found (31 bits of them), and the counts of rounds are signed 32-bit numbers. A
    /// billion rounds take 26 GB: memory is the limit any machine meets first.
    static constexpr std::size_t MaxRounds = 1'000'000'000;

    /// A pool of at most `maxRounds` rounds (fewer than MaxRounds only to try the limit).
    explicit RoundPool(std::size_t maxRounds = MaxRounds)
        : maxRounds_(std::min(maxRounds, MaxRounds)) {}

    /// Adds the round unless it has no counted stroke, the pool is full, or one of its
    /// strokes would make a sum of its hole's, or the round's total, too large to be finite.
    /// `player` numbers who played it, from 1; 0 where the card does not say.
    /// `pickUps`: the holes picked up, each of which holds no stroke.
    PoolAdd Add(const RoundStrokes& strokes, std::optional<double> handicap = std::nullopt,
                std::uint32_t player = 0, std::optional<std::int32_t> day = std::nullopt,
                PickUps pickUps = 0);

    /// The same for a round in byte form, none of whose strokes is kept aside.
    PoolAdd AddBytes(const std::uint8_t* bytes, std::optional<double> handicap,
                     std::uint32_t player, std::optional<std::int32_t> day = std::nullopt,
                     PickUps pickUps = 0);

    std::size_t Size() const { return size_; }
    std::size_t MaxSize() const { return maxRounds_; }
    bool Empty() const { return size_ == 0; }

    /// The strokes of hole 1 to 18 in a round; 0 when it has none.
    double Stroke(std::size_t round, int hole) const;
    RoundStrokes Strokes(std::size_t round) const;

    /// The player's handicap for the round, where the card gave one. In the header, as the
    /// passes over every round ask for it.
    std::optional<double> Handicap(std::size_t round) const {
        const float handicap = blocks_[round / BlockRounds].handicaps[round % BlockRounds];
        return std::isnan(handicap) ? std::nullopt : std::optional<double>(handicap);
    }
    bool AnyHandicap() const { return handicapCount_ > 0; }
    /// Calls `visit(round, handicap, player)` for every round that has a handicap, in order,
    /// a block at a time, for the passes over every round's handicap.
    template <class Visit> void ForEachHandicap(Visit&& visit) const {
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            const Block& block = blocks_[b];
            for (std::size_t i = 0; i < block.handicaps.size(); ++i) {
                const float handicap = block.handicaps[i];
                if (!std::isnan(handicap)) {
                    visit(b * BlockRounds + i, static_cast<double>(handicap),
                          i < block.players.size() ? block.players[i] : 0U);
                }
            }
        }
    }

    /// Who played the round, from 1; 0 where the card did not say.
    std::uint32_t Player(std::size_t round) const {
        const auto& players = blocks_[round / BlockRounds].players;
        const std::size_t at = round % BlockRounds;
        return at < players.size() ? players[at] : 0;
    }
    /// The day the round was played, as a count from 1970-01-01, where the card gave one.
    std::optional<std::int32_t> DayOf(std::size_t round) const {
        const auto& days = blocks_[round / BlockRounds].days;
        const std::size_t at = round % BlockRounds;
        return at < days.size() && days[at] != NoDay ? std::optional(days[at]) : std::nullopt;
    }
    bool AnyDay() const { return dayCount_ > 0; }

    /// The holes of the round picked up.
    PickUps PickedUp(std::size_t round) const {
        return blocks_[round / BlockRounds].pickUps.Of(round % BlockRounds);
    }
    bool AnyPickUp() const { return pickUpCount_ > 0; }

    /// Whether every round names its player, so that they can be told apart.
    bool EveryPlayer() const { return size_ > 0 && playerCount_ == size_; }
    /// The highest number of a player of the rounds; 0 where none names one.
    std::uint32_t MostPlayer() const { return mostPlayer_; }

    /// Forgets every round from `rounds` on, as if they had never been added.
    void Truncate(std::size_t rounds);

    /// Gives a round whose strokes are all whole and kept in bytes the strokes `bytes`,
    /// HoleCount of them, each from 0 (no stroke) to MaxByteStrokes: a rule that scores the
    /// holes a round did not finish changes them in place. Rounds of different blocks may be
    /// given theirs on different threads at once.
    void SetBytes(std::size_t round, const std::uint8_t* bytes);
    /// Forgets which holes were picked up, once a rule has scored them.
    void ForgetPickUps();

    /// Takes the rounds of `later` after this pool's, as if added one by one, so that parts
    /// of a pool made on several cores become one in order; `later` is left empty. Where this
    /// pool holds a multiple of BlockRounds rounds, its rounds move without a copy. False,
    /// and neither changed, where the rounds would pass this pool's limit.
    bool Join(RoundPool& later);

    /// Forgets the rounds given, in ascending order, as if they had never been added: the
    /// later rounds move down into their places.
    void Drop(const std::vector<std::size_t>& rounds);

    /// The byte form, for the passes over many rounds: HoleCount bytes a round, 0 for no
    /// score, AsideByte where the stroke is kept aside.
    static constexpr std::uint8_t AsideByte = 255;
    /// The byte that a hole's strokes take.
    static std::uint8_t ByteOf(double strokes);
    const std::uint8_t* Bytes(std::size_t round) const {
        return &blocks_[round / BlockRounds].bytes[(round % BlockRounds) * HoleCount];
    }
    /// Whether any stroke of the pool, or of the round, is kept aside.
    bool AnyAside() const { return !aside_.empty(); }
    bool HasAside(std::size_t round) const;

    /// Rounds are kept in blocks of this many, so that the pool grows without copying more
    /// than its first block: a million rounds need their 18 MB and not twice that.
    static constexpr std::size_t BlockRounds = 16384;

private:
    // The holes picked up of the rounds of a block that have any, in order, where few rounds
    // do: a bit a round says which, and for each 64 of them, how many before.
    class BlockPickUps {
    public:
        PickUps Of(std::size_t at) const {
            const std::size_t word = at / 64;
            if (word >= marked_.size()) {
                return 0;
            }
            const std::uint64_t bit = std::uint64_t{1} << (at % 64);
            if ((marked_[word] & bit) == 0) {
                return 0;
            }
            return holes_[before_[word] + static_cast<std::size_t>(
                                              __builtin_popcountll(marked_[word] & (bit - 1)))];
        }
        /// For a round after every one set before.
        void Set(std::size_t at, PickUps pickUps);
        /// Forgets those of the rounds from `at` on.
        void KeepBelow(std::size_t at);

    private:
        std::vector<std::uint64_t> marked_;
        std::vector<std::uint32_t> before_;
        std::vector<PickUps> holes_;
    };
    struct Block {
        std::vector<std::uint8_t> bytes;
        std::vector<float> handicaps; // NaN where the card gave none
        // Only once a round names its player, so that pools without players pay nothing.
        std::vector<std::uint32_t> players;
        // The same for the days, NoDay where a round has none.
        std::vector<std::int32_t> days;
        BlockPickUps pickUps;
    };
    void StartBlock();
    void TrimTo(std::size_t rounds);
    void Append(Block& block, std::optional<double> handicap, std::uint32_t player,
                std::optional<std::int32_t> day, PickUps pickUps);
    static constexpr std::int32_t NoDay = std::numeric_limits<std::int32_t>::min();

    std::size_t maxRounds_;
    std::vector<Block> blocks_;
    std::size_t size_ = 0;
    std::size_t handicapCount_ = 0;
    std::size_t playerCount_ = 0;
    std::uint32_t mostPlayer_ = 0;
    std::size_t dayCount_ = 0;
    std::size_t pickUpCount_ = 0; // of rounds with a hole picked up
    // (round × HoleCount + hole - 1, strokes), in the order of the rounds.
    std::vector<std::pair<std::uint64_t, double>> aside_;
    // The sum of each hole's strokes kept aside, so that no later sum can overflow.
    std::array<double, HoleCount> asideSums_{};
};

/// The rounds of a sheet with a counted stroke, as CALC reads its entries.
RoundPool PoolOfSheet(const ScoreSheet& sheet);

/// The pars of a sheet, hole 1 at 0, as CALC reads them.
std::array<double, HoleCount> ParsOfSheet(const ScoreSheet& sheet);

} // namespace holecraft
