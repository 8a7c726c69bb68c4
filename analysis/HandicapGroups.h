#pragma once

#include "rounds/RoundPool.h"
#include "sheet/CellRef.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace holecraft {

/// Handicaps from `low` to `high`, both included; a `low` of minus infinity takes in every
/// plus handicap.
struct HandicapRange {
    double low = 0;
    double high = 0;
    bool AnyPlus() const { return std::isinf(low) && low < 0; }
};

/// The low group takes plus handicaps too: they are the lowest of all. The comparison
/// method's groups for men, and for women, whose handicaps run higher.
inline constexpr HandicapRange LowHandicaps{-std::numeric_limits<double>::infinity(), 8};
inline constexpr HandicapRange HighHandicaps{20, 28};
inline constexpr HandicapRange WomensLowHandicaps{-std::numeric_limits<double>::infinity(), 14};
inline constexpr HandicapRange WomensHighHandicaps{26, 40};

/// Whether a gender as cards write it is female: F, W, L, Female, Women, Ladies, Damen and
/// the like, without case and blanks.
bool IsFemale(std::string_view gender);

/// The low group of a club short of low handicaps: the lowest quarter of its players, by
/// each player's mean handicap (of its cards, where they name no players), plus handicaps
/// included. Nothing where no card carries a handicap.
std::optional<HandicapRange> LowestQuarter(const RoundPool& pool);

/// The guidance for comparing player groups asks for at least this many cards in each, and
/// for the high group's handicaps to lie 15 to 20 strokes above the low group's.
inline constexpr int GroupCardsWanted = 200;
inline constexpr double GroupGapLeast = 15;
inline constexpr double GroupGapMost = 20;

/// One hole as the two groups played it.
struct GroupHole {
    int lowRounds = 0; // cards of the group with a counted stroke on the hole
    int highRounds = 0;
    std::optional<double> lowMean;
    std::optional<double> highMean;
    std::optional<double> difference; // high minus low: the strokes the hole costs the high group
    /// Its standard error, the groups independent: with each group's players as the units
    /// where it has MinimumPlayers of them, as the hole figures take them.
    std::optional<double> differenceError;
    std::optional<int> rank;  // 1 for the largest difference; ties by hole number
    std::optional<int> index; // on the card by need
};

/// Where higher handicaps need their strokes: each hole's average in a low and a high group.
struct GroupComparison {
    HandicapRange low;
    HandicapRange high;
    int lowCards = 0;
    int highCards = 0;
    int lowPlayers = 0; // told apart by name, where every card names its player; else 0
    int highPlayers = 0;
    bool lowByPlayer = false; // the group's standard errors take its players as the units
    bool highByPlayer = false;
    bool womens = false;        // the ranges are the women's, for cards of a female gender
    bool lowestQuarter = false; // the low group is the lowest quarter of the players
    int cardsWithHandicap = 0;
    int betweenCards = 0; // with a handicap between the groups' ranges
    int beyondCards = 0;  // with a handicap above the high group's, or below the low group's
    std::optional<double> lowMeanHandicap;
    std::optional<double> highMeanHandicap;
    std::array<GroupHole, HoleCount> holes{};
    /// A card by need, while every hole has a difference: the front nine's hole of greatest
    /// need takes the first stroke, the back nine's the second, and so on alternately.
    bool hasCard = false;

    /// Whether the need ranks stand on errors that take players as the units where they should:
    /// a group of fewer than MinimumPlayers players, some with more than one card, takes its
    /// rounds as the units though they are not independent, and its figures look surer than
    /// they are, so the ranks by need are not settled.
    bool NeedSettled() const {
        const auto fewPlayers = [](int players, int cards, bool byPlayer) {
            return players > 0 && !byPlayer && players < cards;
        };
        return !fewPlayers(lowPlayers, lowCards, lowByPlayer) &&
               !fewPlayers(highPlayers, highCards, highByPlayer);
    }
};

/// Nothing when no card carries a handicap. Handicaps are held to the precision of a float,
/// and so are the bounds they are compared with, so that "8.4" is in a range that ends at 8.4.
/// On up to `threads` threads (0: one a usable core), with the same figures on any number.
std::optional<GroupComparison> CompareHandicapGroups(const RoundPool& pool, HandicapRange low,
                                                     HandicapRange high, unsigned threads = 0);

} // namespace holecraft
