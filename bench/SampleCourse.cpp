#include "bench/SampleCourse.h"

#include <cstdint>
#include <string>

namespace holecraft {

ScoreSheet SampleCourse(int rounds) {
    constexpr int Pars[HoleCount] = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4};
    // Strokes over par: mostly 0 to 2, sometimes a birdie or a triple.
    constexpr int OverPar[16] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 0, 1, -1, 1, 2, 3, 0};
    ScoreSheet sheet;
    std::uint32_t state = 20261230;
    for (int h = 0; h < HoleCount; ++h) {
        sheet.Set(Group::Par, h, std::to_string(Pars[h]));
    }
    for (int r = 0; r < rounds; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            state = state * 1664525u + 1013904223u; // a fixed linear congruential sequence
            sheet.SetStroke(h, r, std::to_string(Pars[h - 1] + OverPar[state >> 28]));
        }
    }
    return sheet;
}

} // namespace holecraft
