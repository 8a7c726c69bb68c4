#include "tests/support/PdfPages.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace holecraft::testing {

int PdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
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

QString PdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(10000)) {
        text.kill();
        text.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace holecraft::testing
