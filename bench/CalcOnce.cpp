// Runs CALC once on a full sheet, for counting its instructions with callgrind:
//   valgrind --tool=callgrind --toggle-collect=holecraft_calc_once calc_once
#include "bench/SampleCourse.h"
#include "calc/Calculate.h"

#include <cstdio>

extern "C" __attribute__((noinline)) bool holecraft_calc_once(holecraft::ScoreSheet* sheet) {
    return holecraft::Calculate(*sheet).Ok();
}

int main() {
    holecraft::ScoreSheet sheet = holecraft::SampleCourse(holecraft::RoundCount);
    if (!holecraft_calc_once(&sheet)) {
        std::fputs("CALC stopped on the sample course\n", stderr);
        return 1;
    }
    std::printf("average round score:%s\n", sheet.Get(holecraft::Group::Avg, 18).c_str());
    return 0;
}
