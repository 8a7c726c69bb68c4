/*
 * Gathers rows of one hole into cards of 18. Row takes the rows one at a time and collects holes
 * under a key until a card is whole and moves to the shared ParsedCards. Finish comes after the
 * last row, passes on the incomplete cards and returns the pars, which are gathered over the whole
 * file and not by card.
 */
#include "cards/LongCards.h"

#include "cards/RowEntries.h"
#include "text/Blanks.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <climits>

namespace holecraft {

ReadStep LongCards::Row(const ExportRow& row) {
    const auto holeField = static_cast<std::size_t>(*columns_.holeNumber);
    const int hole = SmallNumberAt(row, holeField);
    if (hole < 1 || hole > HoleCount) {
        return row.ErrorAt(CardError::NotAHole{}, holeField);
    }
    const auto h = static_cast<std::size_t>(hole - 1);
    auto strokes = StrokesAt(row, static_cast<std::size_t>(*columns_.strokes));
    if (!strokes) {
        return std::move(strokes).Error();
    }
    if (columns_.par) {
        if (auto par = HolePar(row, h); !par) {
            return par;
        }
    }
    // Without a round key, the date and player as written tell cards apart, so two rounds of one
    // player on one day share a key, and a hole given in both is refused as given twice.
    const std::string key = columns_.roundKey
                                ? std::string(TrimmedFieldOf(row, columns_.roundKey))
                                : std::string(TrimmedFieldOf(row, columns_.date)) + " " +
                                      std::string(TrimmedFieldOf(row, columns_.player));
    const auto twice = [&](int firstLine) {
        return row.ErrorAt(
            CardError::HoleTwice{.card = ValidUtf8(key), .hole = hole, .firstLine = firstLine},
            holeField);
    };
    // A whole card has left open_ and taken its lines with it, so 0 is passed in place of the
    // first line.
    if (done_.contains(key)) {
        return twice(0);
    }
    auto [found, fresh] = open_.try_emplace(key);
    Card& card = found->second;
    // Handicap, date, course, tee, gender and player come from the card's first row; later rows
    // are not compared with it.
    if (fresh) {
        auto handicap = HandicapAt(row, columns_);
        if (!handicap) {
            return std::move(handicap).Error();
        }
        auto date = DateAt(row, columns_, cards_);
        if (!date) {
            return std::move(date).Error();
        }
        card.handicap = handicap.Value();
        card.date = date.Value();
        card.course = FieldOf(row, columns_.course);
        card.tee = FieldOf(row, columns_.tee);
        card.gender = FieldOf(row, columns_.gender);
        card.player = FieldOf(row, columns_.player);
    }
    if (card.lines[h] != 0) {
        return twice(card.lines[h]);
    }
    card.lines[h] = row.Line();
    card.lastLine = row.Line();
    const HoleEntry entry = strokes.Value();
    card.strokes[h] = entry.strokes;
    // Bit h stands for hole h + 1: a pick-up on hole 3 sets bit 2, value 4.
    if (entry.kind == HoleEntry::Kind::PickUp) {
        card.pickUps |= PickUps{1} << h;
    }
    const auto strokesField = static_cast<std::size_t>(*columns_.strokes);
    if (WorthALook(row.Field(strokesField), entry.strokes)) {
        NoteEntry(read_, row, strokesField, hole, entry.strokes,
                  {card.course, card.tee, card.gender, card.player});
    }
    if (++card.holes < HoleCount) {
        return {};
    }
    cards_.Add(card.strokes, {card.course, card.tee, card.gender, card.player}, card.date,
               card.handicap, 0, row.Line(), card.pickUps);
    // The key outlives its card; without it a nineteenth row would open a new card under the same
    // key.
    done_.insert(key);
    open_.erase(found);
    return {};
}

ReadStep LongCards::HolePar(const ExportRow& row, std::size_t h) {
    const auto field = static_cast<std::size_t>(*columns_.par);
    if (WithoutBlanks(row.Field(field), LineBlanks).empty()) {
        return {};
    }
    auto par = ParAt(row, field);
    if (!par) {
        return std::move(par).Error();
    }
    if (parLines_[h] != 0 && pars_[h] != par.Value()) {
        return row.ErrorAt(CardError::ParsDisagree{.firstLine = parLines_[h]}, field);
    }
    pars_[h] = par.Value();
    parLines_[h] = row.Line();
    return {};
}

std::optional<LongCards::Pars> LongCards::Finish() {
    // A nine-hole round, or one given up part way, is a round of the holes it has: in the
    // order of the cards' first rows, so that the same file always gives the same pool.
    std::vector<std::pair<int, const Card*>> parts;
    for (const auto& entry : open_) {
        const Card& card = entry.second;
        const int first = *std::min_element(card.lines.begin(), card.lines.end(), [](int a, int b) {
            return (a == 0 ? INT_MAX : a) < (b == 0 ? INT_MAX : b);
        });
        parts.emplace_back(first, &card);
    }
    std::sort(parts.begin(), parts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [first, card] : parts) {
        cards_.Add(card->strokes, {card->course, card->tee, card->gender, card->player}, card->date,
                   card->handicap, 0, card->lastLine, card->pickUps);
    }
    // Cleared after the loop, since parts points into the map.
    open_.clear();
    // A single hole without a par means that no pars are returned.
    if (std::all_of(parLines_.begin(), parLines_.end(), [](int line) { return line > 0; })) {
        return pars_;
    }
    return std::nullopt;
}

} // namespace holecraft
