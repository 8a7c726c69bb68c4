// Speed of the core: CALC, the course file both ways, and the number rules.
#include "bench/SampleCourse.h"
#include "calc/Calculate.h"
#include "calc/NumberRules.h"
#include "coursefile/CourseFormat.h"

#include <benchmark/benchmark.h>

namespace holecraft {
namespace {

// The entered sheet is built once, before the loop, from the round count in the benchmark's
// argument.
void CalculateSheet(benchmark::State& state) {
    const ScoreSheet entered = SampleCourse(static_cast<int>(state.range(0)));
    ScoreSheet sheet = entered;
    for (auto _ : state) {
        // Always from the entered sheet, so that every run writes every computed cell.
        state.PauseTiming();
        sheet = entered;
        state.ResumeTiming();
        benchmark::DoNotOptimize(Calculate(sheet).Ok());
    }
}
// With 0 rounds SampleCourse fills in the pars alone, so that run shows the cost of Calculate with
// no strokes entered.
BENCHMARK(CalculateSheet)->Arg(30)->Arg(10)->Arg(0)->ArgName("rounds");

void WriteFullCourse(benchmark::State& state) {
    const ScoreSheet sheet = SampleCourse(RoundCount);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteCourse(sheet).Ok());
    }
}
BENCHMARK(WriteFullCourse);

void ReadFullCourse(benchmark::State& state) {
    // Written once, outside the loop, so that only the reading is timed.
    const std::string bytes = WriteCourse(SampleCourse(RoundCount)).Value();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadCourseFields(bytes));
    }
}
BENCHMARK(ReadFullCourse);

void ReadCellTexts(benchmark::State& state) {
    const char* texts[] = {"4", "5", "", " 72", " 4.33", "-.5", " .0899999999999999", "4x"};
    for (auto _ : state) {
        for (const char* text : texts) {
            benchmark::DoNotOptimize(LeadingNumber(text));
        }
    }
    // One iteration reads all 8 texts, so 1,000 iterations count as 8,000 items and the rate is
    // per text, not per pass.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(texts)));
}
BENCHMARK(ReadCellTexts);

void WriteCellTexts(benchmark::State& state) {
    // In binary, 4.09 - 4 comes out just below 0.09 and 1.0 / 3 has no finite expansion, so these
    // two bring long fractions beside the short values.
    const double values[] = {4, 85, 72, 4.33, -0.5, 4.09 - 4, 0, 1.0 / 3};
    for (auto _ : state) {
        for (double value : values) {
            benchmark::DoNotOptimize(NumberText(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(values)));
}
BENCHMARK(WriteCellTexts);

} // namespace
} // namespace holecraft

BENCHMARK_MAIN();
