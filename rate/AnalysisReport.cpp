#include "AnalysisReport.h"

#include <cstdio>

namespace holecraft {

namespace {

std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Padded(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

} // namespace

std::vector<std::string> AnalysisNotes(const CourseAnalysis& analysis) {
    std::vector<std::string> notes;
    if (analysis.suggestion) {
        notes = analysis.suggestion->notes;
    } else {
        notes.push_back(MissingDataNote(analysis));
    }
    if (!analysis.tooClose.empty()) {
        std::string pairs;
        for (const auto& [a, b] : analysis.tooClose) {
            pairs += (pairs.empty() ? "" : ", ") + std::to_string(a) + "/" + std::to_string(b);
        }
        notes.push_back("Too close to separate with these rounds (their par differences lie "
                        "within one standard error): holes " +
                        pairs + ".");
    }
    return notes;
}

void WriteAnalysis(std::ostream& out, const CourseAnalysis& analysis) {
    out << "\nAnalysis\n\n";
    const std::vector<std::string> heading = {"Hole",    "Rounds",   "Mean", "SD",
                                              "Eagle-",  "Birdie",   "Par",  "Bogey",
                                              "Double+", "Par diff", "Index"};
    std::string line;
    for (const std::string& title : heading) {
        line += (line.empty() ? "" : "  ") + Padded(title, title.size() < 6 ? 6 : title.size());
    }
    out << line << "  Note\n";
    for (const HoleFigures& hole : analysis.holes) {
        const bool counted = hole.rounds > 0;
        const ScoreMix& mix = hole.mix;
        const std::string index =
            analysis.suggestion ? std::to_string(analysis.suggestion->index[hole.hole - 1]) : "-";
        const std::vector<std::string> cells = {
            std::to_string(hole.hole),
            std::to_string(hole.rounds),
            counted ? TwoDecimals(hole.mean) : "-",
            counted ? TwoDecimals(hole.standardDeviation) : "-",
            std::to_string(mix.eagleOrBetter),
            std::to_string(mix.birdie),
            std::to_string(mix.par),
            std::to_string(mix.bogey),
            std::to_string(mix.doubleBogeyOrWorse),
            TwoDecimals(hole.parDifference),
            index,
        };
        line.clear();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::size_t width = heading[c].size() < 6 ? 6 : heading[c].size();
            line += (c == 0 ? "" : "  ") + Padded(cells[c], width);
        }
        if (hole.fewRounds) {
            line += counted ? "  few rounds" : "  no counted round";
        }
        out << line << '\n';
    }
    out << "\nNotes\n";
    for (const std::string& note : AnalysisNotes(analysis)) {
        out << "- " << note << '\n';
    }
}

std::vector<std::vector<std::string>> AnalysisRows(const CourseAnalysis& analysis) {
    std::vector<std::string> rounds{"Rounds counted"};
    std::vector<std::string> deviation{"Standard deviation"};
    std::vector<std::string> index{"Suggested index"};
    for (const HoleFigures& hole : analysis.holes) {
        rounds.push_back(std::to_string(hole.rounds));
        deviation.push_back(hole.rounds > 0 ? TwoDecimals(hole.standardDeviation) : "");
        index.push_back(
            analysis.suggestion ? std::to_string(analysis.suggestion->index[hole.hole - 1]) : "");
    }
    for (auto* row : {&rounds, &deviation, &index}) {
        row->push_back(""); // the Score column
    }
    return {rounds, deviation, index};
}

nlohmann::ordered_json AnalysisJson(const CourseAnalysis& analysis) {
    nlohmann::ordered_json holes = nlohmann::ordered_json::array();
    for (const HoleFigures& hole : analysis.holes) {
        const ScoreMix& mix = hole.mix;
        holes.push_back({
            {"hole", hole.hole},
            {"rounds", hole.rounds},
            {"mean", hole.mean},
            {"standardDeviation", hole.standardDeviation},
            {"mix",
             {{"eagleOrBetter", mix.eagleOrBetter},
              {"birdie", mix.birdie},
              {"par", mix.par},
              {"bogey", mix.bogey},
              {"doubleBogeyOrWorse", mix.doubleBogeyOrWorse}}},
            {"parDifference", hole.parDifference},
            {"fewRounds", hole.fewRounds},
            {"suggestedIndex",
             analysis.suggestion ? nlohmann::ordered_json(analysis.suggestion->index[hole.hole - 1])
                                 : nlohmann::ordered_json(nullptr)},
        });
    }
    nlohmann::ordered_json tooClose = nlohmann::ordered_json::array();
    for (const auto& [a, b] : analysis.tooClose) {
        tooClose.push_back({a, b});
    }
    return {
        {"holes", holes},
        {"oddIndexesTo",
         analysis.suggestion
             ? nlohmann::ordered_json(analysis.suggestion->oddIndexesToFront ? "front" : "back")
             : nlohmann::ordered_json(nullptr)},
        {"holesWithoutData", analysis.holesWithoutData},
        {"tooClose", tooClose},
        {"notes", AnalysisNotes(analysis)},
    };
}

} // namespace holecraft
