/*
 * Packs rounds into blocks of bytes, with a sorted side list for the strokes a byte cannot hold.
 * Add and AddBytes make their refusals before they change anything; then StartBlock provides the
 * block, the bytes go in, and Append stores the rest and advances size_ last, as the steps before
 * it use size_ as the new round's number. Stroke reads a byte and turns to the side list only for
 * AsideByte. Truncate and Drop first lower the counts, while the rounds can still be read, then
 * let TrimTo cut the storage and rebuild what cannot be counted down.
 */
#include "rounds/RoundPool.h"

#include "calc/NumberRules.h"
#include "sheet/ScoreSheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace holecraft {

namespace {

// NaN equals nothing, itself included, so a missing handicap is found with std::isnan and not by
// comparing with this.
constexpr float NoHandicap = std::numeric_limits<float>::quiet_NaN();

// One ascending key for a round and hole: round 2, hole 5 gives 2 × 18 + 4 = 40. Dividing by
// HoleCount gives the round back, and the remainder is the hole counted from 0.
std::uint64_t Position(std::size_t round, int hole) {
    return static_cast<std::uint64_t>(round) * HoleCount + static_cast<std::uint64_t>(hole - 1);
}

// For positive strokes only, as ByteOf ensures. 254 fits; 4.5 does not, nor does 255, whose byte
// is the mark for strokes kept aside.
bool OnAByte(double strokes) {
    return strokes == std::floor(strokes) && strokes <= RoundPool::MaxByteStrokes;
}

// The first hole of the round whose stroke would make its hole's sum of strokes kept aside,
// or the round's own total, too large to be finite; 0 for none. The whole strokes of a byte
// add at most MaxRounds × MaxByteStrokes to either, which cannot overflow.
int FirstTooLarge(const RoundStrokes& strokes, const std::array<double, HoleCount>& asideSums) {
    double total = 0;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        // The comparison is false for NaN, which so adds nothing; an infinite stroke passes it and
        // is caught by the test of the total.
        const double v = strokes[h] > 0 ? strokes[h] : 0;
        total += v;
        if (!std::isfinite(total) || !std::isfinite(asideSums[h] + v)) {
            return static_cast<int>(h + 1);
        }
    }
    return 0;
}

} // namespace

PoolAdd RoundPool::Add(const RoundStrokes& strokes, std::optional<double> handicap,
                       std::uint32_t player, std::optional<std::int32_t> day, PickUps pickUps) {
    if (std::none_of(strokes.begin(), strokes.end(), [](double v) { return v > 0; })) {
        return {PoolAdd::Kind::NoStroke};
    }
    if (size_ >= maxRounds_) {
        return {PoolAdd::Kind::Full};
    }
    if (const int hole = FirstTooLarge(strokes, asideSums_)) {
        return {PoolAdd::Kind::TooLarge, hole};
    }
    // The reference to the block is taken after this call, which may grow blocks_ and move the
    // blocks.
    StartBlock();
    Block& block = blocks_[size_ / BlockRounds];
    std::array<std::uint8_t, HoleCount> bytes{};
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const double v = strokes[static_cast<std::size_t>(hole - 1)];
        std::uint8_t& byte = bytes[static_cast<std::size_t>(hole - 1)];
        byte = ByteOf(v);
        if (byte == AsideByte) {
            // size_ is still this round's own number, and rounds and holes both ascend, so
            // appending keeps aside_ sorted for the binary search in Stroke.
            aside_.emplace_back(Position(size_, hole), v);
            asideSums_[static_cast<std::size_t>(hole - 1)] += v;
        }
    }
    block.bytes.insert(block.bytes.end(), bytes.begin(), bytes.end());
    Append(block, handicap, player, day, pickUps);
    return {PoolAdd::Kind::Added};
}

void RoundPool::Append(Block& block, std::optional<double> handicap, std::uint32_t player,
                       std::optional<std::int32_t> day, PickUps pickUps) {
    // Stored as a float, so Handicap gives back the nearest float to the value and not always the
    // same double.
    block.handicaps.push_back(handicap ? static_cast<float>(*handicap) : NoHandicap);
    handicapCount_ += handicap ? 1 : 0;
    const std::size_t inBlock = size_ % BlockRounds;
    // Once the block has players, a round without one is stored too, as 0, to keep the places in
    // step.
    if (player != 0 || !block.players.empty()) {
        // Sized at once, as the block's other vectors, past the first block.
        if (block.players.empty() && blocks_.size() > 1) {
            block.players.reserve(BlockRounds);
        }
        // Fills in the rounds before the first that names a player: if that is the block's third
        // round, inBlock is 2 and two zeros go before it.
        block.players.resize(inBlock, 0);
        block.players.push_back(player);
        playerCount_ += player != 0 ? 1 : 0;
        mostPlayer_ = std::max(mostPlayer_, player);
    }
    if (day || !block.days.empty()) {
        if (block.days.empty() && blocks_.size() > 1) {
            block.days.reserve(BlockRounds);
        }
        block.days.resize(inBlock, NoDay);
        block.days.push_back(day.value_or(NoDay));
        dayCount_ += day ? 1 : 0;
    }
    if (pickUps != 0) {
        block.pickUps.Set(inBlock, pickUps);
        ++pickUpCount_;
    }
    ++size_;
}

void RoundPool::StartBlock() {
    // A block is needed only at a multiple of BlockRounds; at any other size the last block still
    // has room.
    if (size_ % BlockRounds != 0) {
        return;
    }
    if (size_ / BlockRounds == blocks_.size()) {
        blocks_.emplace_back();
    }
    // The first block grows as it fills, so that a sheet's 30 rounds (pooled at every CALC)
    // take no more than they need; the later ones are sized at once.
    if (blocks_.size() > 1) {
        blocks_.back().bytes.reserve(BlockRounds * HoleCount);
        blocks_.back().handicaps.reserve(BlockRounds);
    }
}

PoolAdd RoundPool::AddBytes(const std::uint8_t* bytes, std::optional<double> handicap,
                            std::uint32_t player, std::optional<std::int32_t> day,
                            PickUps pickUps) {
    if (std::all_of(bytes, bytes + HoleCount, [](std::uint8_t b) { return b == 0; })) {
        return {PoolAdd::Kind::NoStroke};
    }
    if (size_ >= maxRounds_) {
        return {PoolAdd::Kind::Full};
    }
    // Whole strokes of a byte add at most MaxRounds × MaxByteStrokes to any sum.
    StartBlock();
    Block& block = blocks_[size_ / BlockRounds];
    block.bytes.insert(block.bytes.end(), bytes, bytes + HoleCount);
    Append(block, handicap, player, day, pickUps);
    return {PoolAdd::Kind::Added};
}

// Gives 4 for 4, AsideByte for 4.5 or 255, and 0 for zero, a negative number or NaN, since none of
// these is greater than 0.
std::uint8_t RoundPool::ByteOf(double strokes) {
    if (!(strokes > 0)) {
        return 0;
    }
    return OnAByte(strokes) ? static_cast<std::uint8_t>(strokes) : AsideByte;
}

double RoundPool::Stroke(std::size_t round, int hole) const {
    const std::uint8_t byte = Bytes(round)[hole - 1];
    if (byte != AsideByte) {
        return byte;
    }
    // Relies on each AsideByte having its entry in aside_, which Add writes along with it; the
    // result of the search is used without a test for the end.
    const auto at =
        std::lower_bound(aside_.begin(), aside_.end(), Position(round, hole),
                         [](const auto& kept, std::uint64_t p) { return kept.first < p; });
    return at->second;
}

RoundStrokes RoundPool::Strokes(std::size_t round) const {
    RoundStrokes strokes{};
    for (int hole = 1; hole <= HoleCount; ++hole) {
        strokes[static_cast<std::size_t>(hole - 1)] = Stroke(round, hole);
    }
    return strokes;
}

bool RoundPool::HasAside(std::size_t round) const {
    const std::uint8_t* bytes = Bytes(round);
    return std::find(bytes, bytes + HoleCount, AsideByte) != bytes + HoleCount;
}

void RoundPool::Truncate(std::size_t rounds) {
    if (rounds >= size_) {
        return;
    }
    for (std::size_t r = rounds; r < size_; ++r) {
        handicapCount_ -= Handicap(r) ? 1 : 0;
        playerCount_ -= Player(r) != 0 ? 1 : 0;
        dayCount_ -= DayOf(r) ? 1 : 0;
        pickUpCount_ -= PickedUp(r) != 0 ? 1 : 0;
    }
    TrimTo(rounds);
}

// Each round must be given once and be below size_: the counts go down once for each item, and the
// walks below match the list against ascending round numbers with a single step for each match.
void RoundPool::Drop(const std::vector<std::size_t>& rounds) {
    if (rounds.empty()) {
        return;
    }
    for (const std::size_t r : rounds) {
        handicapCount_ -= Handicap(r) ? 1 : 0;
        playerCount_ -= Player(r) != 0 ? 1 : 0;
        dayCount_ -= DayOf(r) ? 1 : 0;
        pickUpCount_ -= PickedUp(r) != 0 ? 1 : 0;
    }
    // Strokes kept aside move down with their rounds; those of a round dropped go.
    std::vector<std::pair<std::uint64_t, double>> aside;
    aside.reserve(aside_.size());
    std::size_t before = 0; // rounds dropped before the entry's round
    for (const auto& [position, strokes] : aside_) {
        const std::size_t round = position / HoleCount;
        while (before < rounds.size() && rounds[before] < round) {
            ++before;
        }
        if (before < rounds.size() && rounds[before] == round) {
            continue;
        }
        // With rounds 1 and 3 dropped, an entry of round 4, hole 1 has position 72 and before is
        // 2, so it moves to 72 - 36 = 36, which is round 2, hole 1.
        aside.emplace_back(position - before * HoleCount, strokes);
    }
    // The pick-ups of the rounds that move, with their new places, before any moves.
    std::vector<std::pair<std::size_t, PickUps>> pickUps;
    // Gathered first because Set can only append in ascending order: the old marks have to be
    // cleared before the moved ones are set, and clearing them in place would lose those not yet
    // read.
    for (std::size_t read = rounds.front(), write = read, next = 0; read < size_; ++read) {
        if (next < rounds.size() && rounds[next] == read) {
            ++next;
        } else if (const PickUps holes = PickedUp(read); holes != 0) {
            pickUps.emplace_back(write++, holes);
        } else {
            ++write;
        }
    }
    blocks_[rounds.front() / BlockRounds].pickUps.KeepBelow(rounds.front() % BlockRounds);
    for (std::size_t b = rounds.front() / BlockRounds + 1; b < blocks_.size(); ++b) {
        blocks_[b].pickUps = {};
    }
    for (const auto& [round, holes] : pickUps) {
        blocks_[round / BlockRounds].pickUps.Set(round % BlockRounds, holes);
    }
    std::size_t write = rounds.front();
    std::size_t next = 0;
    for (std::size_t read = rounds.front(); read < size_; ++read) {
        if (next < rounds.size() && rounds[next] == read) {
            ++next;
            continue;
        }
        Block& from = blocks_[read / BlockRounds];
        Block& to = blocks_[write / BlockRounds];
        // The first round visited is a dropped one, so write stays below read at each copy: the
        // two ranges of bytes never overlap, and no round is overwritten before it has been read.
        std::memcpy(&to.bytes[(write % BlockRounds) * HoleCount],
                    &from.bytes[(read % BlockRounds) * HoleCount], HoleCount);
        to.handicaps[write % BlockRounds] = from.handicaps[read % BlockRounds];
        const std::uint32_t player = Player(read);
        const std::size_t at = write % BlockRounds;
        // A place that already exists is written even with 0, or the round would take over the
        // player of the one that stood there before. A missing place is made only for a named
        // player.
        if (player != 0 || at < to.players.size()) {
            to.players.resize(std::max(to.players.size(), at + 1), 0);
            to.players[at] = player;
        }
        const std::optional<std::int32_t> day = DayOf(read);
        if (day || at < to.days.size()) {
            to.days.resize(std::max(to.days.size(), at + 1), NoDay);
            to.days[at] = day.value_or(NoDay);
        }
        ++write;
    }
    aside_ = std::move(aside);
    // Comes after aside_ is replaced, since TrimTo cuts the list by the new positions and sums it
    // again.
    TrimTo(write);
}

// A new word records how many entries holes_ has before it. Setting rounds 3 and 130 makes three
// words with before_ 0, 1 and 1, so Of finds round 130 at holes_[1]. An earlier round set later
// would put the entries out of order.
void RoundPool::BlockPickUps::Set(std::size_t at, PickUps pickUps) {
    const std::size_t word = at / 64;
    while (marked_.size() <= word) {
        marked_.push_back(0);
        before_.push_back(static_cast<std::uint32_t>(holes_.size()));
    }
    marked_[word] |= std::uint64_t{1} << (at % 64);
    holes_.push_back(pickUps);
}

void RoundPool::BlockPickUps::KeepBelow(std::size_t at) {
    const std::size_t word = at / 64;
    if (word >= marked_.size()) {
        return;
    }
    // Keeps the bits below at: for 130, bits 0 and 1 of word 2; for a multiple of 64, none. The
    // mask comes first, as the next line counts the bits left to find how many entries stay.
    marked_[word] &= (std::uint64_t{1} << (at % 64)) - 1;
    holes_.resize(before_[word] + static_cast<std::size_t>(__builtin_popcountll(marked_[word])));
    marked_.resize(word + 1);
    before_.resize(word + 1);
}

// Writes the bytes alone and leaves aside_, its sums and the counts as they are, which is why the
// round may have no stroke kept aside.
void RoundPool::SetBytes(std::size_t round, const std::uint8_t* bytes) {
    std::memcpy(&blocks_[round / BlockRounds].bytes[(round % BlockRounds) * HoleCount], bytes,
                HoleCount);
}

void RoundPool::ForgetPickUps() {
    for (Block& block : blocks_) {
        block.pickUps = {};
    }
    pickUpCount_ = 0;
}

bool RoundPool::Join(RoundPool& later) {
    // Subtracting from the limit, which size_ does not pass, avoids a sum that could wrap around.
    if (later.size_ > maxRounds_ - size_) {
        return false;
    }
    // With the last block part full, the places in the later pool's blocks do not line up with
    // this one's, so its rounds are added again singly. Those with a stroke aside go through Add,
    // as their bytes do not hold its value.
    if (size_ % BlockRounds != 0) {
        for (std::size_t r = 0; r < later.size_; ++r) {
            const auto handicap = later.Handicap(r);
            const auto day = later.DayOf(r);
            if (later.HasAside(r)) {
                Add(later.Strokes(r), handicap, later.Player(r), day, later.PickedUp(r));
            } else {
                AddBytes(later.Bytes(r), handicap, later.Player(r), day, later.PickedUp(r));
            }
        }
        later = RoundPool(later.maxRounds_);
        return true;
    }
    for (auto [position, strokes] : later.aside_) {
        // Shifts by whole rounds, so the remainder by HoleCount still names the hole, and the
        // entries land after all those already here, in order.
        aside_.emplace_back(position + Position(size_, 1), strokes);
        asideSums_[position % HoleCount] += strokes;
    }
    std::move(later.blocks_.begin(), later.blocks_.end(), std::back_inserter(blocks_));
    size_ += later.size_;
    handicapCount_ += later.handicapCount_;
    playerCount_ += later.playerCount_;
    mostPlayer_ = std::max(mostPlayer_, later.mostPlayer_);
    dayCount_ += later.dayCount_;
    pickUpCount_ += later.pickUpCount_;
    later = RoundPool(later.maxRounds_);
    return true;
}

// Only shortens. The counts of handicaps, players, days and pick-ups are left to the caller, who
// must have lowered them already.
void RoundPool::TrimTo(std::size_t rounds) {
    // Rounds up: 16384 rounds take one block and 16385 take two, the second keeping 1 round. No
    // rounds leave no block.
    blocks_.resize((rounds + BlockRounds - 1) / BlockRounds);
    if (!blocks_.empty()) {
        const std::size_t kept = rounds - (blocks_.size() - 1) * BlockRounds;
        blocks_.back().bytes.resize(kept * HoleCount);
        blocks_.back().handicaps.resize(kept);
        // The smaller size is taken because this vector may be empty or stop short of the last
        // round; growing it would store players that no round named.
        blocks_.back().players.resize(std::min(kept, blocks_.back().players.size()));
        blocks_.back().days.resize(std::min(kept, blocks_.back().days.size()));
        blocks_.back().pickUps.KeepBelow(kept);
    }
    size_ = rounds;
    // A highest number cannot be undone by subtraction, so it is looked for again among the
    // players left.
    mostPlayer_ = 0;
    for (const Block& block : blocks_) {
        for (const std::uint32_t player : block.players) {
            mostPlayer_ = std::max(mostPlayer_, player);
        }
    }
    const auto first =
        std::lower_bound(aside_.begin(), aside_.end(), Position(rounds, 1),
                         [](const auto& kept, std::uint64_t p) { return kept.first < p; });
    aside_.erase(first, aside_.end());
    // Summed afresh, as subtracting the strokes removed could leave rounding errors behind.
    asideSums_ = {};
    for (const auto& [position, strokes] : aside_) {
        asideSums_[position % HoleCount] += strokes;
    }
}

RoundPool PoolOfSheet(const ScoreSheet& sheet) {
    RoundPool pool;
    for (int r = 0; r < RoundCount; ++r) {
        RoundStrokes strokes{};
        for (int hole = 1; hole <= HoleCount; ++hole) {
            const double v = LeadingNumber(sheet.StrokeText(hole, r));
            strokes[static_cast<std::size_t>(hole - 1)] = v > 0 ? v : 0;
        }
        // A round that Add refuses, such as an empty one, takes no place, so pool numbers can
        // differ from the sheet's: if the sheet's first round is empty, its second becomes round
        // 0.
        pool.Add(strokes);
    }
    return pool;
}

std::array<double, HoleCount> ParsOfSheet(const ScoreSheet& sheet) {
    std::array<double, HoleCount> pars{};
    for (int hole = 1; hole <= HoleCount; ++hole) {
        // Kept as read, unlike the strokes above: a par that is not positive is not turned into 0
        // here.
        pars[static_cast<std::size_t>(hole - 1)] = LeadingNumber(sheet.Get(Group::Par, hole - 1));
    }
    return pars;
}

} // namespace holecraft
