#include "ui/PageView.h"

#include "ui/ChartPictures.h"

#include <QImage>
#include <QPainter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

namespace holecraft {

namespace {

const QString PageName = QStringLiteral("page");

// A chart drawn at twice its size, so that it stays sharp on a screen of high density.
QImage Drawn(const PageChart& chart) {
    QImage image(chart.size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawChart(painter, chart, QRectF(QPointF(0, 0), QSizeF(chart.size)));
    return image;
}

} // namespace

int ShowPage(QTextBrowser& browser, const QByteArray& page) {
    auto* document = new QTextDocument(&browser);
    document->setObjectName(PageName);
    const ChartedPage charted = WithChartsApart(page);
    for (std::size_t k = 0; k < charted.charts.size(); ++k) {
        document->addResource(QTextDocument::ImageResource, QUrl(ChartImageName(k)),
                              Drawn(charted.charts[k]));
    }
    document->setHtml(QString::fromUtf8(charted.html));
    // The browser deletes its own first document as it takes another; a page shown before is
    // this function's, and goes with the new one.
    QTextDocument* shownBefore = browser.document();
    const bool ours = shownBefore != nullptr && shownBefore->objectName() == PageName;
    browser.setDocument(document);
    if (ours) {
        shownBefore->deleteLater();
    }
    return static_cast<int>(charted.charts.size());
}

} // namespace holecraft
