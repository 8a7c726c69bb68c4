/*
 * Gathers scorecard files and choices in a window, analyses them on a thread of its own and shows,
 * prints, saves or copies the outcome. run takes a snapshot of the ticked files and choices, and
 * the worker hands its result back to finish as a queued call, so that only the window's thread
 * touches widgets. The worker and the progress timer share one progress object, through which
 * cancelling also goes. finish keeps the reports, from which the page, the CSV shapes and the
 * workbook are made on demand. Rows must stay put until a run ends.
 */
#include "ui/SeasonWindow.h"
#include "ui/WindowWords.h"

#include "parallel/ThreadSettings.h"
#include "report/BasisWords.h"
#include "report/CourseOutput.h"
#include "report/RefusalWords.h"
#include "report/SourceWords.h"
#include "report/VerdictWords.h"
#include "report/Workbook.h"
#include "text/Worded.h"
#include "text/Words.h"
#include "ui/CardInUseBoxes.h"
#include "ui/CommandButtons.h"
#include "ui/DecimalBox.h"
#include "ui/PagePrint.h"
#include "ui/PageView.h"
#include "ui/SaveBytes.h"
#include "ui/ScreenFit.h"
#include "ui/WindowAccessibility.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <sstream>

namespace holecraft {

namespace {

// The seed of every run, so that the same files and choices give the same page, as
// holecraft-rate --seed 1 does.
constexpr std::uint64_t WindowSeed = 1;

// The full path is kept in the item's data, as its text shows only the file name and a note;
// choices, keepState and the duplicate check of addFiles read it from there.
constexpr int PathRole = Qt::UserRole;

const QString FolderSetting = QStringLiteral("season/folder");

const QDate Epoch(1970, 1, 1);

// The checks of cancelling set this, so that every run waits after its first part until it
// is cancelled, however fast the machine: they cancel a run that is still going by
// construction. They see the run by its threads' name.
constexpr const char* HoldVariable = "HOLECRAFT_HOLD_SEASON_RUNS";
constexpr const char* RunThreadName = "season run";

// Days are counted from 1 January 1970 as day 0, by the difference of two Julian day numbers: 1
// February 1970 is day 31.
Day DayOf(const QDate& date) {
    return static_cast<Day>(date.toJulianDay() - Epoch.toJulianDay());
}

QString GroupText(const GroupKey& key) {
    const std::string words = report::GroupWords(key);
    return words.empty() ? Tr("Cards that name no course, tee or gender")
                         : QString::fromStdString(words);
}

// A file's line in the list: its name, and what the last run read of it or why it refused it.
QString FileLine(const QString& path, const QString& note) {
    const QString name = QFileInfo(path).fileName();
    return note.isEmpty() ? name : name + QStringLiteral(": ") + note;
}

// What the last run read of a file, over every course, tee and gender it gave rounds to.
QString ReadNote(const std::vector<CourseReport>& reports, const std::string& name) {
    // Rounds are added up over the reports, but the other three figures are overwritten by each
    // matching source: 30 and 12 rounds in two reports read as 42, while 5 duplicates in both stay
    // 5.
    int rounds = 0;
    int twice = 0;
    int withoutScore = 0;
    std::size_t rowsPassed = 0;
    QStringList groups;
    for (const CourseReport& report : reports) {
        for (const RoundSource& source : report.sources) {
            if (source.name != name) {
                continue;
            }
            rounds += source.rounds;
            twice = source.duplicates;
            withoutScore = source.withoutScore;
            rowsPassed = source.passedOver.size();
            if (report.basis) {
                // The group's days and players, which the file shares with the other files.
                const PoolBasis& basis = *report.basis;
                // Each part brings its own trailing comma, so that a missing group or missing days
                // leave no gap: without both, only the players are told.
                QString group = basis.group.Empty() ? QString() : GroupText(basis.group) + ", ";
                if (basis.first && basis.last) {
                    group += QString::fromStdString(
                        Worded("%1 to %2, ", {DateText(*basis.first), DateText(*basis.last)}));
                }
                group += QString::fromStdString(WordedCount(
                    "%1 player", "%1 players", static_cast<std::uint64_t>(basis.players)));
                groups << group;
            }
        }
    }
    const auto thousands = [](std::size_t number) {
        return QString::fromStdString(CountText(number));
    };
    QString note = QString::fromStdString(
        WordedCount("%1 round", "%1 rounds", static_cast<std::uint64_t>(rounds)));
    if (!groups.isEmpty()) {
        note += QStringLiteral(" (%1)").arg(groups.join(QStringLiteral("; ")));
    }
    note += Tr(", %1 given twice, %2 without a score, %3 rows passed over")
                .arg(thousands(static_cast<std::size_t>(twice)),
                     thousands(static_cast<std::size_t>(withoutScore)), thousands(rowsPassed));
    return note;
}

} // namespace

// The three builders only create and connect. The timer that a run needs is made after them, but
// still before any click can arrive.
SeasonWindow::SeasonWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("seasonWindow"));
    setWindowTitle(Tr("Season"));
    setProperty("holecraftOwnWindow", true);
    AnnounceOwnWindows();
    setAcceptDrops(true);
    auto* filesBox = new QGroupBox(Tr("Files"), this);
    auto* choicesBox = new QGroupBox(Tr("Choices"), this);
    auto* outputBox = new QWidget(this);
    buildFiles(filesBox);
    buildChoices(choicesBox);
    buildOutput(outputBox);
    auto* top = new QHBoxLayout;
    top->addWidget(filesBox, 1);
    top->addWidget(choicesBox, 1);
    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addWidget(outputBox, 1);
    // The boxes are children of the window only until this call sets the layout on the content
    // widget, which takes them over.
    LayOutScrollable(*this, layout);
    progressTimer_ = new QTimer(this);
    // Only set up here: setRunning starts it with a run and stops it after, and each tick reads
    // the progress the worker writes.
    progressTimer_->setInterval(50);
    connect(progressTimer_, &QTimer::timeout, this, [this] { showProgress(); });
    // The folder of the files added last, in this run of the program or an earlier one.
    folder_ = QSettings().value(FolderSetting, QDir::currentPath()).toString();
}

// Cancelling comes before joining, or the destructor would wait for the whole analysis. The join
// is needed because the worker still uses this window to post its result, and because destroying a
// joinable std::thread ends the program. A finish already queued is dropped with the window.
SeasonWindow::~SeasonWindow() {
    if (progress_) {
        progress_->control.Cancel();
    }
    if (worker_.joinable()) {
        worker_.join();
    }
}

// Adding stays possible during a run, as new files go to the end and leave the rows of the run as
// they were; only removing is held back.
void SeasonWindow::buildFiles(QWidget* box) {
    files_ = new QListWidget(box);
    files_->setObjectName(QStringLiteral("files"));
    files_->setAccessibleName(Tr("Files of the season"));
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A long line loses its middle, not its end; the tool tip has it whole.
    files_->setTextElideMode(Qt::ElideMiddle);
    auto* add = CommandButton(Tr("&Add files..."), QStringLiteral("addFiles"), box);
    auto* remove = CommandButton(Tr("Re&move"), QStringLiteral("removeFiles"), box);
    removeButton_ = remove; // not while a run reads the files by their place in the list
    connect(add, &QPushButton::clicked, this, [this] { chooseFiles(); });
    connect(remove, &QPushButton::clicked, this, [this] { removeSelected(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(Tr("Scorecard exports and course files, each counted while it is "
                                    "ticked; or drop them here."),
                                 box));
    layout->addWidget(files_, 1);
    layout->addLayout(buttons);
}

// Fields that depend on a tick box start disabled to match the unticked box, and then follow its
// toggled signal, so that a tick set by restoreState enables them just as a click does. A disabled
// field keeps its value, but choices passes it on only while the box is ticked.
void SeasonWindow::buildChoices(QWidget* box) {
    auto* form = new QFormLayout(box);
    group_ = new QComboBox(box);
    group_->setObjectName(QStringLiteral("group"));
    group_->setAccessibleName(Tr("Course, tee and gender"));
    group_->addItem(Tr("Each course, tee and gender"));
    form->addRow(Tr("&Cards of:"), group_);

    const auto dateRow = [&](const QString& caption, const QString& name, QCheckBox*& given,
                             QDateEdit*& date) {
        given = new QCheckBox(caption, box);
        given->setObjectName(name + QStringLiteral("Given"));
        date = new QDateEdit(QDate::currentDate(), box);
        date->setObjectName(name);
        // Not the tick box's name: a screen reader would announce two "From"s.
        date->setAccessibleName(name == QStringLiteral("from") ? Tr("First day of the season")
                                                               : Tr("Last day of the season"));
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setEnabled(false);
        connect(given, &QCheckBox::toggled, date, &QWidget::setEnabled);
        auto* row = new QHBoxLayout;
        row->addWidget(given);
        row->addWidget(date, 1);
        return row;
    };
    auto* days = new QHBoxLayout;
    days->addLayout(dateRow(Tr("&From"), QStringLiteral("from"), fromGiven_, from_));
    days->addLayout(dateRow(Tr("&To"), Tr("to"), toGiven_, to_));
    form->addRow(Tr("Days:"), days);

    cardInUse_ = new CardInUseBoxes(box);
    auto* cardLabel = new QLabel(Tr("Card &in use, holes 1-18:"), box);
    cardLabel->setBuddy(cardInUse_->firstBox()); // the key leads to hole 1
    form->addRow(cardLabel, cardInUse_);
    // Which card is judged, and where it comes from: a card typed in the boxes wins over an
    // export's Stroke Index row, which must not happen unseen.
    cardFrom_ = new QLabel(box);
    cardFrom_->setObjectName(QStringLiteral("cardInUseFrom"));
    cardFrom_->setWordWrap(true);
    takeFileCard_ = CommandButton(Tr("Ta&ke the file's card"), QStringLiteral("takeFileCard"), box);
    // showCardFrom shows the button only while the boxes and the file give different cards, so
    // fileCard_ holds a card whenever the button can be clicked.
    takeFileCard_->setVisible(false);
    connect(takeFileCard_, &QPushButton::clicked, this, [this] {
        cardInUse_->setCard(fileCard_);
        showCardFrom();
    });
    auto* cardFrom = new QHBoxLayout;
    cardFrom->addWidget(cardFrom_, 1);
    cardFrom->addWidget(takeFileCard_);
    form->addRow(QString(), cardFrom);
    // Set only now, as showCardFrom needs both the label and the button made above. The call after
    // it gives the label its first text, before any edit.
    cardInUse_->setChanged([this] { showCardFrom(); });
    showCardFrom();

    // The tee's slope and course rating, which make a Handicap Index the course handicap that
    // net double bogey takes; a column of course or playing handicaps is taken as it is.
    teeRating_ = new QCheckBox(Tr("Make each Handicap Index a course &handicap by the tee's"), box);
    teeRating_->setObjectName(QStringLiteral("teeRating"));
    slope_ = new DecimalBox(box);
    slope_->setObjectName(QStringLiteral("slope"));
    slope_->setAccessibleName(Tr("Slope of the tee"));
    slope_->setRange(55, 155);
    slope_->setDecimals(0);
    slope_->setValue(113);
    rating_ = new DecimalBox(box);
    rating_->setObjectName(QStringLiteral("rating"));
    rating_->setAccessibleName(Tr("Course rating of the tee"));
    rating_->setRange(40, 90);
    rating_->setDecimals(1);
    rating_->setValue(72);
    for (QDoubleSpinBox* spin : {slope_, rating_}) {
        spin->setEnabled(false);
        connect(teeRating_, &QCheckBox::toggled, spin, &QWidget::setEnabled);
    }
    auto* tee = new QHBoxLayout;
    tee->addWidget(teeRating_);
    tee->addWidget(new QLabel(Tr("Slope"), box));
    tee->addWidget(slope_);
    tee->addWidget(new QLabel(Tr("Rating"), box));
    tee->addWidget(rating_);
    tee->addStretch(1);
    form->addRow(Tr("Tee:"), tee);

    rules_ = RulesChoice(box);
    form->addRow(Tr("&Recommendations:"), rules_);

    ownGroups_ = new QCheckBox(Tr("&Own handicap groups"), box);
    ownGroups_->setObjectName(QStringLiteral("ownGroups"));
    const auto handicap = [&](const QString& name, const QString& accessible, double value) {
        auto* spin = new DecimalBox(box);
        spin->setObjectName(name);
        spin->setAccessibleName(accessible);
        spin->setRange(-10, 54);
        spin->setDecimals(1);
        spin->setValue(value);
        spin->setEnabled(false);
        connect(ownGroups_, &QCheckBox::toggled, spin, &QWidget::setEnabled);
        return spin;
    };
    lowTop_ = handicap(QStringLiteral("lowTop"), Tr("Low group up to"), 8);
    highFrom_ = handicap(QStringLiteral("highFrom"), Tr("High group from"), 20);
    highTo_ = handicap(QStringLiteral("highTo"), Tr("High group to"), 28);
    auto* groups = new QHBoxLayout;
    groups->addWidget(ownGroups_);
    groups->addWidget(new QLabel(Tr("low up to"), box));
    groups->addWidget(lowTop_);
    groups->addWidget(new QLabel(Tr("high from"), box));
    groups->addWidget(highFrom_);
    groups->addWidget(new QLabel(Tr("to"), box));
    groups->addWidget(highTo_);
    form->addRow(Tr("Handicap groups:"), groups);
    // The own groups start from the comparison method's for the gender of the cards taken.
    connect(group_, &QComboBox::currentIndexChanged, this, [this](int chosen) {
        // Entry 0 stands for all groups and entry n for groups_[n - 1]. With no single group
        // chosen, or with the -1 sent while the list is cleared, the place becomes groups_.size(),
        // which the next test turns down, so the men's ranges apply.
        const std::size_t place =
            chosen > 0 ? static_cast<std::size_t>(chosen - 1) : groups_.size();
        const bool female = place < groups_.size() && IsFemale(groups_[place].gender);
        const HandicapRange low = female ? WomensLowHandicaps : LowHandicaps;
        const HandicapRange high = female ? WomensHighHandicaps : HighHandicaps;
        if (!ownGroups_->isChecked()) {
            lowTop_->setValue(low.high);
            highFrom_->setValue(high.low);
            highTo_->setValue(high.high);
        }
    });
    lowestQuarter_ = new QCheckBox(Tr("The lowest &quarter of the players as the low group"), box);
    lowestQuarter_->setObjectName(QStringLiteral("lowestQuarter"));
    form->addRow(QString(), lowestQuarter_);
    form->addRow(QString(), new QLabel(Tr("Without own groups, men's cards take 8 or less and 20 "
                                          "to 28, women's 14 or less and 26 to 40."),
                                       box));
}

void SeasonWindow::buildOutput(QWidget* box) {
    runButton_ = CommandButton(Tr("R&un"), QStringLiteral("run"), box);
    cancelButton_ = CommandButton(Tr("Ca&ncel"), QStringLiteral("cancel"), box);
    cancelButton_->setEnabled(false);
    progressBar_ = new QProgressBar(box);
    progressBar_->setObjectName(QStringLiteral("progress"));
    progressBar_->setAccessibleName(Tr("Progress"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    status_ = new QLabel(Tr("Add the season's files, then Run."), box);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    connect(runButton_, &QPushButton::clicked, this, [this] { run(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel(); });
    result_ = new QTextBrowser(box);
    result_->setObjectName(QStringLiteral("result"));
    result_->setAccessibleName(Tr("The analysis"));
    result_->setMinimumSize(760, 360);

    auto* print = CommandButton(Tr("&Print"), QStringLiteral("print"), box);
    auto* page = CommandButton(Tr("Save as pa&ge..."), QStringLiteral("saveAsPage"), box);
    auto* csv = CommandButton(Tr("Save as C&SV..."), QStringLiteral("saveAsCsv"), box);
    auto* table = CommandButton(Tr("Save as ta&ble..."), QStringLiteral("saveAsTable"), box);
    auto* workbook =
        CommandButton(Tr("Save as &workbook..."), QStringLiteral("saveAsWorkbook"), box);
    auto* copy = CommandButton(Tr("Cop&y"), QStringLiteral("copy"), box);
    auto* close = CommandButton(Tr("Close"), QStringLiteral("close"), box);
    decimalComma_ = new QCheckBox(Tr("&Decimal commas"), box);
    decimalComma_->setObjectName(QStringLiteral("decimalComma"));
    // The local buttons print and copy hide the methods of the same name, which are therefore
    // called through this->.
    WireCommands(this,
                 {
                     {print, [this] { this->print(); }},
                     {page, [this] { this->saveAsPage(); }},
                     {csv, [this] { this->saveAsCsv(); }},
                     {table, [this] { this->saveAsTable(); }},
                     {workbook, [this] { this->saveAsWorkbook(); }},
                     {copy, [this] { this->copy(); }},
                 },
                 print, close, [this](const QString& text) { tellUser(text); });

    // The tick box goes with the two saves it changes, in the Tab order as on the screen.
    setTabOrder(table, decimalComma_);
    setTabOrder(decimalComma_, workbook);

    auto* running = new QHBoxLayout;
    running->addWidget(runButton_);
    running->addWidget(cancelButton_);
    running->addWidget(progressBar_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(page);
    buttons->addWidget(csv);
    buttons->addWidget(table);
    buttons->addWidget(decimalComma_);
    buttons->addWidget(workbook);
    buttons->addWidget(copy);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(running);
    layout->addWidget(status_);
    layout->addWidget(result_, 1);
    layout->addLayout(buttons);
}

namespace {

const QString StateGroup = QStringLiteral("season/state");

// An unticked date is kept as empty text, which restoreState reads as no valid day; 1 May 2024 is
// kept as 2024-05-01, whatever the language.
QString DateSetting(const QCheckBox& given, const QDateEdit& date) {
    return given.isChecked() ? date.date().toString(Qt::ISODate) : QString();
}

} // namespace

// Writes the whole state afresh. The choice of course, tee and gender is left out, since its
// entries exist only once a run has filled them.
void SeasonWindow::keepState() const {
    QSettings settings;
    // The card is written only when there is one, so without this removal a card kept earlier
    // would come back.
    settings.remove(StateGroup);
    settings.beginGroup(StateGroup);
    QStringList files;
    QStringList unticked;
    for (int row = 0; row < files_->count(); ++row) {
        const QListWidgetItem* item = files_->item(row);
        files << item->data(PathRole).toString();
        // The ticks are kept as a second list of paths rather than by row, so that restoring still
        // finds the right files if the list already holds others.
        if (item->checkState() != Qt::Checked) {
            unticked << item->data(PathRole).toString();
        }
    }
    settings.setValue(QStringLiteral("files"), files);
    settings.setValue(QStringLiteral("unticked"), unticked);
    if (const auto card = cardInUse_->card()) {
        QStringList indexes;
        for (const int index : *card) {
            indexes << QString::number(index);
        }
        settings.setValue(QStringLiteral("card"), indexes.join(QLatin1Char(',')));
    }
    settings.setValue(QStringLiteral("from"), DateSetting(*fromGiven_, *from_));
    settings.setValue(Tr("to"), DateSetting(*toGiven_, *to_));
    settings.setValue(QStringLiteral("rules"), rules_->currentIndex());
    settings.setValue(QStringLiteral("ownGroups"), ownGroups_->isChecked());
    settings.setValue(QStringLiteral("groups"),
                      QVariantList{lowTop_->value(), highFrom_->value(), highTo_->value()});
    settings.setValue(QStringLiteral("lowestQuarter"), lowestQuarter_->isChecked());
    settings.setValue(QStringLiteral("teeRating"), teeRating_->isChecked());
    settings.setValue(QStringLiteral("tee"), QVariantList{slope_->value(), rating_->value()});
    settings.setValue(QStringLiteral("decimalComma"), decimalComma_->isChecked());
}

// Puts back what keepState wrote, through the same widgets the user works, so that their signals
// enable the dependent fields.
void SeasonWindow::restoreState() {
    QSettings settings;
    settings.beginGroup(StateGroup);
    // keepState writes this key even for an empty list, so its absence means that nothing was kept
    // and the defaults stand.
    if (!settings.contains(QStringLiteral("files"))) {
        return;
    }
    addFiles(settings.value(QStringLiteral("files")).toStringList());
    const QStringList unticked = settings.value(QStringLiteral("unticked")).toStringList();
    // Must follow addFiles, which adds each new file ticked.
    for (int row = 0; row < files_->count(); ++row) {
        QListWidgetItem* item = files_->item(row);
        if (unticked.contains(item->data(PathRole).toString())) {
            item->setCheckState(Qt::Unchecked);
        }
    }
    const QStringList indexes =
        settings.value(QStringLiteral("card")).toString().split(QLatin1Char(','));
    // A missing card splits into one empty piece, not none, so the count has to match the holes
    // exactly before any number is used.
    if (indexes.size() == HoleCount) {
        CardIndexes card{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            card[h] = indexes[static_cast<qsizetype>(h)].toInt();
        }
        cardInUse_->setCard(card);
    }
    const auto date = [&](const QString& key, QCheckBox& given, QDateEdit& edit) {
        const QDate day = QDate::fromString(settings.value(key).toString(), Qt::ISODate);
        // An empty or unreadable day unticks the box and leaves the date field at its present
        // value.
        given.setChecked(day.isValid());
        if (day.isValid()) {
            edit.setDate(day);
        }
    };
    date(QStringLiteral("from"), *fromGiven_, *from_);
    date(Tr("to"), *toGiven_, *to_);
    rules_->setCurrentIndex(settings.value(QStringLiteral("rules"), 0).toInt());
    ownGroups_->setChecked(settings.value(QStringLiteral("ownGroups")).toBool());
    const QVariantList groups = settings.value(QStringLiteral("groups")).toList();
    if (groups.size() == 3) {
        lowTop_->setValue(groups[0].toDouble());
        highFrom_->setValue(groups[1].toDouble());
        highTo_->setValue(groups[2].toDouble());
    }
    lowestQuarter_->setChecked(settings.value(QStringLiteral("lowestQuarter")).toBool());
    teeRating_->setChecked(settings.value(QStringLiteral("teeRating")).toBool());
    const QVariantList tee = settings.value(QStringLiteral("tee")).toList();
    if (tee.size() == 2) {
        slope_->setValue(tee[0].toDouble());
        rating_->setValue(tee[1].toDouble());
    }
    decimalComma_->setChecked(settings.value(QStringLiteral("decimalComma")).toBool());
    status_->setText(
        Tr("The season's files and choices of the last time; Run gives its report again."));
}

void SeasonWindow::setCardInUse(const std::optional<CardIndexes>& card) {
    if (cardInUse_->empty()) {
        cardInUse_->setCard(card);
    }
}

// Paths are made absolute first, so that the same file given relatively and absolutely is listed
// once. A path already listed keeps its tick, note and place. Nothing is opened here; a file that
// cannot be read comes to light in the run.
void SeasonWindow::addFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        bool listed = false;
        for (int row = 0; row < files_->count(); ++row) {
            listed = listed || files_->item(row)->data(PathRole).toString() == absolute;
        }
        if (listed) {
            continue;
        }
        auto* item = new QListWidgetItem(FileLine(absolute, {}), files_);
        item->setData(PathRole, absolute);
        item->setToolTip(absolute);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // Follows the last file newly listed, so that the next dialog opens there.
        folder_ = QFileInfo(absolute).absolutePath();
    }
    if (!paths.isEmpty()) {
        QSettings().setValue(FolderSetting, folder_);
    }
}

void SeasonWindow::chooseFiles() {
    const QStringList paths =
        chooseOpen_ ? chooseOpen_(this, folder_)
                    : QFileDialog::getOpenFileNames(
                          this, Tr("Add the season's files"), folder_,
                          Tr("Scorecard exports and course files (*.csv *.xlsx *.txt *.course "
                             "*.dat)") +
                              QStringLiteral(";;") + Tr("All files (*)"));
    addFiles(paths);
}

void SeasonWindow::removeSelected() {
    if (running()) {
        return; // the run's files are known by their place in the list
    }
    // selectedItems gives a list of its own, and deleting an item takes it out of the widget, so
    // the loop is not upset by the shrinking list.
    qDeleteAll(files_->selectedItems());
}

// Gives the first problem found, or empty text. The order matters: the overlap test runs only once
// the high group is known to run upwards, so that its message can name a proper range. Ends that
// touch overlap too, since both limits count: low up to 20 and high from 20 share 20.
QString SeasonWindow::choicesProblem() const {
    QString problem = cardInUse_->problem();
    if (problem.isEmpty() && fromGiven_->isChecked() && toGiven_->isChecked() &&
        from_->date() > to_->date()) {
        problem = Tr("The first day comes after the last.");
    }
    if (problem.isEmpty() && ownGroups_->isChecked() && highFrom_->value() > highTo_->value()) {
        problem = Tr("The high group's first handicap is above its last.");
    }
    if (problem.isEmpty() && ownGroups_->isChecked() && lowTop_->value() >= highFrom_->value()) {
        // With low up to 22 and high from 20 to 28, the shared range is 20 to 22; with low up to
        // 30 it ends at 28, where the high group does.
        problem = Tr("The groups overlap: a card of a handicap from %1 to %2 would count in both. "
                     "Let the low group end below %1.")
                      .arg(QLocale().toString(highFrom_->value()),
                           QLocale().toString(std::min(lowTop_->value(), highTo_->value())));
    }
    return problem;
}

// Reads the widgets into a plain value that the worker can use without touching them. An unticked
// option leaves its field as SeasonChoices starts it. The files keep the order of the list, which
// run relies on when it pairs them with rows.
season::SeasonChoices SeasonWindow::choices() const {
    season::SeasonChoices choices;
    for (int row = 0; row < files_->count(); ++row) {
        const QListWidgetItem* item = files_->item(row);
        if (item->checkState() == Qt::Checked) {
            choices.files.push_back(item->data(PathRole).toString().toStdString());
        }
    }
    choices.seed = WindowSeed;
    choices.reader = ReportReader::Window;
    // Entry 0, which stands for every group, becomes -1 and leaves course, tee and gender unset.
    const int group = group_->currentIndex() - 1;
    if (group >= 0 && static_cast<std::size_t>(group) < groups_.size()) {
        const GroupKey& key = groups_[static_cast<std::size_t>(group)];
        choices.course = key.course;
        choices.tee = key.tee;
        choices.gender = key.gender;
    }
    if (fromGiven_->isChecked()) {
        choices.from = DayOf(from_->date());
    }
    if (toGiven_->isChecked()) {
        choices.to = DayOf(to_->date());
    }
    choices.current = cardInUse_->card();
    if (teeRating_->isChecked()) {
        choices.slope = slope_->value();
        choices.rating = rating_->value();
    }
    choices.rules = RulesChosen(*rules_);
    if (ownGroups_->isChecked()) {
        choices.low = HandicapRange{LowHandicaps.low, lowTop_->value()}; // plus handicaps too
        choices.high = HandicapRange{highFrom_->value(), highTo_->value()};
    }
    choices.lowestQuarter = lowestQuarter_->isChecked();
    return choices;
}

// Starts a run after three checks: that none is going, that the choices agree with each other, and
// that at least one file is ticked. What the worker needs is gathered before it starts.
void SeasonWindow::run() {
    if (running()) {
        return;
    }
    if (const QString problem = choicesProblem(); !problem.isEmpty()) {
        tellUser(problem);
        return;
    }
    season::SeasonChoices asked = choices();
    if (asked.files.empty()) {
        tellUser(Tr("No file is counted: add the season's files, or tick them."));
        return;
    }
    // Built by the same test and in the same order as the files in choices, so rows[k] is the row
    // of the file at place k: with rows 0, 2 and 3 ticked, place 1 is row 2.
    std::vector<int> rows; // of the files asked for, in the list
    for (int row = 0; row < files_->count(); ++row) {
        if (files_->item(row)->checkState() == Qt::Checked) {
            rows.push_back(row);
        }
    }
    // A new object for each run, so that a cancelled run's mark and counts do not carry over.
    progress_ = std::make_shared<season::SeasonProgress>();
    if (qEnvironmentVariableIsSet(HoldVariable)) {
        progress_->control.HoldUntilCancelled();
    }
    // A bare pointer, kept valid by the shared copy that the worker's lambda holds.
    asked.progress = progress_.get();
    filesInRun_ = asked.files.size();
    setRunning(true);
    auto progress = progress_; // the run keeps it, whatever the window does meanwhile
    // Assigning to a std::thread that is still joinable ends the program, so the earlier worker
    // must have been joined by now, which finish does.
    worker_ = std::thread([this, asked = std::move(asked), progress, rows]() mutable {
        NameThisThread(RunThreadName); // its helpers take the name too
        std::shared_ptr<SeasonResult> result;
        try {
            std::istringstream none;
            result = std::make_shared<SeasonResult>(season::ReportSeason(asked, none));
        } catch (const std::bad_alloc&) {
            result.reset(); // told as running out of memory
        }
        // Queued, so that finish runs in the window's thread. Called straight from here, it would
        // touch widgets from the worker and join the very thread it runs on. The destructor joins
        // the worker first, so the window still exists when this posts.
        QMetaObject::invokeMethod(
            this, [this, result, rows] { finish(result, rows); }, Qt::QueuedConnection);
    });
}

// Only asks the run to stop; the buttons stay as they are until finish arrives. Without a run
// there is no progress object and nothing happens, which lets closeEvent call this at any time.
void SeasonWindow::cancel() {
    if (progress_) {
        progress_->control.Cancel();
        // Only a result shown before can stay.
        status_->setText(reports_.empty()
                             ? Tr("Cancelled: there is no result yet; Run starts again.")
                             : Tr("Cancelled: the last result stays."));
    }
}

// Leaves the status text alone when a run ends, so that the message of cancel stays readable and
// finish can set its own.
void SeasonWindow::setRunning(bool running) {
    runButton_->setEnabled(!running);
    cancelButton_->setEnabled(running);
    removeButton_->setEnabled(!running);
    if (running) {
        progressBar_->setValue(0);
        status_->setText(Tr("Reading..."));
        progressTimer_->start();
    } else {
        progressTimer_->stop();
    }
}

void SeasonWindow::showProgress() {
    // A tick after cancelling would write over the message that cancel has set.
    if (!progress_ || progress_->Cancelled()) {
        return;
    }
    const season::SeasonProgress& progress = *progress_;
    const std::size_t parts = progress.control.Parts();
    const std::size_t done = progress.control.Done();
    // No parts known yet counts as nothing done, and avoids a division by zero.
    const double within = parts == 0 ? 0 : static_cast<double>(done) / static_cast<double>(parts);
    // One bar over the whole run: reading the files its first half, each course, tee and
    // gender an equal share of the second, mostly its resampling; never going back.
    const auto stage = progress.stage.load();
    double whole = 0;
    if (stage == season::SeasonProgress::Stage::Reading) {
        // The second of 4 files, half read, gives 0.5 * 1.5 / 4 = 0.1875, shown as 18.
        whole = 0.5 * (static_cast<double>(progress.file) + within) /
                static_cast<double>(std::max<std::size_t>(filesInRun_, 1));
    } else {
        // Analysing leaves the bar at the start of the group's share; resampling begins a tenth
        // into it and fills the rest. The first of 2 groups, half resampled, gives 0.1 + 0.9 * 0.5
        // = 0.55, so the whole is 0.5 + 0.5 * 0.55 / 2 = 0.6375, shown as 63.
        const double group =
            static_cast<double>(progress.group) +
            (stage == season::SeasonProgress::Stage::Resampling ? 0.1 + 0.9 * within : 0);
        whole = 0.5 + 0.5 * group / static_cast<double>(std::max<std::size_t>(progress.groups, 1));
    }
    const int value = static_cast<int>(std::min(whole, 1.0) * 100);
    // The larger value wins, so that counts read at slightly different moments cannot pull the bar
    // back; setRunning puts it to 0 for the next run.
    progressBar_->setValue(std::max(value, progressBar_->value()));
    switch (progress.stage.load()) {
    case season::SeasonProgress::Stage::Reading:
        // file and group count from 0, the words from 1.
        status_->setText(Tr("Reading file %1...").arg(progress.file + 1));
        break;
    case season::SeasonProgress::Stage::Analysing:
        status_->setText(
            Tr("Analysing %1 of %2...").arg(progress.group + 1).arg(progress.groups.load()));
        break;
    case season::SeasonProgress::Stage::Resampling:
        status_->setText(
            Tr("Resampling %1 of %2...").arg(progress.group + 1).arg(progress.groups.load()));
        break;
    }
}

// Ends a run in the window's thread, whatever came of it: a null result is lack of memory, an
// error is a refusal, and anything else is a set of reports. Only the last replaces reports_, so
// after the others an earlier result can still be printed and saved.
void SeasonWindow::finish(const std::shared_ptr<SeasonResult>& result,
                          const std::vector<int>& rows) {
    // The worker posts its result as its last act, so this wait is short; it also leaves worker_
    // free for the next run.
    if (worker_.joinable()) {
        worker_.join();
    }
    // Read before the progress object is let go, and then tested first: a cancelled run's result
    // is dropped even when it came out complete, and the text of cancel stays.
    const bool cancelled = progress_ && progress_->Cancelled();
    progress_.reset();
    setRunning(false);
    if (cancelled) {
        return;
    }
    if (!result) {
        status_->setText(Tr("The analysis needs more memory than there is."));
        tellUser(Tr("The analysis needs more memory than the system lets Holecraft have: take "
                    "fewer files, or a shorter season."));
        return;
    }
    if (!*result) {
        markFiles(result->Error(), rows);
        return;
    }
    reports_ = std::move(*result).Value();
    progressBar_->setValue(progressBar_->maximum());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The rows still hold, as removal was barred during the run and additions went to the end.
        QListWidgetItem* item = files_->item(rows[k]);
        const QString path = item->data(PathRole).toString();
        item->setText(FileLine(path, ReadNote(reports_, path.toStdString())));
        item->setToolTip(path + QStringLiteral("\n") + ReadNote(reports_, path.toStdString()));
        // Takes away the red that markFiles gave a file refused earlier.
        item->setForeground(QPalette().color(QPalette::Text));
    }
    fillGroups();
    fillCardInUse();
    showResult();
}

// Marks each refused file in its row and gathers the complaints into the status text. Files that
// were not refused keep their earlier line.
void SeasonWindow::markFiles(const season::SeasonRefusal& refusal, const std::vector<int>& rows) {
    QStringList complaints;
    for (const auto& [place, error] : refusal.files) {
        // place counts within the files of the run, not within the list, hence the step through
        // rows.
        QListWidgetItem* item = files_->item(rows[place]);
        const QString complaint = QString::fromStdString(report::SourceComplaint(error));
        const QString refused = Tr("refused: %1").arg(complaint);
        item->setText(FileLine(item->data(PathRole).toString(), refused));
        item->setToolTip(item->data(PathRole).toString() + QLatin1Char('\n') + refused);
        item->setForeground(QColor(0xb0, 0x00, 0x20));
        complaints << complaint;
    }
    // A refusal that names no file carries a fault of the season as a whole, or none, which gives
    // empty text. In the other case the complaints are filled in last, so that a % sign in one of
    // them is not taken for a place to fill.
    const QString text =
        refusal.files.empty()
            ? QString::fromStdString(refusal.fault ? report::SeasonFaultWords(*refusal.fault)
                                                   : std::string())
            : Tr("%1 of the %2 files could not be read: untick them to leave them out, and run "
                 "again. %3")
                  .arg(refusal.files.size())
                  .arg(rows.size())
                  .arg(complaints.join(QLatin1Char(' ')));
    status_->setText(text);
}

void SeasonWindow::fillGroups() {
    const QString chosen = group_->currentText();
    if (group_->currentIndex() > 0) {
        return; // one group taken: the others are not known from this run
    }
    // groups_ and the entries after the first must stay in step, as the index of one finds the
    // other. The key is pushed before its entry is added, and a report without a named group gets
    // neither.
    groups_.clear();
    group_->clear();
    group_->addItem(Tr("Each course, tee and gender"));
    for (const CourseReport& report : reports_) {
        if (report.basis && !report.basis->group.Empty()) {
            groups_.push_back(report.basis->group);
            group_->addItem(GroupText(report.basis->group));
        }
    }
    group_->setCurrentIndex(std::max(0, group_->findText(chosen)));
}

// The file's card is forgotten first, so that one from an earlier run does not linger. Only the
// first report is asked for a new one.
void SeasonWindow::fillCardInUse() {
    fileCard_.reset();
    fileCardFrom_.clear();
    if (!reports_.empty() && reports_.front().basis && reports_.front().basis->cardInUse) {
        const CardInUseOrigin& origin = *reports_.front().basis->cardInUse;
        fileCard_ = origin.rowCard;
        fileCardFrom_ = Tr("the Stroke Index row on line %1 of %2")
                            .arg(origin.strokeIndexLine)
                            .arg(QFileInfo(QString::fromStdString(origin.file)).fileName());
    }
    // A Stroke Index row of an export is the card in use: show it, for the user to change.
    if (cardInUse_->empty() && fileCard_) {
        cardInUse_->setCard(fileCard_);
    }
    showCardFrom();
}

// Compares the boxes with the file's card and tells which one is judged. The cases run from both
// and different, through both and equal, boxes only and file only, to neither; the button shows in
// the first alone.
void SeasonWindow::showCardFrom() {
    const std::optional<CardIndexes> typed = cardInUse_->card();
    const auto cardText = [](const CardIndexes& card) {
        QStringList indexes;
        for (const int index : card) {
            indexes << QString::number(index);
        }
        return indexes.join(QLatin1Char(' '));
    };
    const bool differs = typed && fileCard_ && *typed != *fileCard_;
    takeFileCard_->setVisible(differs);
    if (differs) {
        // arg with two texts fills both places at once, so a file name that holds "%2" stays as it
        // is.
        cardFrom_->setText(
            Tr("The card in the boxes is the one judged, not %1, which gives another: %2.")
                .arg(fileCardFrom_, cardText(*fileCard_)));
    } else if (typed && fileCard_) {
        cardFrom_->setText(Tr("The card judged is %1, as the boxes show it.").arg(fileCardFrom_));
    } else if (typed) {
        cardFrom_->setText(Tr("The card judged is the one in the boxes."));
    } else if (fileCard_) {
        cardFrom_->setText(Tr("The card judged is %1.").arg(fileCardFrom_));
    } else {
        cardFrom_->setText(Tr(
            "No card is judged: type the card in use, or add an export with a Stroke Index row."));
    }
}

// The verdict on the card in use stands first, above the page: for each course, tee and
// gender, its one answer.
void SeasonWindow::showResult() {
    ShowPage(*result_, page());
    std::size_t rounds = 0;
    QStringList verdicts;
    for (const CourseReport& report : reports_) {
        rounds += static_cast<std::size_t>(report.analysis.rounds);
        const std::vector<std::string> lines = report::CardInUseLines(report);
        // A report without lines on the card adds its rounds to the count but no verdict.
        if (lines.empty()) {
            continue;
        }
        const QString group = report.basis && !report.basis->group.Empty()
                                  ? GroupText(report.basis->group) + QStringLiteral(": ")
                                  : QString();
        verdicts << group + QString::fromStdString(lines.front());
    }
    QString text = QString::fromStdString(
        WordedCount("The analysis of %1 round.", "The analysis of %1 rounds.", rounds));
    if (!verdicts.isEmpty()) {
        text += QLatin1Char(' ') + verdicts.join(QLatin1Char(' '));
    }
    status_->setText(text);
}

// Made anew from reports_ at each call; showing, printing and saving as a page take it from here,
// so they agree.
QByteArray SeasonWindow::page() const {
    std::ostringstream out;
    WritePooledAnalyses(OutputFormat::Html, out, reports_);
    return QByteArray::fromStdString(out.str());
}

// The comma choice is read at the moment of saving, so it can be changed after a run without
// running again.
QByteArray SeasonWindow::csv(bool tidy) const {
    std::ostringstream out;
    WritePooledAnalyses(tidy ? OutputFormat::Tidy : OutputFormat::Csv, out, reports_,
                        {.decimalComma = decimalComma_->isChecked()});
    return QByteArray::fromStdString(out.str());
}

void SeasonWindow::print() {
    if (!hasResult()) {
        tellUser(Tr("There is nothing to print before a run."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Tr("Holecraft season"));
    // The paper is set before the dialog opens, as its starting choice; what the user picks there
    // is then in the same printer that printOn gets.
    printer.setPageSize(PaperOf(QLocale()));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printSeasonDialog"));
    dialog.setWindowTitle(Tr("Print the analysis"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    printOn(printer);
}

// Letter is for the United States system only; the British imperial one, like the metric, gets A4.
QPageSize PaperOf(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

void SeasonWindow::printOn(QPrinter& printer) {
    // On the paper the print dialog chose: a size picked there is the one printed on. The
    // margins are a browser's for the page, wide enough for any printer's edge.
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    PrintPage(page(), printer);
}

void SeasonWindow::saveAsPage() {
    save(page(), SavedAs::Page);
}

void SeasonWindow::saveAsCsv() {
    save(csv(false), SavedAs::Csv);
}

void SeasonWindow::saveAsTable() {
    save(csv(true), SavedAs::Table);
}

// The workbook holecraft-rate --pool --format xlsx writes: a summary, then a sheet of
// figures and charts for each course, tee and gender.
void SeasonWindow::saveAsWorkbook() {
    // Checked before the workbook is built, and once more in save, where it passes.
    if (!resultToSave()) {
        return;
    }
    const auto bytes = report::WorkbookBytes(report::PooledParts(reports_));
    if (!bytes) {
        tellUser(WorkbookProblemText(bytes.Error()));
        return;
    }
    save(QByteArray::fromStdString(bytes.Value()), SavedAs::Workbook);
}

void SeasonWindow::copy() {
    ReportCommands::copy(result_->toPlainText());
}

bool SeasonWindow::resultToSave() {
    if (!hasResult()) {
        tellUser(Tr("There is nothing to save before a run."));
        return false;
    }
    return true;
}

// The way to a file for each shape. The dialog offers the name "season" in the folder of the files
// added last, to which the shape adds its ending, as in "season.html".
void SeasonWindow::save(const QByteArray& bytes, SavedAs shape) {
    if (resultToSave()) {
        commands_.save(bytes, QDir(folder_).filePath(QStringLiteral("season")), shape);
    }
}

void SeasonWindow::keyPressEvent(QKeyEvent* event) {
    // Escape stops a run first, as Cancel does, and closes the window only once none runs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // cancel leaves the window open, so it takes another Escape, once the run has ended, to
        // close it.
        if (running()) {
            cancel();
        } else {
            close();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

// Lets in whatever carries URLs; dropEvent sorts out those that are not local files.
void SeasonWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

// Web links and the like are passed over silently; with no local file the list is empty, and
// addFiles changes nothing.
void SeasonWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    addFiles(paths);
    event->acceptProposedAction();
}

// A run still going is cancelled with the window, so that no thread outlives it.
void SeasonWindow::closeEvent(QCloseEvent* event) {
    cancel();
    QWidget::closeEvent(event);
}

void SeasonWindow::tellUser(const QString& text) {
    commands_.tellUser(text);
}

} // namespace holecraft
