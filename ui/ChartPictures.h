#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace holecraft {

/// A bar filled with a pattern, which the SVG renderer draws plain: where, and in what colour
/// its hatching goes.
struct HatchedBar {
    QRectF rect;
    QColor stroke;
};

/// A label of a chart, drawn apart from the SVG renderer, which draws text as outlines: a
/// printed chart's labels then stay text that a reader of its PDF can find and copy.
struct ChartLabel {
    QString text;
    QPointF at;       // the start of its baseline, before it turns
    double turn = 0;  // degrees clockwise about `at`
    double align = 0; // how much of its width stands before `at`: 0, 0.5 or 1
    int pixels = 11;  // its size
};

/// One chart of a page, ready to draw: its SVG without labels and with each pattern fill taken
/// out for the pattern's ground colour, the bars that had one, its labels, and its own size.
struct PageChart {
    QByteArray svg;
    std::vector<HatchedBar> hatched;
    std::vector<ChartLabel> labels;
    QSize size;
};

/// A page of the report as a text document lays it out: the HTML without its style sheet,
/// with each chart an image named `chart-N.png` (N from 1) at the chart's size, in a paragraph
/// of its own, and the charts those images stand for.
struct ChartedPage {
    QByteArray html;
    std::vector<PageChart> charts;
};

/// Splits a page of the report into the HTML a text document shows and its charts.
ChartedPage WithChartsApart(const QByteArray& page);

/// The name of the image that stands for chart `index` (from 0) in a ChartedPage's HTML.
QString ChartImageName(std::size_t index);

/// Draws a chart into `area` as the page draws it, hatched bars included, as lines and text
/// wherever the painter paints (a printer keeps them sharp).
void DrawChart(QPainter& painter, const PageChart& chart, const QRectF& area);

} // namespace holecraft
