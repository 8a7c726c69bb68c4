// Renders the score sheet with a sample course, after CALC, into a PNG file, with a second
// file its window "Stroke index", and with a third the window "Season" with the season's
// cards given last, run with the card in use: the pictures of the program in the README.
// Runs without a display.
#include "sheet/SheetTexts.h"
#include "ui/Languages.h"
#include "ui/SeasonWindow.h"
#include "ui/SheetStyle.h"
#include "ui/SheetWindow.h"
#include "ui/StrokeIndexWindow.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

void FillSampleCourse(holecraft::ScoreSheet& sheet) {
    using holecraft::Group;
    const int pars[] = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4};
    // Strokes over par, hole by hole, for a dozen rounds of players of all sorts.
    const char* rounds[] = {
        "100110120 011201101", "010021011 102110210", "211010101 010110102", "001101210 110021011",
        "120011010 201101120", "011102101 100210111", "102010112 011101021", "210101010 121010110",
        "011020101 101201012", "100111021 010111201", "021010110 112010101", "110101201 101021110",
    };
    sheet.Set(Group::CName, 0, holecraft::CourseLine("Oak Valley"));
    for (int h = 1; h <= holecraft::HoleCount; ++h) {
        sheet.Set(Group::Par, h - 1, std::to_string(pars[h - 1]));
        for (int r = 0; r < static_cast<int>(std::size(rounds)); ++r) {
            const std::string overPar(rounds[r]);
            const int column = h <= 9 ? h - 1 : h; // a gap between the nines
            sheet.SetStroke(h, r, std::to_string(pars[h - 1] + (overPar[column] - '0')));
        }
    }
}

// A report window as large as its content asks, which it would scroll on the small screen
// of a run without a display (at least `least` tall): grown until its scroll bars go, since a
// wrapped heading asks for less height than it takes.
void ShownWhole(QWidget& window, int least = 0) {
    const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("scrolledContent"));
    if (scroll == nullptr || scroll->widget() == nullptr) {
        return;
    }
    const QSize wanted = scroll->widget()->sizeHint();
    window.resize(wanted.width(), std::max(wanted.height(), least));
    for (int grown = 0; grown < 40; ++grown) {
        QApplication::processEvents();
        const bool across = scroll->horizontalScrollBar()->isVisible();
        const bool down = scroll->verticalScrollBar()->isVisible();
        if (!across && !down) {
            return;
        }
        window.resize(window.size() + QSize(across ? 8 : 0, down ? 8 : 0));
    }
}

// The window "Season" with the cards and the sample season's card in use, once run.
bool GrabSeason(holecraft::SheetWindow& sheet, const char* cards, const char* picture) {
    constexpr int InUse[] = {7, 11, 15, 3, 1, 9, 17, 5, 13, 8, 16, 2, 12, 4, 10, 18, 14, 6};
    sheet.showSeason();
    holecraft::SeasonWindow& season = *sheet.seasonWindow();
    // Tall enough for the verdict and the card below the choices.
    ShownWhole(season, 960);
    season.addFiles({QString::fromLocal8Bit(cards)});
    for (int h = 0; h < holecraft::HoleCount; ++h) {
        season.findChild<QSpinBox*>(QStringLiteral("cardInUse%1").arg(h + 1))->setValue(InUse[h]);
    }
    season.run();
    while (season.running()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    QApplication::processEvents();
    return season.hasResult() && season.grab().save(QString::fromLocal8Bit(picture));
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s SHEET.png [STROKE-INDEX.png [SEASON.png CARDS.csv]]\n",
                     argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // In the environment's language, as the program is: the README's pictures are drawn
    // under C.
    holecraft::SpeakTheUsersLanguage(app);
    QApplication::setStyle(new holecraft::SheetStyle);
    holecraft::SheetWindow sheet;
    FillSampleCourse(sheet.sheet());
    sheet.calc();
    sheet.show();
    if (!sheet.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    if (argc >= 3) {
        sheet.showStrokeIndex();
        ShownWhole(*sheet.strokeIndexWindow());
        if (!sheet.strokeIndexWindow()->grab().save(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
            return 1;
        }
    }
    if (argc == 5 && !GrabSeason(sheet, argv[4], argv[3])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
