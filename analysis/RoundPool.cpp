/*
 * Keeps rounds at a byte a hole and reads them back. A byte holds a small whole score, or 0 for
 * none; any other score goes into a side list under its Position, with AsideByte as its mark. Add
 * appends by rising position, so the list stays sorted, which the binary searches of Stroke and
 * Truncate need. The last two functions read a pool and the pars from a score sheet.
 */
#include "RoundPool.h"

#include "NumberRules.h"
#include "ScoreSheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace holecraft {

namespace {

constexpr float NoHandicap = std::numeric_limits<float>::quiet_NaN();

// Rounds count from 0 and holes from 1: round 2, hole 5 is at 2 * 18 + 4 = 40.
std::uint64_t Position(std::size_t round, int hole) {
    return static_cast<std::uint64_t>(round) * HoleCount + static_cast<std::uint64_t>(hole - 1);
}

// A 7 fits and a 4.5 does not; Add has dealt with zero and below before it asks.
bool OnAByte(double strokes) {
    return strokes == std::floor(strokes) && strokes <= RoundPool::MaxByteStrokes;
}

} // namespace

bool RoundPool::Add(const RoundStrokes& strokes, std::optional<double> handicap) {
    if (std::none_of(strokes.begin(), strokes.end(), [](double v) { return v > 0; })) {
        return false;
    }
    const std::size_t round = Size();
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const double v = strokes[static_cast<std::size_t>(hole - 1)];
        // Written as a negation so that NaN also counts as no score.
        if (!(v > 0)) {
            bytes_.push_back(0);
        } else if (OnAByte(v)) {
            bytes_.push_back(static_cast<std::uint8_t>(v));
        } else {
            bytes_.push_back(AsideByte);
            aside_.emplace_back(Position(round, hole), v);
        }
    }
    handicaps_.push_back(handicap ? static_cast<float>(*handicap) : NoHandicap);
    handicapCount_ += handicap ? 1 : 0;
    return true;
}

double RoundPool::Stroke(std::size_t round, int hole) const {
    const std::uint8_t byte = bytes_[Position(round, hole)];
    if (byte != AsideByte) {
        return byte;
    }
    // Add writes the mark and the entry together, so a marked hole is found and the result needs
    // no check for the end.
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

std::optional<double> RoundPool::Handicap(std::size_t round) const {
    const float handicap = handicaps_[round];
    if (std::isnan(handicap)) {
        return std::nullopt;
    }
    // Kept in single precision, a 9.9 comes back as about 9.8999996.
    return handicap;
}

bool RoundPool::HasAside(std::size_t round) const {
    const std::uint8_t* bytes = Bytes(round);
    return std::find(bytes, bytes + HoleCount, AsideByte) != bytes + HoleCount;
}

void RoundPool::Truncate(std::size_t rounds) {
    if (rounds >= Size()) {
        return;
    }
    // Counted before the resize, while the dropped handicaps can still be read.
    for (std::size_t r = rounds; r < Size(); ++r) {
        handicapCount_ -= std::isnan(handicaps_[r]) ? 0 : 1;
    }
    bytes_.resize(rounds * HoleCount);
    handicaps_.resize(rounds);
    // The dropped rounds' entries must go too, or rounds added later at the same positions would
    // find old strokes.
    const auto first =
        std::lower_bound(aside_.begin(), aside_.end(), Position(rounds, 1),
                         [](const auto& kept, std::uint64_t p) { return kept.first < p; });
    aside_.erase(first, aside_.end());
}

void RoundPool::Reserve(std::size_t rounds) {
    bytes_.reserve(rounds * HoleCount);
    handicaps_.reserve(rounds);
}

RoundPool PoolOfSheet(const ScoreSheet& sheet) {
    RoundPool pool;
    for (int r = 0; r < RoundCount; ++r) {
        RoundStrokes strokes{};
        for (int hole = 1; hole <= HoleCount; ++hole) {
            const double v = LeadingNumber(sheet.StrokeText(hole, r));
            strokes[static_cast<std::size_t>(hole - 1)] = v > 0 ? v : 0;
        }
        // A row without strokes is refused, so the rounds after it get lower numbers in the pool
        // than on the sheet.
        pool.Add(strokes);
    }
    return pool;
}

std::array<double, HoleCount> ParsOfSheet(const ScoreSheet& sheet) {
    std::array<double, HoleCount> pars{};
    for (int hole = 1; hole <= HoleCount; ++hole) {
        pars[static_cast<std::size_t>(hole - 1)] = LeadingNumber(sheet.Get(Group::Par, hole - 1));
    }
    return pars;
}

} // namespace holecraft
