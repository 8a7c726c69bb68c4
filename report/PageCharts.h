#pragma once

#include "report/Markup.h"
#include "season/CourseReport.h"

#include <optional>
#include <string>

namespace holecraft::report {

/// The charts of the report's page, drawn as SVG from the report's values. Each has a title
/// and a description for screen readers, axes with their units and the hole numbers, and
/// tells settled from open holes by a pattern as well as by colour, so that a page printed
/// in black and white reads the same.

/// Each hole's difficulty with a bar of one standard error either side, holes in course
/// order, each labelled with its suggested index: bars that overlap are decisions the rounds
/// cannot settle. Nothing without a hole that has a difficulty.
std::optional<Markup> DifficultyChart(const CourseReport& report);

/// Each hole's resample range of indexes (5th to 95th percentile) and its Holds share.
/// Nothing without resampling.
std::optional<Markup> StabilityChart(const CourseReport& report);

/// The low and the high handicap group's mean strokes on each hole. Nothing without groups.
std::optional<Markup> GroupsChart(const CourseReport& report);

/// Whether the suggested index of a hole is open: the hole takes part in a decision the
/// rounds cannot settle, or its index holds in fewer than StableShare of the resamples.
bool IndexOpen(const CourseReport& report, int hole);

} // namespace holecraft::report
