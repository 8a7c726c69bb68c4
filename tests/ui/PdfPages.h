#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Pages of a PDF file, by poppler's pdfinfo; -1 when it cannot be read.
inline int PdfPageCount(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    if (!info.waitForFinished(30000)) {
        return -1;
    }
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:")) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}
