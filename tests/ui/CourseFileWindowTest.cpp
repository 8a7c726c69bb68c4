#include "coursefile/CourseFile.h"
#include "tests/support/DialogAnswer.h"
#include "ui/SheetWindow.h"
#include "ui/StartUp.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <new>

#include <sys/resource.h>

using namespace holecraft;

namespace {

// Answers the course name prompt by typing over its line and pressing a key.
void AnswerPrompt(const QString& name, Qt::Key key, QString* offered = nullptr) {
    testing::AnswerDialog("courseNameDialog", [=](QDialog& dialog) {
        auto* line = dialog.findChild<QLineEdit*>("courseName", Qt::FindDirectChildrenOnly);
        QVERIFY(line != nullptr);
        if (offered != nullptr) {
            *offered = line->selectedText();
        }
        if (!name.isNull()) {
            QTest::keyClicks(line, name); // replaces the selected offer
        }
        QTest::keyClick(line, key);
    });
}

void Click(SheetWindow& window, const char* button) {
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
}

// Closes the frame where nothing would be lost: any dialog that opens is turned away, so
// that a question makes the close fail rather than wait.
bool ClosesWithoutAsking(FrameWindow& frame) {
    bool asked = false;
    QTimer::singleShot(0, &frame, [&asked] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            dialog->reject();
        }
    });
    const bool closed = frame.close();
    QCoreApplication::processEvents();
    return closed && !asked && !frame.isVisible();
}

// Answers "Save the changes ... before closing?" with a button, keeping its text.
void AnswerCloseQuestion(QMessageBox::StandardButton button, QString* asked) {
    testing::AnswerDialog("closeQuestion", [=](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        *asked = box.text();
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::Save));
        QCOMPARE(box.button(QMessageBox::Discard)->text(), "Don't save");
        QVERIFY(box.button(QMessageBox::Cancel) != nullptr);
        box.button(button)->click();
    });
}

void TypeInto(SheetWindow& window, CellRef cell, const QString& text) {
    QLineEdit* box = window.cellBox(cell);
    box->setFocus();
    QTest::keyClicks(box, text);
}

} // namespace

class CourseFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void courseTypedSavedAndLoadedComesBackCellForCell();
    void escapeCancelsTheSave();
    void failedLoadShowsAMessageBox();
    void memoryRunningOutIsToldAndKeepsTheSheet();
    void loadOfAnExportKeepsTheSheetAndTheOfferedName();
    void closingAsksOnlyWhereEntriesWouldBeLost();
    void closingWithUnsavedEntriesSavesCancelsOrDiscards();
    void browseFillsTheNameFromTheFileChooser();
    void saveOverAnotherCourseAsksFirst();
    void browseListsEveryFileAndTheBoxNamesTheFolder();
    void saveBeyondTheFileSizeLimitFailsWithAMessage();
    void pasteLeavesNoNulCharacter();

private:
    std::unique_ptr<QTemporaryDir> folder_; // a fresh current folder for each test
    QString previous_;
};

void CourseFileWindowTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    previous_ = QDir::currentPath();
    QDir::setCurrent(folder_->path());
}

void CourseFileWindowTest::cleanup() {
    QDir::setCurrent(previous_);
}

void CourseFileWindowTest::courseTypedSavedAndLoadedComesBackCellForCell() {
    SheetWindow typed;
    typed.show();
    const std::pair<CellRef, QString> entries[] = {
        {{Group::Par, 0}, "4"}, {{Group::Par, 17}, "5"},  {Stroke(1, 0), "5"},
        {Stroke(18, 29), "3"},  {Stroke(7, 4), "4,5"},    {Stroke(2, 2), "\"x\""},
        {Stroke(3, 3), " 6 "},  {Stroke(4, 4), "\u00e9"},
    };
    for (const auto& [cell, text] : entries) {
        QLineEdit* box = typed.cellBox(cell);
        box->setFocus();
        for (const QChar c : text) { // as a keyboard layout sends it, accents included
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QCOMPARE(typed.sheet().StrokeText(4, 4), "\u00e9");
    QString offered = "not asked";
    AnswerPrompt("Oak", Qt::Key_Return, &offered);
    Click(typed, "cmdSave");
    QCOMPARE(offered, QString()); // nothing to offer on a fresh sheet
    QCOMPARE(typed.findChild<QLabel*>("CName")->text(), "Course name: Oak");
    QVERIFY(QFileInfo::exists("Oak"));

    AnswerPrompt(QString(), Qt::Key_Escape, &offered);
    Click(typed, "cmdSave");
    QCOMPARE(offered, "Oak"); // the course last saved, selected

    SheetWindow fresh;
    fresh.show();
    AnswerPrompt("Oak", Qt::Key_Enter);
    Click(fresh, "cmdLoad");
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const CellRef cell = ScoreSheet::CellAt(slot);
        if (IsEnteredCell(cell)) {
            QCOMPARE(fresh.cellBox(cell)->text(), typed.cellBox(cell)->text());
        }
    }
    QCOMPARE(fresh.findChild<QLabel*>("CName")->text(), "Course name: Oak");
}

void CourseFileWindowTest::escapeCancelsTheSave() {
    SheetWindow window;
    window.show();
    AnswerPrompt("Elm", Qt::Key_Escape);
    Click(window, "cmdSave");
    QCOMPARE(window.findChild<QLabel*>("CName")->text(), "Course name:");
    QVERIFY(QDir().entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void CourseFileWindowTest::failedLoadShowsAMessageBox() {
    SheetWindow window;
    window.show();
    window.sheet().Set(Group::Par, 0, "4");
    const ScoreSheet before = window.sheet();
    QString shown;
    AnswerPrompt("Missing", Qt::Key_Return);
    testing::AnswerDialog("message", [&shown](QDialog& box) { // opens once the prompt closed
        shown = static_cast<QMessageBox&>(box).text();
        box.accept();
    });
    Click(window, "cmdLoad");
    QCOMPARE(shown, "The course could not be loaded from \"Missing\": no such file or directory. "
                    "The sheet was not changed.");
    QVERIFY(window.sheet() == before);
}

// Memory that runs out in a command (here while LOAD words why it refuses a file) is told
// in a message, and the window goes on with its sheet, where it used to end the program.
void CourseFileWindowTest::memoryRunningOutIsToldAndKeepsTheSheet() {
    SheetWindow window;
    window.show();
    window.sheet().Set(Group::Par, 0, "4");
    window.sheet().SetStroke(1, 0, "5");
    const ScoreSheet before = window.sheet();
    QStringList told;
    window.setMessageHandler([&told](const QString& text) {
        if (told.isEmpty() && !text.contains("out of memory")) {
            told << "(no memory to tell: " + text + ")";
            throw std::bad_alloc();
        }
        told << text;
    });
    AnswerPrompt("Missing", Qt::Key_Return);
    Click(window, "cmdLoad");
    QCOMPARE(told.size(), 2);
    QCOMPARE(told[1], "Holecraft ran out of memory, and LOAD was not done. The sheet keeps its "
                      "entries: close other programs, or save the course, and try again.");
    QVERIFY(window.sheet() == before);
    QVERIFY(window.undoText().isEmpty());
    Click(window, "cmdCalc"); // and the window goes on
    QCOMPARE(window.sheet().Get(Group::Par, 18), " 4");
}

// LOAD of a club's export says what it is and changes nothing, so that the next SAVE offers
// the course's own name and never the export's.
void CourseFileWindowTest::loadOfAnExportKeepsTheSheetAndTheOfferedName() {
    SheetWindow window;
    window.show();
    QStringList messages;
    window.setMessageHandler([&messages](const QString& text) { messages << text; });
    window.sheet().Set(Group::Par, 0, "4");
    AnswerPrompt("Oak", Qt::Key_Return);
    Click(window, "cmdSave");
    const QByteArray export_ = "Date;Player;Hole 1\r\n2026-05-02;\"M;12\";4\r\n";
    QFile file("season-2026.csv");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(export_);
    file.close();
    const ScoreSheet before = window.sheet();

    AnswerPrompt("season-2026.csv", Qt::Key_Return);
    Click(window, "cmdLoad");
    QCOMPARE(messages, QStringList{"\"season-2026.csv\" is not a course file but looks like a "
                                   "scorecard export: line 1 has a semicolon outside double "
                                   "quotes, where a course file holds one entry a line; pool it "
                                   "with holecraft-rate --pool. The sheet was not changed."});
    QVERIFY(window.sheet() == before);
    QString offered;
    AnswerPrompt(QString(), Qt::Key_Escape, &offered);
    Click(window, "cmdSave");
    QCOMPARE(offered, "Oak");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), export_);
}

// A fresh sheet, one just saved or loaded, or one typed into and undone back closes without a
// word, as the frame always did.
void CourseFileWindowTest::closingAsksOnlyWhereEntriesWouldBeLost() {
    QVERIFY(ClosesWithoutAsking(*OpenHolecraft()));

    const auto saved = OpenHolecraft();
    TypeInto(saved->sheetWindow(), {Group::Par, 0}, "4");
    AnswerPrompt("Oak Valley", Qt::Key_Return);
    Click(saved->sheetWindow(), "cmdSave");
    QVERIFY(ClosesWithoutAsking(*saved));

    const auto loaded = OpenHolecraft();
    TypeInto(loaded->sheetWindow(), Stroke(1, 0), "5");
    AnswerPrompt("Oak Valley", Qt::Key_Return);
    Click(loaded->sheetWindow(), "cmdLoad");
    QCOMPARE(loaded->sheetWindow().sheet().StrokeText(1, 0), "");
    QVERIFY(ClosesWithoutAsking(*loaded));

    const auto undone = OpenHolecraft();
    TypeInto(undone->sheetWindow(), Stroke(2, 3), "6");
    undone->sheetWindow().undo();
    QCOMPARE(undone->sheetWindow().sheet().StrokeText(2, 3), "");
    QVERIFY(ClosesWithoutAsking(*undone));
}

// Rounds typed since the last SAVE are never lost at a close: Save saves them first (and a
// save cancelled keeps the window open), Cancel keeps the window, Don't save closes.
void CourseFileWindowTest::closingWithUnsavedEntriesSavesCancelsOrDiscards() {
    const auto frame = OpenHolecraft();
    SheetWindow& window = frame->sheetWindow();
    window.setMessageHandler([](const QString& text) { QFAIL(qPrintable(text)); });
    TypeInto(window, {Group::Par, 0}, "4");
    QString asked;
    AnswerCloseQuestion(QMessageBox::Cancel, &asked);
    QVERIFY(!frame->close());
    QCOMPARE(asked, "Save the changes to this course before closing?");
    QVERIFY(frame->isVisible());
    QCOMPARE(window.sheet().Get(Group::Par, 0), "4");

    AnswerPrompt("Oak Valley", Qt::Key_Return);
    Click(window, "cmdSave");
    TypeInto(window, Stroke(5, 10), "7"); // still being typed when the window closes
    AnswerCloseQuestion(QMessageBox::Save, &asked);
    AnswerPrompt(QString(), Qt::Key_Escape); // the save is cancelled
    QVERIFY(!frame->close());
    QCOMPARE(asked, "Save the changes to \"Oak Valley\" before closing?");
    QVERIFY(frame->isVisible());

    QString offered;
    AnswerCloseQuestion(QMessageBox::Save, &asked);
    AnswerPrompt(QString(), Qt::Key_Return, &offered);
    QVERIFY(frame->close());
    QCOMPARE(offered, "Oak Valley");
    ScoreSheet stored;
    QVERIFY(LoadCourseFile(stored, "Oak Valley"));
    QCOMPARE(stored.StrokeText(5, 10), "7");

    const auto discarded = OpenHolecraft();
    TypeInto(discarded->sheetWindow(), Stroke(1, 0), "9");
    AnswerCloseQuestion(QMessageBox::Discard, &asked);
    QVERIFY(discarded->close());
    QVERIFY(!QFileInfo::exists("9"));
}

// "Browse..." asks the file chooser, starting from the typed name, and puts the path chosen
// into the line, for saving and for opening; the course line then shows the file's name.
void CourseFileWindowTest::browseFillsTheNameFromTheFileChooser() {
    SheetWindow window;
    window.show();
    window.sheet().Set(Group::Par, 0, "4");
    QList<NameRequest::Purpose> purposes;
    QStringList starts;
    const QString chosen = QDir::current().filePath("Chosen");
    window.setFileChooser([&](NameRequest::Purpose purpose, QWidget* parent, const QString& title,
                              const QString& start) {
        purposes << purpose;
        starts << start;
        [&] { // checks that return early must not skip the answer
            QVERIFY(parent != nullptr && parent->objectName() == "courseNameDialog");
            QCOMPARE(title, "Name of the course");
        }();
        return chosen;
    });
    const auto browseThenOk = [](const QString& typed) {
        testing::AnswerDialog("courseNameDialog", [typed](QDialog& dialog) {
            auto* line = dialog.findChild<QLineEdit*>("courseName");
            QVERIFY(line != nullptr);
            QTest::keyClicks(line, typed);
            QTest::mouseClick(dialog.findChild<QPushButton*>("browse"), Qt::LeftButton);
            QCOMPARE(line->text(), QDir::current().filePath("Chosen"));
            QTest::keyClick(line, Qt::Key_Return);
        });
    };
    browseThenOk("Typed");
    Click(window, "cmdSave");
    QVERIFY(QFileInfo::exists(chosen));
    // The line shows the file's own name; the whole path stays in the cell and the tool tip.
    auto* courseLine = window.findChild<QLabel*>("CName");
    QCOMPARE(courseLine->text(), "Course name: Chosen");
    QCOMPARE(courseLine->toolTip(), chosen);
    QCOMPARE(window.sheet().Get(Group::CName, 0), "Course name: " + chosen.toStdString());

    window.sheet().Set(Group::Par, 0, "5");
    browseThenOk("");
    Click(window, "cmdLoad");
    QCOMPARE(window.sheet().Get(Group::Par, 0), "4");
    QCOMPARE(purposes, (QList{NameRequest::Purpose::Save, NameRequest::Purpose::Open}));
    QCOMPARE(starts, (QStringList{QDir::current().filePath("Typed"), QDir::currentPath()}));

    QString offered;
    AnswerPrompt(QString(), Qt::Key_Escape, &offered);
    Click(window, "cmdSave");
    QCOMPARE(offered, chosen); // the next SAVE offers the whole path

    // A file name too long for the line ends in an ellipsis, inside the line.
    const QString longName = "/courses/" + QString(120, 'W');
    window.sheet().Set(Group::CName, 0, "Course name: " + longName.toStdString());
    QVERIFY(courseLine->text().startsWith("Course name: WWW"));
    QVERIFY(courseLine->text().endsWith(QChar(0x2026)));
    QVERIFY(courseLine->fontMetrics().horizontalAdvance(courseLine->text()) <= courseLine->width());
    QCOMPARE(courseLine->toolTip(), longName);
}

// SAVE writes a bare name without an extension, so the file chooser lists every file first,
// courses saved so included; the name box says where a bare name is read from or saved.
void CourseFileWindowTest::browseListsEveryFileAndTheBoxNamesTheFolder() {
    QVERIFY(SaveCourseFile(ScoreSheet{}, "Oak"));
    QStringList filters;
    QString filter;
    QStringList listed;
    testing::AnswerDialog("courseFileChooser", [&](QDialog& dialog) {
        auto& chooser = static_cast<QFileDialog&>(dialog);
        filters = chooser.nameFilters();
        filter = chooser.selectedNameFilter();
        auto* view = chooser.findChild<QListView*>("listView");
        QVERIFY(view != nullptr);
        const auto shown = [view] {
            QStringList names;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                names << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
            return names;
        };
        QTRY_VERIFY(shown().contains("Oak"));
        listed = shown();
        chooser.reject();
    });
    QWidget parent;
    QCOMPARE(DesktopFileChooser()(NameRequest::Purpose::Open, &parent, "Name of the course",
                                  QDir::currentPath()),
             QString());
    QCOMPARE(filters, (QStringList{"All files (*)", "Course files (*.course)"}));
    QCOMPARE(filter, "All files (*)");
    QVERIFY(listed.contains("Oak"));

    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    for (const char* button : {"cmdLoad", "cmdSave"}) {
        SheetWindow window;
        window.show();
        QString note;
        testing::AnswerDialog("courseNameDialog", [&note](QDialog& dialog) {
            auto* label = dialog.findChild<QLabel*>("folderNote");
            QVERIFY(label != nullptr && label->isVisible());
            note = label->text();
            dialog.reject();
        });
        Click(window, button);
        QCOMPARE(note, QString(button == std::string("cmdLoad")
                                   ? "A name without a folder is read from %1."
                                   : "A name without a folder is saved in %1.")
                           .arg(folder));
    }
}

// SAVE, "Pine Ridge" and Enter over another course's file asks first, No by default; No
// leads back to the name.
void CourseFileWindowTest::saveOverAnotherCourseAsksFirst() {
    ScoreSheet pine;
    pine.Set(Group::Par, 0, "3");
    QVERIFY(SaveCourseFile(pine, "Pine Ridge"));
    SheetWindow window;
    window.show();
    window.sheet().Set(Group::Par, 0, "5");
    const auto parSaved = [] {
        ScoreSheet read;
        return LoadCourseFile(read, "Pine Ridge") ? read.Get(Group::Par, 0) : std::string("?");
    };
    QString asked;
    AnswerPrompt("Pine Ridge", Qt::Key_Return);
    testing::AnswerDialog("replaceQuestion", [&asked](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        asked = box.text();
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::No));
        QTest::keyClick(&box, Qt::Key_Return);
    });
    QString offered;
    AnswerPrompt(QString(), Qt::Key_Escape, &offered); // back at the name after "No"
    Click(window, "cmdSave");
    QCOMPARE(asked, "A course file named \"Pine Ridge\" is there already. Replace it?");
    QCOMPARE(offered, "Pine Ridge"); // selected, so that typing replaces it
    QCOMPARE(parSaved(), "3");
    QCOMPARE(window.sheet().Get(Group::CName, 0), "Course name:");

    AnswerPrompt("Pine Ridge", Qt::Key_Return);
    testing::AnswerDialog("replaceQuestion", [](QDialog& dialog) {
        static_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
    });
    Click(window, "cmdSave");
    QCOMPARE(parSaved(), "5");

    window.sheet().Set(Group::Par, 0, "6");
    AnswerPrompt(QString(), Qt::Key_Return); // the name offered, its own file: no question
    Click(window, "cmdSave");
    QCOMPARE(parSaved(), "6");
}

// The program as it starts: a save past the file size limit must fail with a message, not
// end the program with its unsaved sheet.
void CourseFileWindowTest::saveBeyondTheFileSizeLimitFailsWithAMessage() {
    const auto frame = OpenHolecraft();
    SheetWindow& window = frame->sheetWindow();
    QStringList messages;
    window.setMessageHandler([&messages](const QString& text) { messages << text; });
    window.sheet().Set(Group::Par, 0, "4");
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit tiny = previous;
    tiny.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    AnswerPrompt("Oak", Qt::Key_Return);
    Click(window, "cmdSave");
    setrlimit(RLIMIT_FSIZE, &previous);
    QCOMPARE(messages, QStringList{"The course could not be saved as \"Oak\": file too large. No "
                                   "file was changed."});
    QVERIFY(QDir().entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void CourseFileWindowTest::pasteLeavesNoNulCharacter() {
    SheetWindow window;
    window.show();
    QLineEdit* box = window.cellBox(Stroke(3, 0));
    box->setFocus();
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"4\u00005", 3));
    box->paste();
    QCOMPARE(box->text(), "45");
    QCOMPARE(window.sheet().StrokeText(3, 0), "45");
}

QTEST_MAIN(CourseFileWindowTest)
#include "CourseFileWindowTest.moc"
