#include "report/Workbook.h"

#include "sheet/SheetTexts.h"

#include "text/Worded.h"
#include <deque>

namespace holecraft::report {

namespace {

// What a course is called: the name it was loaded by, else its file's.
std::string CourseTitle(const RatedCourse& course) {
    const std::string name = CourseName(course.sheet);
    return name.empty() ? course.file : name;
}

// The last part of a path, for a sheet's name: "meadow.course" of "clubs/meadow.course".
std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

// A course's part of the workbook, named after it.
WorkbookPart CoursePart(const std::string& course, const CourseReport& report) {
    return {course.empty() ? Worded("Analysis") : LastPart(course), course, &report};
}

// The workbook of the courses or the pooled analyses given, written whole at the end: a
// workbook is one archive, of no use in part.
class WorkbookOutput : public CourseOutput {
public:
    explicit WorkbookOutput(std::ostream& out) : out_(out) {}

    void Add(const RatedCourse& course) override {
        if (course.report) {
            courses_.push_back({CourseTitle(course), *course.report});
        }
    }

    void Finish() override {
        if (courses_.empty()) {
            problem_ = Worded("no course could be rated, so no workbook was written");
            return;
        }
        std::vector<WorkbookPart> parts;
        for (const auto& [title, report] : courses_) {
            parts.push_back(CoursePart(title, report));
        }
        Write(parts);
    }

    void AddPooled(const std::vector<CourseReport>& reports) override {
        Write(PooledParts(reports));
    }

    std::string Problem() const override { return problem_; }

private:
    void Write(const std::vector<WorkbookPart>& parts) {
        auto bytes = WorkbookBytes(parts);
        if (!bytes) {
            problem_ = Worded("cannot write the workbook: %1", {bytes.Error().reason});
            return;
        }
        out_ << bytes.Value();
    }

    std::ostream& out_;
    std::deque<std::pair<std::string, CourseReport>> courses_;
    std::string problem_;
};

} // namespace

Result<std::string, WorkbookProblem>
CourseWorkbook(const std::string& course, const CourseReport& report, const std::string& note) {
    WorkbookPart part = CoursePart(course, report);
    part.note = note;
    return WorkbookBytes({part});
}

std::unique_ptr<CourseOutput> MakeWorkbookOutput(std::ostream& out) {
    return std::make_unique<WorkbookOutput>(out);
}

} // namespace holecraft::report
