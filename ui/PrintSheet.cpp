#include "ui/PrintSheet.h"
#include "ui/WindowWords.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextOption>
#include <QWidget>

#include <algorithm>

namespace holecraft {

namespace {

// Rendered at several times screen resolution, so that text stays sharp on paper.
constexpr qreal PrintScale = 4.0;

QImage SheetImage(QWidget& sheetWindow) {
    QImage image(sheetWindow.size() * PrintScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(PrintScale);
    image.fill(Qt::white);
    sheetWindow.render(&image);
    return image;
}

} // namespace

std::optional<QString> PrintSheetOn(QPrinter& printer, QWidget& sheetWindow) {
    const QImage image = SheetImage(sheetWindow);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return Tr("The sheet could not be printed: the printer \"%1\" did not accept the job.")
            .arg(printer.printerName());
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF size = QSizeF(image.size()).scaled(page.size(), Qt::KeepAspectRatio);
    const QRectF target(
        QPointF((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    if (!painter.end()) {
        return Tr("The sheet could not be printed: the job for \"%1\" failed.")
            .arg(printer.printerName());
    }
    return std::nullopt;
}

std::optional<QString> PrintSheet(QWidget& sheetWindow, const QString& title) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        return Tr("The sheet could not be printed because no default printer is set up. Set up a "
                  "printer in the system settings and try again.");
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(title);
    return PrintSheetOn(printer, sheetWindow);
}

// The report is laid out in columns of a fixed font: it prints line for line as on screen,
// in a font small enough for its widest line to fit the page, never wrapped into ragged lines.
std::optional<QString> PrintTextOn(QPrinter& printer, const QString& text, const QFont& font) {
    QFont printFont = font;
    const QFontMetricsF metrics(printFont, &printer);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // QTextDocument::print keeps a margin of 2 cm on each side of the printable area; a little
    // more is spared for the rounding of glyph widths.
    const qreal margin = 2 / 2.54 * printer.resolution();
    const qreal room =
        (printer.pageLayout().paintRectPixels(printer.resolution()).width() - 2 * margin) * 0.98;
    if (widest > room && printFont.pointSizeF() > 0) {
        printFont.setPointSizeF(printFont.pointSizeF() * room / widest);
    }
    QTextDocument document;
    document.setDefaultFont(printFont);
    QTextOption lines;
    lines.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(lines);
    document.setPlainText(text);
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        return Tr("The report could not be printed: the job for \"%1\" failed.")
            .arg(printer.printerName());
    }
    return std::nullopt;
}

std::optional<QString> PrintText(QWidget* parent, const QString& text, const QFont& font,
                                 const QString& title) {
    QPrinter printer(QPrinter::HighResolution); // the default printer, where there is one
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printReportDialog"));
    dialog.setWindowTitle(Tr("Print the report"));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return PrintTextOn(printer, text, font);
}

} // namespace holecraft
