// PRINT through a real print system: a private CUPS server of the test's own, in a temporary
// folder, with a cups-pdf queue as its default printer. The machine's own printers are not
// touched.
#include "sheet/SheetTexts.h"
#include "tests/support/PdfPages.h"
#include "ui/SheetWindow.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace holecraft;

namespace {

constexpr char Cupsd[] = "/usr/sbin/cupsd";
constexpr char CupsPdfModel[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr char Queue[] = "HolecraftPDF";

bool WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

bool Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// cups-pdf writes a job of root's into ~/PDF, naming the file after the job's title (which
// the sheet takes from the course name) and the job's number. The server is new on every
// run, so its numbers start at 1 again: only the title tells this run's file from those of
// earlier or parallel runs.
QString PdfFolder() {
    return QDir::homePath() + "/PDF";
}

QStringList PdfsNamed(const QString& mark) {
    return QDir(PdfFolder()).entryList({"*" + mark + "*.pdf"}, QDir::Files);
}

// Waits for a condition, at most the given time, checking between events.
template <typename Condition> bool WaitFor(Condition done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) {
            return false;
        }
        QTest::qWait(100);
    }
    return true;
}

} // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printGoesToTheDefaultPrinterAsOnePage();
    void cleanupTestCase();

private:
    bool startServer();
    QString serverLog() const;

    // Marks this run's job, whatever earlier runs left in the PDF folder.
    const QString mark_ = QStringLiteral("holecrafttest%1x%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QDateTime::currentMSecsSinceEpoch());

    QTemporaryDir folder_{QDir::tempPath() + "/holecraft-cups-XXXXXX"};
    QProcess server_;
    QString socket_;
};

void CupsPrintTest::initTestCase() {
    const bool required = qgetenv("CI") == "true";
    const char* missing = nullptr;
    if (geteuid() != 0) {
        // cupsd runs the PDF printer's backend (cups-pdf) only as root, and cups-pdf writes a
        // job of root's into root's ~/PDF, from where the test removes its own printout.
        missing = "the private print server needs root: its PDF printer, cups-pdf, runs only "
                  "as root";
    } else if (!QFileInfo::exists(Cupsd) || !QFileInfo::exists(CupsPdfModel)) {
        missing = "cups and printer-driver-cups-pdf are not installed";
    }
    if (missing != nullptr) {
        if (required) {
            QFAIL(missing);
        }
        QSKIP(missing);
    }
    QVERIFY(folder_.isValid());
    QVERIFY(startServer());
    QVERIFY(
        Run("lpadmin", {"-h", socket_, "-p", Queue, "-v", "cups-pdf:/", "-P", CupsPdfModel, "-E"}));
    QVERIFY(Run("lpadmin", {"-h", socket_, "-d", Queue}));
    // Read by the print support when the program first asks for a printer.
    qputenv("CUPS_SERVER", socket_.toLocal8Bit());
}

bool CupsPrintTest::startServer() {
    const QString root = folder_.path();
    QDir(root).mkpath("etc/ppd");
    for (const char* shared : {"spool/tmp", "cache", "state", "log"}) {
        QDir(root).mkpath(shared);
        // The server drops to the user lp for its work.
        QFile::setPermissions(root + "/" + shared, QFileDevice::Permissions(0x7777));
    }
    QFile::setPermissions(root + "/spool", QFileDevice::Permissions(0x7777));
    QFile::setPermissions(root, QFileDevice::Permissions(0x7755));
    socket_ = root + "/cups.sock";
    const QString config = QStringLiteral("Listen %1\n"
                                          "LogLevel warn\n"
                                          "Browsing Off\n"
                                          "WebInterface No\n"
                                          "DefaultAuthType None\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n"
                                          "</Location>\n"
                                          "<Policy default>\n  <Limit All>\n"
                                          "    Order deny,allow\n  </Limit>\n</Policy>\n")
                               .arg(socket_);
    const QString files = QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\n"
                                         "TempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                         "StateDir %1/state\nAccessLog %1/log/access_log\n"
                                         "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                         "User lp\nGroup lp\nSystemGroup root\n")
                              .arg(root);
    if (!WriteFile(root + "/cupsd.conf", config) || !WriteFile(root + "/cups-files.conf", files)) {
        return false;
    }
    server_.setProcessChannelMode(QProcess::ForwardedChannels);
    server_.start(Cupsd, {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
    if (!server_.waitForStarted(10000)) {
        return false;
    }
    for (int tries = 0; tries < 100 && !QFileInfo::exists(socket_); ++tries) {
        QTest::qWait(100);
    }
    return QFileInfo::exists(socket_);
}

void CupsPrintTest::printGoesToTheDefaultPrinterAsOnePage() {
    SheetWindow window;
    window.show();
    QStringList messages;
    window.setMessageHandler([&messages](const QString& text) { messages << text; });
    window.sheet().Set(Group::Par, 0, "4");
    window.sheet().Set(Group::CName, 0, CourseLine(mark_.toStdString()));
    window.calc();

    QTest::mouseClick(window.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));

    // Well within the test's time limit, so that a job that never arrives is reported.
    const bool arrived = WaitFor([&] { return PdfsNamed(mark_).size() == 1; }, 40000);
    QVERIFY2(arrived, qPrintable("no PDF named after the job came in " + PdfFolder() +
                                 "; the print server says:\n" + serverLog()));
    const QString pdf = PdfFolder() + "/" + PdfsNamed(mark_).constFirst();
    QVERIFY2(WaitFor([&] { return testing::PdfPageCount(pdf) == 1; }, 15000), // once finished
             qPrintable(pdf + " does not hold one page"));
}

QString CupsPrintTest::serverLog() const {
    QFile log(folder_.path() + "/log/error_log");
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000))
                                         : QStringLiteral("(no log)");
}

void CupsPrintTest::cleanupTestCase() {
    for (const QString& name : PdfsNamed(mark_)) {
        QFile::remove(PdfFolder() + "/" + name);
    }
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

QTEST_MAIN(CupsPrintTest)
#include "CupsPrintTest.moc"
