#pragma once

#include <QByteArray>

class QPagedPaintDevice;

namespace holecraft {

/// Prints a page of the report (HTML with its charts inline as SVG) as the page shows it, on
/// the paper the printer holds: laid out as wide as its widest chart and table need with no
/// word broken, then scaled to the paper; each chart drawn in lines and text, and a table
/// that fits on a page never split between two.
void PrintPage(const QByteArray& page, QPagedPaintDevice& printer);

} // namespace holecraft
