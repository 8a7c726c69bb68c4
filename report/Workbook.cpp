#include "report/Workbook.h"

#include "files/HeldStandardError.h"
#include "files/InputFile.h"
#include "files/ScratchFolder.h"
#include "files/WriteAll.h"
#include "report/AnalysisReport.h"
#include "report/BasisWords.h"
#include "report/ChartErrorBars.h"
#include "report/SheetNames.h"
#include "report/VerdictWords.h"
#include "report/WorkbookCells.h"
#include "report/WorkbookCharts.h"
#include "report/XlsxFunctions.h"
#include "text/Words.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "text/Worded.h"
#include <unistd.h>

namespace holecraft::report {

namespace {

// A row of a card's 18 indexes under the hole numbers; a hole without an index stays empty.
void WriteCard(Book& book, lxw_worksheet* sheet, lxw_row_t row, const NamedCard& card) {
    book.Text(sheet, row, 0, card.name, book.Bold());
    if (!card.card) {
        return;
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if ((*card.card)[h] > 0) {
            book.Number(sheet, row, static_cast<lxw_col_t>(h + 1), (*card.card)[h],
                        book.FormatOf(HoleColumn::Kind::Whole));
        }
    }
}

// The first sheet: for each analysis what it is of, its basis, the verdict on the card in
// use and its cards, under a frozen row of hole numbers.
void WriteSummary(Book& book, lxw_worksheet* sheet, const std::vector<WorkbookPart>& parts) {
    const std::string holeWord = Worded("Hole");
    book.Text(sheet, 0, 0, holeWord, book.Bold());
    for (int hole = 1; hole <= HoleCount; ++hole) {
        book.Number(sheet, 0, static_cast<lxw_col_t>(hole), hole, book.BoldWhole());
    }
    std::vector<std::size_t> widths(HoleCount + 1, 2);
    widths[0] = BoldWidth(holeWord);
    lxw_row_t row = 1;
    const auto label = [&](const std::string& text) {
        // At the top of its row, beside the first line of a text of many.
        book.Text(sheet, row, 0, text, book.Heading());
        widths[0] = std::max(widths[0], BoldWidth(text));
    };
    // A text across the holes' columns, wrapped there, rather than one line far to the right.
    const std::size_t holesWidth = HoleCount * (widths[1] + 2);
    const auto paragraph = [&](const std::string& text, bool bold) {
        book.Paragraph(sheet, row++, 1, HoleCount, text, holesWidth, bold);
    };
    for (const WorkbookPart& part : parts) {
        const CourseReport& report = *part.report;
        if (!part.note.empty()) {
            label(Worded("Note"));
            paragraph(part.note, true);
        }
        if (!part.about.empty()) {
            label(Worded("Analysis"));
            paragraph(part.about, true);
        }
        if (report.basis) {
            const GroupKey& group = report.basis->group;
            for (const auto& [name, value] :
                 {std::pair{Worded("Course"), &group.course}, std::pair{Worded("Tee"), &group.tee},
                  std::pair{Worded("Gender"), &group.gender}}) {
                if (!value->empty()) {
                    label(name);
                    paragraph(*value, false);
                }
            }
        }
        // The verdict first, as every report gives it.
        const auto verdict = CardInUseLines(report);
        for (std::size_t line = 0; line < verdict.size(); ++line) {
            if (line == 0) {
                label(Worded("Verdict"));
            }
            paragraph(verdict[line], false);
        }
        label(Worded("Basis"));
        paragraph(BasisNote(report), false);
        for (const NamedCard& card : AnalysisCards(report)) {
            widths[0] = std::max(widths[0], BoldWidth(card.name));
            WriteCard(book, sheet, row++, card);
        }
        ++row; // a blank row before the next analysis
    }
    if (sheet != nullptr) {
        Xlsx().worksheet_freeze_panes(sheet, 1, 1);
    }
    FitColumns(sheet, widths);
    // Its 19 narrow columns stand upright on the page.
    SetUpPaper(sheet, Paper::Portrait, 1, row, HoleCount);
}

// A sheet of one analysis: the figures of the holes under frozen headings (in words, then the
// tidy table's names for scripts), the texts below them, and the charts.
void WriteAnalysisSheet(Book& book, lxw_worksheet* sheet, const CourseReport& report,
                        std::vector<std::string>& bars) {
    const auto columns = HoleColumns(report);
    std::vector<std::size_t> widths(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const HoleColumn& column = columns[c];
        const auto at = static_cast<lxw_col_t>(c);
        book.Text(sheet, 0, at, column.heading, book.Heading());
        book.Text(sheet, 1, at, column.name, book.Name());
        widths[c] = LongestWordWidth(column.heading);
        for (std::size_t h = 0; h < HoleCount; ++h) {
            if (const auto& value = column.values[h]) {
                book.Number(sheet, static_cast<lxw_row_t>(h) + FirstHoleRow, at, *value,
                            book.FormatOf(column.kind));
                widths[c] = std::max(widths[c], Shown(*value, column.kind).size());
            }
        }
    }
    if (sheet != nullptr) {
        Xlsx().worksheet_freeze_panes(sheet, HeadingRows, 0);
    }
    const std::size_t width = FitColumns(sheet, widths);
    const auto last = static_cast<lxw_col_t>(columns.size() - 1);
    lxw_row_t row = LastHoleRow + 2;
    const std::pair<std::string, std::vector<std::string>> sections[] = {
        {Worded("The card in use"), CardInUseLines(report)},
        {Worded("Decisions the rounds cannot settle"), UnsettledLines(report)},
        {Worded("Notes"), AnalysisNotes(report)},
    };
    for (const auto& [heading, lines] : sections) {
        if (lines.empty()) {
            continue;
        }
        book.Text(sheet, row++, 0, heading, book.Bold());
        for (const std::string& line : lines) {
            book.Paragraph(sheet, row++, 0, last, line, width);
        }
        ++row;
    }
    if (sheet != nullptr) {
        row = WriteCharts(book, sheet, row, columns, report, bars);
    }
    SetUpPaper(sheet, Paper::Landscape, HeadingRows, row, last);
}

// The folder for temporary files as the user would set it.
std::string TemporaryFolderWords() {
    const std::string folder = ScratchFolder::Parent();
    // No thread of the program changes the environment, so any thread may read it.
    const char* set = std::getenv("TMPDIR"); // NOLINT(concurrency-mt-unsafe)
    return set != nullptr && *set != '\0' ? folder + " (TMPDIR)" : folder;
}

// Why no scratch folder could be made for the workbook.
std::string ScratchFolderWords(const ScratchProblem& problem) {
    if (problem.missing) {
        return Worded("there is no folder %1 for its temporary files: set TMPDIR to a folder that "
                      "exists",
                      {TemporaryFolderWords()});
    }
    return Worded("no folder for its temporary files could be made in %1: %2; set TMPDIR to a "
                  "folder you may write to",
                  {TemporaryFolderWords(), LowerFirst(problem.reason)});
}

// Why the library could not write the workbook, which it writes only among its temporary
// files: the system's reason where it left one, such as a full disk.
std::string ScratchFilesWords(int failure, const char* library) {
    return Worded("its temporary files in %1 could not be written: %2; make room there, or set "
                  "TMPDIR to a folder with room",
                  {TemporaryFolderWords(),
                   failure != 0 ? LowerFirst(SystemReason(failure)) : LowerFirst(library)});
}

// What was printed on standard error but the library's own lines of failure.
std::string WithoutLibraryLines(const std::string& said) {
    std::string kept;
    std::size_t at = 0;
    while (at < said.size()) {
        const std::size_t end = std::min(said.find('\n', at), said.size() - 1) + 1;
        const std::string_view line(said.data() + at, end - at);
        if (!line.starts_with("[ERROR]")) {
            kept += line;
        }
        at = end;
    }
    return kept;
}

// The workbook written to `path`, with the columns its charts' error bars are still to be
// set from.
Result<std::vector<std::string>, WorkbookProblem>
WriteWorkbook(const std::string& path, const std::string& folder,
              const std::vector<WorkbookPart>& parts) {
    lxw_workbook_options options{};
    std::string tmpdir = folder;
    options.tmpdir = tmpdir.data();
    lxw_workbook* workbook = Xlsx().workbook_new_opt(path.c_str(), &options);
    if (workbook == nullptr) {
        return WorkbookProblem{Xlsx().lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)};
    }
    lxw_doc_properties properties{};
    std::string title = Worded("Holecraft: the stroke index from the rounds played");
    properties.title = title.data();
    Xlsx().workbook_set_properties(workbook, &properties);
    Book book(workbook);
    SheetNames names;
    std::vector<std::string> bars;
    // Translators: the name of the workbook's first sheet, at most 31 characters.
    WriteSummary(book, book.AddSheet(names.Add(Worded("Summary"))), parts);
    for (const WorkbookPart& part : parts) {
        WriteAnalysisSheet(book, book.AddSheet(names.Add(part.sheet)), *part.report, bars);
    }
    // The library prints its failures on standard error, in its own terms and with its
    // source's lines; they are said here in the program's, and whatever else was printed
    // meanwhile is passed on.
    HeldStandardError held;
    errno = 0;
    const lxw_error closed = Xlsx().workbook_close(workbook);
    const int failure = errno;
    const std::string said = held.Release();
    book.Note(closed);
    [[maybe_unused]] const int passed =
        WriteAll(STDERR_FILENO, closed == LXW_NO_ERROR ? said : WithoutLibraryLines(said));
    if (closed != LXW_NO_ERROR) {
        return WorkbookProblem{ScratchFilesWords(failure, Xlsx().lxw_strerror(closed))};
    }
    if (book.Error() != LXW_NO_ERROR) {
        return WorkbookProblem{Xlsx().lxw_strerror(book.Error())};
    }
    return bars;
}

} // namespace

Result<std::string, WorkbookProblem> WorkbookBytes(const std::vector<WorkbookPart>& parts) {
    if (const auto& xlsx = LoadXlsx(); !xlsx) {
        return WorkbookProblem{xlsx.Error()};
    }
    auto folder = ScratchFolder::Make();
    if (!folder) {
        return WorkbookProblem{ScratchFolderWords(folder.Error())};
    }
    const std::string name = "analysis.xlsx";
    const std::string path = folder.Value().PathOf(name);
    auto bars = WriteWorkbook(path, folder.Value().PathOf(""), parts);
    if (!bars) {
        return std::move(bars).Error();
    }
    if (auto set = SetErrorBarsFromCells(path, bars.Value()); !set) {
        return WorkbookProblem{set.Error().reason};
    }
    auto bytes = folder.Value().Read(name);
    if (!bytes) {
        return WorkbookProblem{bytes.Error().reason};
    }
    return std::move(bytes).Value();
}

std::vector<WorkbookPart> PooledParts(const std::vector<CourseReport>& reports) {
    std::vector<WorkbookPart> parts;
    const bool one = OnlyUnnamedGroup(reports);
    for (const CourseReport& report : reports) {
        if (one || !report.basis) {
            parts.push_back({Worded("Analysis"), "", &report});
            continue;
        }
        const GroupKey& group = report.basis->group;
        std::string sheet;
        for (const std::string* part : {&group.course, &group.tee, &group.gender}) {
            if (!part->empty()) {
                sheet += (sheet.empty() ? "" : ", ") + *part;
            }
        }
        parts.push_back({sheet, GroupWords(group), &report});
    }
    return parts;
}

} // namespace holecraft::report
