#pragma once

#include <QByteArray>

class QTextBrowser;

namespace holecraft {

/// Shows a page of the report (HTML with its charts inline as SVG) in a text browser: each
/// chart is drawn by Qt SVG into a picture the browser holds, where it stands in the page,
/// since a text browser draws no SVG of its own. Returns how many charts it drew.
int ShowPage(QTextBrowser& browser, const QByteArray& page);

} // namespace holecraft
