/*
 * Shows the report of the last calculation as read-only text, and prints, copies or saves it as
 * text, page or workbook. A new calculation replaces the text and two stored functions that build
 * the page and the workbook on demand; while these are empty, there is nothing of either kind to
 * save. Marking the report out of date changes no figures: it fades the text, and a note is added
 * to whatever is then printed, copied or saved. The window calculates nothing itself, but tells
 * its owner through a callback when the card or the rules change.
 */
#include "ui/StrokeIndexWindow.h"

#include "ui/ScreenFit.h"
#include "ui/WindowAccessibility.h"

#include "report/AnalysisReport.h"
#include "report/HtmlPage.h"
#include "report/Workbook.h"
#include "ui/CardInUseBoxes.h"
#include "ui/CommandButtons.h"
#include "ui/PrintSheet.h"
#include "ui/SaveBytes.h"
#include "ui/UserMessage.h"
#include "ui/WindowWords.h"

#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <sstream>

namespace holecraft {

// Qt::Window makes this a window of its own even with a parent, which still owns it and deletes
// it.
StrokeIndexWindow::StrokeIndexWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("strokeIndexWindow"));
    setWindowTitle(Tr("Stroke index"));
    setProperty("holecraftOwnWindow", true);
    AnnounceOwnWindows();
    outOfDateNote_ = new QLabel(
        Tr("The entries have changed since the last CALC: press CALC (F9) to bring this report "
           "up to date."),
        this);
    outOfDateNote_->setObjectName(QStringLiteral("outOfDate"));
    outOfDateNote_->setWordWrap(true);
    outOfDateNote_->hide();
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("report"));
    text_->setAccessibleName(Tr("The report"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // the columns line up
    // Wide enough for the report's 100 columns.
    text_->setMinimumWidth(text_->fontMetrics().horizontalAdvance(QString(108, QLatin1Char('M'))));
    // Room for thirty lines. Height and width are both measured in the text's font, so the fixed
    // font has to be set before them.
    text_->setMinimumHeight(text_->fontMetrics().lineSpacing() * 30);

    cardInUse_ = new CardInUseBoxes(this);
    rules_ = RulesChoice(this);
    // Shared by the card boxes and the rules. While the card has a problem the owner is not
    // called, not even for a new choice of rules, so it never has to work from a faulty card on
    // this path.
    const auto changed = [this] {
        if (choicesChanged_ && cardInUse_->problem().isEmpty()) {
            choicesChanged_();
        }
    };
    cardInUse_->setChanged(changed);
    connect(rules_, &QComboBox::currentIndexChanged, this, changed);
    auto* choices = new QFormLayout;
    auto* cardLabel = new QLabel(Tr("Card &in use, holes 1-18:"), this);
    cardLabel->setBuddy(cardInUse_->firstBox()); // the key leads to hole 1
    choices->addRow(cardLabel, cardInUse_);
    choices->addRow(Tr("&Recommendations:"), rules_);

    auto* print = CommandButton(Tr("&Print"), QStringLiteral("print"), this);
    auto* save = CommandButton(Tr("&Save as..."), QStringLiteral("saveAs"), this);
    // Alt+P is Print's alone: a second button on P made the key only move the focus.
    auto* savePage = CommandButton(Tr("Save as pa&ge..."), QStringLiteral("saveAsPage"), this);
    auto* saveWorkbook =
        CommandButton(Tr("Save as &workbook..."), QStringLiteral("saveAsWorkbook"), this);
    auto* copy = CommandButton(Tr("&Copy"), QStringLiteral("copy"), this);
    auto* season =
        CommandButton(Tr("Rounds from &files..."), QStringLiteral("roundsFromFiles"), this);
    // The callback is looked up at the click, not now, so it may be set after construction; until
    // then the button does nothing.
    connect(season, &QPushButton::clicked, this, [this] {
        if (openSeason_) {
            openSeason_();
        }
    });
    auto* close = CommandButton(Tr("Close"), QStringLiteral("close"), this);
    // Each button runs its command guarded, so that memory running out is told, not fatal.
    WireCommands(this,
                 {
                     {print, [this] { this->print(); }},
                     {save, [this] { this->saveAs(); }},
                     {savePage, [this] { this->saveAsPage(); }},
                     {saveWorkbook, [this] { this->saveAsWorkbook(); }},
                     {copy, [this] { this->copy(); }},
                 },
                 print, close, [this](const QString& text) { tellUser(text); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(save);
    buttons->addWidget(savePage);
    buttons->addWidget(saveWorkbook);
    buttons->addWidget(copy);
    buttons->addWidget(season);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout;
    // Where the window "Season" is found from here: the sheet itself has no room to name it.
    auto* heading = new QLabel(
        Tr("The report of the sheet's rounds. For a season of scorecard exports, \"%1\" (or %2) "
           "opens the window Season.")
            .arg(QString(season->text()).remove(QLatin1Char('&')),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R).toString(QKeySequence::NativeText)),
        this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    layout->addLayout(choices);
    layout->addWidget(outOfDateNote_);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    LayOutScrollable(*this, layout);
}

// Escape closes the window, as it closes a dialog; the report's text does not take it.
void StrokeIndexWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes; with a modifier it goes on to QWidget like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Page and workbook are emptied before the test for a calculation, so when there is none, an older
// report cannot be saved from beneath the prompt to press CALC. Both paths end with the report
// marked up to date.
void StrokeIndexWindow::showCalculated(const std::optional<CourseReport>& calculated,
                                       const std::string& courseName) {
    courseName_ = QString::fromStdString(courseName);
    page_ = {};
    workbook_ = {};
    if (!calculated) {
        text_->setPlainText(Tr("No CALC yet: press CALC (F9) to work out the figures and the "
                               "suggested stroke index."));
        setOutOfDate(false);
        return;
    }
    std::ostringstream report;
    WriteAnalysis(report, *calculated);
    // The report of this CALC, kept once for the page and the workbook: a later CALC
    // replaces it, and a copy each would double what a CALC copies.
    const auto kept = std::make_shared<const CourseReport>(*calculated);
    // Holds a share of the kept report, so the page can be built long after the caller's own copy
    // is gone. It is built afresh at each call.
    page_ = [kept] {
        std::ostringstream html;
        WriteAnalysisPage(html, {*kept});
        return QByteArray::fromStdString(html.str());
    };
    // The note is a parameter because the entries may change after this point: only at the time of
    // saving is it known whether one is needed. A failure comes back as its message in place of
    // the bytes.
    workbook_ = [kept, courseName](const QString& note) -> Result<QByteArray, QString> {
        auto bytes = report::CourseWorkbook(courseName, *kept, note.toStdString());
        if (!bytes) {
            return WorkbookProblemText(bytes.Error());
        }
        return QByteArray::fromStdString(bytes.Value());
    };
    text_->setPlainText(QString::fromStdString(report.str()));
    setOutOfDate(false);
}

std::optional<CardIndexes> StrokeIndexWindow::cardInUse() const {
    return cardInUse_->card();
}

RuleSet::Name StrokeIndexWindow::rules() const {
    return RulesChosen(*rules_);
}

void StrokeIndexWindow::setOutOfDate(bool outOfDate) {
    // The flag decides whether exports carry the note. The label's visibility could not stand in
    // for it, since a child of a closed window counts as not visible.
    outOfDate_ = outOfDate;
    outOfDateNote_->setVisible(outOfDate);
    // Faded as the sheet's results are, until the next CALC.
    QPalette palette = text_->palette();
    // The normal colour comes from a fresh default palette, not from the text's own, which may
    // already be gray; so repeated calls cannot lose it.
    palette.setColor(QPalette::Text,
                     outOfDate ? QColor(Qt::gray) : QPalette().color(QPalette::Text));
    text_->setPalette(palette);
}

// Print, copy and the text save all take this, so they give what the window shows: when out of
// date, the note, a blank line and the report; with no calculation, the prompt.
QString StrokeIndexWindow::report() const {
    const QString text = text_->toPlainText();
    return outOfDate_ ? outOfDateNote_->text() + QStringLiteral("\n\n") + text : text;
}

QByteArray StrokeIndexWindow::page() const {
    if (!page_) {
        return {};
    }
    QByteArray page = page_();
    if (!outOfDate_) {
        return page;
    }
    const QByteArray body = "<body>\n";
    // The note goes directly behind the opening body tag and its line break, seven bytes in all:
    // found at 200, it is inserted at 207. The match is exact, so a change to how the page writes
    // that tag would leave the note out.
    const qsizetype at = page.indexOf(body);
    if (at >= 0) {
        page.insert(at + body.size(), "<p><strong>" +
                                          outOfDateNote_->text().toHtmlEscaped().toUtf8() +
                                          "</strong></p>\n");
    }
    return page;
}

// Gives either the bytes or a message for the user. An empty note stands for a report that is up
// to date.
Result<QByteArray, QString> StrokeIndexWindow::workbook() const {
    if (!workbook_) {
        return Tr("There is no workbook to save before the first CALC.");
    }
    return workbook_(outOfDate_ ? outOfDateNote_->text() : QString());
}

void StrokeIndexWindow::print() {
    const QString title = courseName_.isEmpty() ? Tr("Holecraft stroke index")
                                                : Tr("Holecraft stroke index: %1").arg(courseName_);
    if (const auto problem = PrintText(this, report(), text_->font(), title)) {
        tellUser(*problem);
    }
}

void StrokeIndexWindow::saveAs() {
    commands_.save(report().toUtf8(), startName(), SavedAs::Text);
}

// The same page that holecraft-rate --format html writes, charts and all.
void StrokeIndexWindow::saveAsPage() {
    // Tested here because page() returns bare bytes, which cannot carry a reason.
    if (!page_) {
        tellUser(Tr("There is no page to save before the first CALC."));
        return;
    }
    commands_.save(page(), startName(), SavedAs::Page);
}

// The workbook holecraft-rate --format xlsx writes, a sheet of figures and charts.
void StrokeIndexWindow::saveAsWorkbook() {
    // No test is needed first: the result itself brings the message when there is no workbook or
    // building it failed.
    commands_.save(workbook(), startName());
}

// Shared by the three saves, so it has no file ending: a course Links gives "Links stroke index"
// in the current directory, in the untranslated wording.
QString StrokeIndexWindow::startName() const {
    return QDir::current().filePath(courseName_.isEmpty() ? QStringLiteral("stroke-index")
                                                          : Tr("%1 stroke index").arg(courseName_));
}

void StrokeIndexWindow::copy() {
    ReportCommands::copy(report());
}

void StrokeIndexWindow::tellUser(const QString& text) {
    commands_.tellUser(text);
}

} // namespace holecraft
