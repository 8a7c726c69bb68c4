#include "ui/ChartPictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QString>
#include <QSvgRenderer>

#include <map>
#include <utility>

namespace holecraft {

namespace {

// The chart with each pattern fill taken out for the pattern's ground colour, and the bars
// that had one, to be hatched over as the page hatches them; its lines in their colours.
QByteArray WithoutPatterns(const QByteArray& svg, std::vector<HatchedBar>& hatched) {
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
    // The colours the page's style sheet gives the grid and the axes, which the renderer,
    // knowing no style sheet, would draw black.
    text.replace(QStringLiteral("<line class=\"grid\""),
                 QStringLiteral("<line class=\"grid\" stroke=\"#ddd\""));
    text.replace(QStringLiteral("<line class=\"axis\""),
                 QStringLiteral("<line class=\"axis\" stroke=\"#000\""));
    return text.toUtf8();
}

QString Unescaped(QString text) {
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The attributes of an element by name.
std::map<QString, QString> AttributesOf(const QString& attributes) {
    static const QRegularExpression attribute(QStringLiteral("([-\\w]+)=\"([^\"]*)\""));
    std::map<QString, QString> named;
    for (auto match = attribute.globalMatch(attributes); match.hasNext();) {
        const auto found = match.next();
        named[found.captured(1)] = found.captured(2);
    }
    return named;
}

// One label of a chart, from the attributes the page's charts give it; its size is the one
// the page's style sheet gives its class.
ChartLabel LabelOf(const QString& attributes, const QString& text) {
    static const QRegularExpression moved(
        QStringLiteral("translate\\(([-0-9.]+)[ ,]+([-0-9.]+)\\)(?:\\s*rotate\\(([-0-9.]+)\\))?"));
    const std::map<QString, QString> named = AttributesOf(attributes);
    const auto attribute = [&named](const char* name) {
        const auto at = named.find(QString::fromLatin1(name));
        return at == named.end() ? QString() : at->second;
    };
    ChartLabel label;
    label.text = Unescaped(text);
    label.at = QPointF(attribute("x").toDouble(), attribute("y").toDouble());
    const auto transform = moved.match(attribute("transform"));
    if (transform.hasMatch()) {
        label.at += QPointF(transform.captured(1).toDouble(), transform.captured(2).toDouble());
        label.turn = transform.captured(3).toDouble();
    }
    const QString anchor = attribute("text-anchor");
    label.align = anchor == QLatin1String("middle") ? 0.5 : anchor == QLatin1String("end") ? 1 : 0;
    label.pixels = attribute("class") == QLatin1String("label") ? 10 : 11;
    return label;
}

// The chart without its labels, which are kept apart.
QByteArray WithoutLabels(const QByteArray& svg, std::vector<ChartLabel>& labels) {
    static const QRegularExpression element(QStringLiteral("<text([^>]*)>([^<]*)</text>"));
    QString text = QString::fromUtf8(svg);
    for (auto match = element.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        labels.push_back(LabelOf(found.captured(1), found.captured(2)));
    }
    text.remove(element);
    return text.toUtf8();
}

// What the page sets side by side (two tables with their words, say), as the two cells of a
// table without rules, since a text document knows no side-by-side boxes of its own.
QByteArray SideBySide(QByteArray html) {
    const QByteArray side = "<div class=\"side\">\n<div>";
    const QByteArray between = "</div>\n<div>";
    const QByteArray end = "</div>\n</div>";
    for (qsizetype at = html.indexOf(side); at >= 0; at = html.indexOf(side, at)) {
        const qsizetype second = html.indexOf(between, at);
        const qsizetype last = second < 0 ? -1 : html.indexOf(end, second);
        if (last < 0) {
            break;
        }
        html.replace(last, end.size(), "</td></tr></table>");
        html.replace(second, between.size(), "</td><td valign=\"top\">");
        html.replace(at, side.size(),
                     "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\">"
                     "<tr><td valign=\"top\">");
    }
    return html;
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
    html.replace("<figcaption>", "<p class=\"caption\">").replace("</figcaption>", "</p>");
    // The tables' rules, which the style sheet drew.
    html.replace("<table", "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"");
    return SideBySide(std::move(html));
}

} // namespace

QString ChartImageName(std::size_t index) {
    return QStringLiteral("chart-%1.png").arg(index + 1);
}

ChartedPage WithChartsApart(const QByteArray& page) {
    ChartedPage charted;
    charted.html.reserve(page.size());
    qsizetype from = 0;
    const QByteArray open = "<svg";
    const QByteArray close = "</svg>";
    for (;;) {
        const qsizetype start = page.indexOf(open, from);
        const qsizetype end = start < 0 ? -1 : page.indexOf(close, start);
        if (end < 0) {
            charted.html.append(page.mid(from));
            break;
        }
        charted.html.append(page.mid(from, start - from));
        PageChart chart;
        chart.svg = WithoutLabels(
            WithoutPatterns(page.mid(start, end + close.size() - start), chart.hatched),
            chart.labels);
        const QSvgRenderer renderer(chart.svg);
        if (renderer.isValid()) {
            chart.size = renderer.defaultSize();
            charted.html.append(QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                                    .arg(ChartImageName(charted.charts.size()))
                                    .arg(chart.size.width())
                                    .arg(chart.size.height())
                                    .toUtf8());
            charted.charts.push_back(std::move(chart));
        }
        from = end + close.size();
    }
    charted.html = ForTextDocument(std::move(charted.html));
    return charted;
}

void DrawChart(QPainter& painter, const PageChart& chart, const QRectF& area) {
    if (chart.size.isEmpty()) {
        return;
    }
    QSvgRenderer renderer(chart.svg);
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(area.width() / chart.size.width(), area.height() / chart.size.height());
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(chart.size)));
    // Lines across each bar at 45 degrees, 6 apart and 2 wide, as the page's pattern has them.
    for (const HatchedBar& bar : chart.hatched) {
        painter.save();
        painter.setClipRect(bar.rect, Qt::IntersectClip);
        painter.setPen(QPen(bar.stroke, 2));
        const QRectF& r = bar.rect;
        for (double x = r.left() - r.height(); x < r.right(); x += 6) {
            painter.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
        }
        painter.restore();
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    for (const ChartLabel& label : chart.labels) {
        font.setPixelSize(label.pixels);
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.translate(label.at);
        painter.rotate(label.turn);
        const double width = QFontMetricsF(font).horizontalAdvance(label.text);
        painter.drawText(QPointF(-width * label.align, 0), label.text);
        painter.restore();
    }
    painter.restore();
}

} // namespace holecraft
