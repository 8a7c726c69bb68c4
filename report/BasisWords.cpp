#include "report/BasisWords.h"

#include "analysis/PlayerErrors.h"

#include "text/NumberText.h"
#include "text/SafeText.h"
#include "text/Windows1252.h"
#include "text/Words.h"

#include <algorithm>
#include <numeric>

namespace holecraft::report {

namespace {

std::string Named(const char* what, const std::string& name) {
    return name.empty() ? std::string() : std::string(what) + " " + VisibleText(ValidUtf8(name));
}

// A file as the basis names it: - is standard input, wherever the basis names it.
std::string FileWords(const std::string& name) {
    return name == "-" ? "standard input" : name;
}

std::string SeasonWords(const PoolBasis& basis) {
    if (basis.from && basis.to) {
        return DateText(*basis.from) + " to " + DateText(*basis.to);
    }
    return basis.from ? "from " + DateText(*basis.from) : "to " + DateText(*basis.to);
}

} // namespace

std::string CardInUseWords(const CardInUseOrigin& origin, ReportReader reader) {
    const std::string row = origin.strokeIndexLine > 0
                                ? "the stroke index row on line " +
                                      std::to_string(origin.strokeIndexLine) + " of " +
                                      FileWords(origin.file)
                                : std::string();
    if (origin.given) {
        const std::string given = reader == ReportReader::Window
                                      ? "the one typed in the boxes of the window"
                                      : "the one --current gives";
        return row.empty() ? given : given + ", over " + row;
    }
    return row;
}

std::string ParsOriginWords(const ParsOrigin& origin) {
    switch (origin.kind) {
    case ParsOrigin::Kind::Given:
        return "--par";
    case ParsOrigin::Kind::CourseFile:
        return "the course file " + FileWords(origin.file);
    case ParsOrigin::Kind::ParRow:
        return "the par row on line " + std::to_string(origin.line) + " of " +
               FileWords(origin.file) +
               (origin.overruledLine > 0
                    ? ", which names the course; the par row on line " +
                          std::to_string(origin.overruledLine) +
                          ", which names none and gives other pars, stands above its cards too "
                          "and is not taken"
                    : std::string());
    case ParsOrigin::Kind::ParColumn:
        return "the Par column of " + FileWords(origin.file);
    }
    return {};
}

std::string PassedOverWords(const PoolBasis& basis) {
    std::vector<std::string> parts;
    if (basis.passedOver.otherGroup > 0) {
        parts.push_back(Counted(basis.passedOver.otherGroup, "card") +
                        " of another course, tee or gender");
    }
    if (basis.passedOver.outsideDates > 0) {
        parts.push_back(Counted(basis.passedOver.outsideDates, "card") + " played outside " +
                        SeasonWords(basis));
    }
    if (basis.passedOver.undated > 0) {
        parts.push_back(Counted(basis.passedOver.undated, "card") + " without a date");
    }
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    }
    return text;
}

namespace {

// "hole: count" for each hole with some, as the basis lists the holes filled in.
std::string PerHole(const std::array<int, HoleCount>& counts) {
    std::string text;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (counts[h] > 0) {
            text += (text.empty() ? "" : ", ") + std::to_string(h + 1) + ": " +
                    std::to_string(counts[h]);
        }
    }
    return text;
}

// How the holes picked up counted.
std::string PickUpWords(const CourseReport& report) {
    if (!report.pickUps || !report.pickUpsAtParPlusTwo) {
        return {};
    }
    const auto total = [](const std::array<int, HoleCount>& counts) {
        return std::accumulate(counts.begin(), counts.end(), 0);
    };
    const int all = total(*report.pickUps);
    const int atParPlusTwo = total(*report.pickUpsAtParPlusTwo);
    // Where every hole so filled is a pick-up, its list stands above already.
    if (atParPlusTwo == 0 && report.netDoubleBogeys == report.pickUps) {
        return std::string(all == 1 ? "That hole is a pick-up"
                                    : "Each of those holes is a pick-up") +
               " (NR, P, PU or X) on its card, a poor score rather than a missing one.";
    }
    std::string text = "The cards give " + Counted(all, "pick-up") +
                       " (NR, P, PU or X), a poor score rather than a missing one (hole: "
                       "pick-ups): " +
                       PerHole(*report.pickUps) + ". ";
    if (atParPlusTwo == all) {
        return text + (all == 1 ? "It counts" : "Each counts") +
               " as par + 2, the net double bogey of a scratch player, since the card in use or "
               "the card's handicap that net double bogey takes is not known.";
    }
    if (atParPlusTwo == 0) {
        return text + (all == 1 ? "It counts" : "Each counts") +
               " as net double bogey by the card in use, as above.";
    }
    return text + std::to_string(atParPlusTwo) + " of them, on cards without a handicap, " +
           "count as par + 2, the net double bogey of a scratch player; the others as net "
           "double bogey by the card in use, as above.";
}

std::string NoReturns(const CourseReport& report) {
    std::string text;
    for (const HoleFigures& hole : report.analysis.holes) {
        const int left = report.analysis.rounds - hole.rounds;
        if (left > 0) {
            text += (text.empty() ? "" : ", ") + std::to_string(hole.hole) + ": " +
                    std::to_string(left);
        }
    }
    return text;
}

std::string FileName(const RoundSource& source) {
    return VisibleText(ValidUtf8(FileWords(source.name)));
}

// "length (line 4), total (lines 40 and 80)": each label once, in the order they first come,
// with the first few of its lines.
std::string RowsText(const std::vector<PassedRow>& rows) {
    constexpr std::size_t Listed = 8;
    std::vector<std::pair<std::string, std::vector<int>>> labels;
    for (const PassedRow& row : rows) {
        auto found = std::find_if(labels.begin(), labels.end(),
                                  [&row](const auto& label) { return label.first == row.label; });
        if (found == labels.end()) {
            found = labels.insert(labels.end(), {row.label, {}});
        }
        found->second.push_back(row.line);
    }
    std::string text;
    for (const auto& [label, lines] : labels) {
        std::string listed;
        if (lines.size() <= Listed) {
            listed = ListOfNumbers(lines);
        } else {
            for (std::size_t l = 0; l < Listed; ++l) {
                listed += std::to_string(lines[l]) + ", ";
            }
            listed.resize(listed.size() - 2);
            listed += " and " + std::to_string(lines.size() - Listed) + " more";
        }
        text += (text.empty() ? "" : ", ") + label + (lines.size() == 1 ? " (line " : " (lines ") +
                listed + ")";
    }
    return text;
}

// What was made of an export beyond reading a card a row.
// `before`: the files read before it, in which a card given twice was first given.
void AddExportSentences(const RoundSource& source, const std::vector<std::string>& before,
                        std::vector<std::string>& sentences) {
    const std::string file = FileName(source);
    if (source.rounds == 0 && source.duplicates > 0) {
        std::string earlier;
        for (std::size_t k = 0; k < before.size(); ++k) {
            earlier += (k == 0 ? "" : k + 1 == before.size() ? " and " : ", ") + before[k];
        }
        sentences.push_back((source.duplicates == 1 ? "The one card of " + file + " is"
                                                    : "All " + std::to_string(source.duplicates) +
                                                          " cards of " + file + " are") +
                            " already in " + (earlier.empty() ? "the files before it" : earlier) +
                            ", with the same date, player and strokes, and counted once there.");
        return;
    }
    if (source.rowAHole) {
        sentences.push_back(file + " gives a row a hole; its rows were gathered into cards.");
    }
    sentences.push_back(
        source.handicapColumn.empty()
            ? file + " has no column of handicaps (such as Handicap, HI, HCP or Playing "
                     "Handicap), so its cards are in no handicap group."
            : "Handicaps are read from the column \"" + VisibleText(source.handicapColumn) +
                  "\" of " + file + ".");
    if (source.secondRounds > 0) {
        sentences.push_back(Counted(source.secondRounds, "card") + " of 36 holes in " + file +
                            (source.secondRounds == 1 ? " was" : " were") +
                            " read as two rounds each.");
    }
    if (source.withoutScore > 0) {
        sentences.push_back(Counted(source.withoutScore, "card") + " of " + file +
                            (source.withoutScore == 1 ? " has" : " have") +
                            " no counted stroke at all and " +
                            (source.withoutScore == 1 ? "is" : "are") + " left out.");
    }
    if (source.duplicates > 0) {
        sentences.push_back(Counted(source.duplicates, "card") + " in " + file +
                            (source.duplicates == 1 ? " was" : " were") +
                            " given before, with the same date, player and strokes, and "
                            "counted once.");
    }
    if (!source.passedOver.empty()) {
        sentences.push_back("Rows of " + file +
                            " passed over as no cards: " + RowsText(source.passedOver) + ".");
    }
}

} // namespace

std::string GroupWords(const GroupKey& group) {
    std::string words;
    for (const std::string& part :
         {Named("course", group.course), Named("tee", group.tee), Named("gender", group.gender)}) {
        if (!part.empty()) {
            words += (words.empty() ? "" : ", ") + part;
        }
    }
    return words;
}

std::vector<std::string> BasisSentences(const CourseReport& report) {
    std::vector<std::string> sentences;
    // The window words its own controls, where holecraft-rate names its options.
    const bool window = report.reader == ReportReader::Window;
    if (report.basis) {
        const PoolBasis& basis = *report.basis;
        if (!basis.group.Empty()) {
            sentences.push_back("These are the cards of " + GroupWords(basis.group) +
                                (basis.groups > 1 ? "; cards of other courses, tees or genders "
                                                    "have analyses of their own."
                                                  : "."));
        }
        if (basis.pars) {
            sentences.push_back("The pars are those of " +
                                VisibleText(ValidUtf8(ParsOriginWords(*basis.pars))) + ".");
        }
        if (basis.first && basis.last) {
            sentences.push_back(
                "The rounds were played from " + DateText(*basis.first) + " to " +
                DateText(*basis.last) +
                (basis.players > 0 ? ", by " + Counted(basis.players, "player") : std::string()) +
                ".");
        } else if (basis.players > 0) {
            sentences.push_back("The rounds were played by " + Counted(basis.players, "player") +
                                "; the cards give no date.");
        }
        if (const std::string passed = PassedOverWords(basis); !passed.empty()) {
            sentences.push_back("Passed over: " + passed + ".");
        }
        std::vector<std::string> before;
        for (const RoundSource& source : report.sources) {
            if (source.kind == RoundSource::Kind::Scorecards) {
                AddExportSentences(source, before, sentences);
            }
            before.push_back(FileName(source));
        }
        if (basis.cardInUse) {
            sentences.push_back(
                "The card in use is " +
                VisibleText(ValidUtf8(CardInUseWords(*basis.cardInUse, report.reader))) + ".");
        }
    }
    if (report.netDoubleBogeys) {
        std::string text;
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const int filled = (*report.netDoubleBogeys)[h];
            if (filled > 0) {
                text += (text.empty() ? "" : ", ") + std::to_string(h + 1) + ": " +
                        std::to_string(filled);
            }
        }
        sentences.push_back(
            text.empty()
                ? (report.anyHandicap ? "No hole of a card with a handicap is without a score."
                                      : "No card gives a handicap, so no hole counts as "
                                        "net double bogey.")
                : "A hole without a score on a card with a handicap counts as net double "
                  "bogey by the card in use, as the handicap rules score it (hole: "
                  "rounds): " +
                      text +
                      ". The strokes filled in follow the card in use, so of two holes "
                      "that play alike the one it ranks harder gains a little: the "
                      "filling leans toward the card in use. The card in use is "
                      "therefore judged on the rounds without the holes so filled" +
                      (report.pickUps ? std::string(", the pick-ups among them counted "
                                                    "as par + 2 instead, which follows "
                                                    "no card.")
                                      : std::string(".")));
        if (!text.empty() && report.teeRating) {
            sentences.push_back("Each card's Handicap Index is made a course handicap by the "
                                "slope " +
                                GeneralText(report.teeRating->slope) + " and course rating " +
                                GeneralText(report.teeRating->rating) +
                                " given (index x slope / 113 + rating - par), which gives the "
                                "strokes received.");
        } else if (!text.empty()) {
            sentences.push_back(std::string("The handicaps are taken as the strokes received on "
                                            "the card; a Handicap Index would need the tee's "
                                            "slope and course rating ") +
                                (window ? "(the Slope and Rating of the Tee, among the choices)"
                                        : "(--slope and --rating)") +
                                " to become a course handicap.");
        }
    }
    if (const std::string pickUps = PickUpWords(report); !pickUps.empty()) {
        sentences.push_back(pickUps);
    }
    const std::string ratingGiven = window ? "The slope and course rating given"
                                           : "The slope and course rating given (--slope and "
                                             "--rating)";
    if (report.teeRatingUnused == TeeRatingUnused::NoCardInUse) {
        sentences.push_back(ratingGiven +
                            " are not used: they make a Handicap Index the strokes received for "
                            "net double bogey, which takes the card in use (" +
                            (window ? "typed in the boxes" : "--current") +
                            ", or a stroke index row).");
    } else if (report.teeRatingUnused == TeeRatingUnused::CourseHandicaps) {
        sentences.push_back(ratingGiven + " are not used: the cards give course or playing "
                                          "handicaps, which are taken as the strokes received as "
                                          "they are.");
    }
    if (const std::string left = NoReturns(report); !left.empty()) {
        sentences.push_back("Rounds without a score on a hole, left out of its figures (hole: "
                            "rounds): " +
                            left + ".");
    }
    if (const int players = report.analysis.fewPlayers; players > 0) {
        sentences.push_back(
            "The rounds are by only " + Counted(players, "player") + ", fewer than the " +
            std::to_string(MinimumPlayers) +
            " it takes to make the players the units, so each round is taken as a unit of its "
            "own. Rounds by one player are not independent: the standard errors and the "
            "resamples make the figures look surer than they are, and no decision is counted "
            "as settled on these rounds.");
    }
    if (report.stability) {
        sentences.push_back(report.stability->byPlayer
                                ? "Resamples draw whole players, each with all their rounds, "
                                  "since rounds by one player are not independent; the standard "
                                  "errors are taken the same way."
                                : "Resamples draw whole rounds.");
        if (report.stability->poisson) {
            sentences.push_back(
                "With this many, each resample counts every one of them a number of times "
                "drawn from the Poisson distribution of mean 1 (the Poisson bootstrap), which "
                "for pools this large gives the figures of drawing as many as there are, with "
                "one pass over the pool for many resamples.");
        }
    }
    if (report.analysis.suggestion) {
        const bool national = report.analysis.suggestion->rules == RuleSet::Name::National;
        if (report.reader == ReportReader::Window) {
            sentences.push_back(national ? "The suggested index keeps the guidance's "
                                           "recommendations and the national ones."
                                         : "The suggested index keeps the guidance's "
                                           "recommendations.");
        } else {
            sentences.push_back(national ? "The suggested index keeps the guidance's "
                                           "recommendations and the national ones (--rules "
                                           "national)."
                                         : "The suggested index keeps the guidance's "
                                           "recommendations (--rules guidance, the default; "
                                           "--rules national adds the national ones).");
        }
    }
    return sentences;
}

Json PoolBasisJson(const CourseReport& report) {
    Json noReturns = Json::array();
    for (const HoleFigures& hole : report.analysis.holes) {
        noReturns.push_back(report.analysis.rounds - hole.rounds);
    }
    Json filled = nullptr;
    if (report.netDoubleBogeys) {
        filled = *report.netDoubleBogeys;
    }
    const auto perHole = [](const std::optional<std::array<int, HoleCount>>& counts) {
        return counts ? Json(*counts) : Json(nullptr);
    };
    Json basis = {
        {"noReturns", noReturns},
        {"netDoubleBogeys", filled},
        {"pickUps", perHole(report.pickUps)},
        {"pickUpsAtParPlusTwo", perHole(report.pickUpsAtParPlusTwo)},
        {"rules", report.analysis.suggestion
                      ? Json(std::string(NameOf(report.analysis.suggestion->rules)))
                      : Json(nullptr)},
        {"resampledBy",
         report.stability ? Json(report.stability->byPlayer ? "player" : "round") : Json(nullptr)},
    };
    if (!report.basis) {
        return basis;
    }
    const PoolBasis& pool = *report.basis;
    const auto date = [](const std::optional<Day>& day) {
        return day ? Json(DateText(*day)) : Json(nullptr);
    };
    basis["group"] = pool.group.Empty() ? Json(nullptr)
                                        : Json{{"course", ValidUtf8(pool.group.course)},
                                               {"tee", ValidUtf8(pool.group.tee)},
                                               {"gender", ValidUtf8(pool.group.gender)}};
    basis["firstDate"] = date(pool.first);
    basis["lastDate"] = date(pool.last);
    basis["players"] = pool.players;
    basis["cardInUseFrom"] = pool.cardInUse
                                 ? Json(ValidUtf8(CardInUseWords(*pool.cardInUse, report.reader)))
                                 : Json(nullptr);
    basis["passedOver"] = {{"otherGroup", pool.passedOver.otherGroup},
                           {"outsideDates", pool.passedOver.outsideDates},
                           {"undated", pool.passedOver.undated}};
    return basis;
}

} // namespace holecraft::report
