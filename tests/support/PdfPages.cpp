/*
 * Runs poppler's command line tools and reads their standard output, with ten seconds for each.
 */
#include "tests/support/PdfPages.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace holecraft::testing {

int PdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Also false when pdfinfo could not be started, so a machine without it gives -1 too.
    if (!info.waitForFinished(10000)) {
        info.kill();
        info.waitForFinished(1000);
        return -1;
    }
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:")) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

QString PdfText(const QString& pdf, int page) {
    QStringList arguments{QStringLiteral("-layout")};
    // Page 3 becomes "-f 3 -l 3"; the default 0 sets no range and gives the whole file.
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    QProcess text;
    // The closing "-" sends the text to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    if (!text.waitForFinished(10000)) {
        text.kill();
        text.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace holecraft::testing
