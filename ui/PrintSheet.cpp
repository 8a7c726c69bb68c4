#include "ui/PrintSheet.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QWidget>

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
        return QStringLiteral("The sheet could not be printed: the printer \"%1\" did not accept "
                              "the job.")
            .arg(printer.printerName());
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF size = QSizeF(image.size()).scaled(page.size(), Qt::KeepAspectRatio);
    const QRectF target(
        QPointF((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    if (!painter.end()) {
        return QStringLiteral("The sheet could not be printed: the job for \"%1\" failed.")
            .arg(printer.printerName());
    }
    return std::nullopt;
}

namespace {

const QString NoPrinter = QStringLiteral("could not be printed because no default printer is set "
                                         "up. Set up a printer in the system settings and try "
                                         "again.");

} // namespace

std::optional<QString> PrintSheet(QWidget& sheetWindow, const QString& title) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        return QStringLiteral("The sheet ") + NoPrinter;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(title);
    return PrintSheetOn(printer, sheetWindow);
}

std::optional<QString> PrintTextOn(QPrinter& printer, const QString& text, const QFont& font) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setPlainText(text);
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        return QStringLiteral("The report could not be printed: the job for \"%1\" failed.")
            .arg(printer.printerName());
    }
    return std::nullopt;
}

std::optional<QString> PrintText(const QString& text, const QFont& font, const QString& title) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        return QStringLiteral("The report ") + NoPrinter;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(title);
    return PrintTextOn(printer, text, font);
}

} // namespace holecraft
