#include "ui/PageView.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <map>
#include <utility>
#include <vector>

namespace holecraft {

namespace {

const QString PageName = QStringLiteral("page");

// A bar filled with a pattern, which the SVG renderer draws plain: where, and in what colour
// its hatching goes.
struct Hatched {
    QRectF rect;
    QColor stroke;
};

// The chart with each pattern fill taken out for the pattern's ground colour, and the bars
// that had one, to be hatched over as the page hatches them.
QByteArray WithoutPatterns(const QByteArray& svg, std::vector<Hatched>& hatched) {
    static const QRegularExpression pattern(
        QStringLiteral("<pattern id=\"([^\"]+)\"[^>]*><rect[^>]*fill=\"(#[0-9a-fA-F]+)\"[^>]*/>"
                       "<line[^>]*stroke=\"(#[0-9a-fA-F]+)\""));
    static const QRegularExpression bar(QStringLiteral(
        "<rect[^>]* x=\"([0-9.]+)\" y=\"([0-9.]+)\" width=\"([0-9.]+)\" height=\"([0-9.]+)\" "
        "fill=\"url\\(#([^)]+)\\)\""));
    QString text = QString::fromUtf8(svg);
    std::map<QString, std::pair<QString, QString>> grounds; // id: ground and stroke colours
    for (auto match = pattern.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        grounds[found.captured(1)] = {found.captured(2), found.captured(3)};
    }
    for (auto match = bar.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        const auto at = grounds.find(found.captured(5));
        if (at != grounds.end()) {
            hatched.push_back({QRectF(found.captured(1).toDouble(), found.captured(2).toDouble(),
                                      found.captured(3).toDouble(), found.captured(4).toDouble()),
                               QColor(at->second.second)});
        }
    }
    for (const auto& [id, colours] : grounds) {
        text.replace(QStringLiteral("url(#%1)").arg(id), colours.first);
    }
    return text.toUtf8();
}

// A chart drawn at twice its size, so that it stays sharp on a screen of high density and
// when printed.
QImage Drawn(QSvgRenderer& renderer, const QSize& size, const std::vector<Hatched>& hatched) {
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Lines across each bar at 45 degrees, 6 apart and 2 wide, as the page's pattern has them.
    for (const Hatched& bar : hatched) {
        painter.save();
        painter.setClipRect(bar.rect);
        painter.setPen(QPen(bar.stroke, 2));
        const QRectF& r = bar.rect;
        for (double x = r.left() - r.height(); x < r.right(); x += 6) {
            painter.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
        }
        painter.restore();
    }
    return image;
}

// The page as a text document lays it out well: without the style sheet, whose sizes and
// print rules it reads in its own way (a figure's margins as wide gaps, say), and with each
// chart and its caption a paragraph of their own.
QByteArray ForTextDocument(QByteArray html) {
    const qsizetype style = html.indexOf("<style>");
    const qsizetype styleEnd = style < 0 ? -1 : html.indexOf("</style>", style);
    if (styleEnd >= 0) {
        html.remove(style, styleEnd + 8 - style);
    }
    html.replace("<figure>", "<div>").replace("</figure>", "</div>");
    html.replace("<figcaption", "<p").replace("</figcaption>", "</p>");
    // The tables' rules, which the style sheet drew.
    html.replace("<table", "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"");
    return html;
}

// Printed, each analysis (a course, tee and gender's) begins a page, as the page's own print
// style has it in a browser; a text document reads the break from the heading's style.
QByteArray EachAnalysisOnANewPage(QByteArray html) {
    const QByteArray heading = "<h2";
    const QByteArray broken = "<h2 style=\"page-break-before: always\"";
    qsizetype at = html.indexOf(heading);
    for (at = at < 0 ? -1 : html.indexOf(heading, at + heading.size()); at >= 0;
         at = html.indexOf(heading, at + broken.size())) {
        html.replace(at, heading.size(), broken);
    }
    return html;
}

} // namespace

int ShowPage(QTextBrowser& browser, const QByteArray& page) {
    auto* document = new QTextDocument(&browser);
    document->setObjectName(PageName);
    QByteArray html;
    html.reserve(page.size());
    int charts = 0;
    qsizetype from = 0;
    const QByteArray open = "<svg";
    const QByteArray close = "</svg>";
    for (;;) {
        const qsizetype start = page.indexOf(open, from);
        const qsizetype end = start < 0 ? -1 : page.indexOf(close, start);
        if (end < 0) {
            html.append(page.mid(from));
            break;
        }
        html.append(page.mid(from, start - from));
        std::vector<Hatched> hatched;
        const QByteArray svg =
            WithoutPatterns(page.mid(start, end + close.size() - start), hatched);
        QSvgRenderer renderer(svg);
        if (renderer.isValid()) {
            const QSize size = renderer.defaultSize();
            const QString name = QStringLiteral("chart-%1.png").arg(++charts);
            document->addResource(QTextDocument::ImageResource, QUrl(name),
                                  Drawn(renderer, size, hatched));
            html.append(QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .toUtf8());
        }
        from = end + close.size();
    }
    document->setHtml(QString::fromUtf8(EachAnalysisOnANewPage(ForTextDocument(html))));
    // The browser deletes its own first document as it takes another; a page shown before is
    // this function's, and goes with the new one.
    QTextDocument* shownBefore = browser.document();
    const bool ours = shownBefore != nullptr && shownBefore->objectName() == PageName;
    browser.setDocument(document);
    if (ours) {
        shownBefore->deleteLater();
    }
    return charts;
}

} // namespace holecraft
