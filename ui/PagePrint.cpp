#include "ui/PagePrint.h"

#include "ui/ChartPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QObject>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace holecraft {

namespace {

constexpr int ChartObjectType = QTextFormat::UserObject + 1;
constexpr int ChartIndex = QTextFormat::UserProperty + 1;

// Draws the page's charts where they stand in the document, as lines and text, so that the
// printer keeps them sharp and a reader of the paper (or of its PDF) finds every label.
class ChartObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    ChartObject(std::vector<PageChart> charts, QObject* parent)
        : QObject(parent), charts_(std::move(charts)) {}

    // On paper a chart stands no taller than a quarter of the page's width, as a browser
    // prints the page, so that the charts leave room for the figures beside them.
    QSizeF intrinsicSize(QTextDocument* document, int /*position*/,
                         const QTextFormat& format) override {
        const QSizeF size(chart(format).size);
        const double tallest = document->pageSize().width() / 4;
        return size.height() > tallest ? size * (tallest / size.height()) : size;
    }

    void drawObject(QPainter* painter, const QRectF& area, QTextDocument* /*document*/,
                    int /*position*/, const QTextFormat& format) override {
        DrawChart(*painter, chart(format), area);
    }

private:
    const PageChart& chart(const QTextFormat& format) const {
        static const PageChart none;
        const auto index = static_cast<std::size_t>(format.intProperty(ChartIndex));
        return index < charts_.size() ? charts_[index] : none;
    }

    std::vector<PageChart> charts_;
};

// Each chart's image, which stands for it in the HTML, taken out for the chart itself.
void DrawChartsInPlace(QTextDocument& document, std::vector<PageChart> charts) {
    std::vector<std::pair<int, std::size_t>> at; // position in the document, chart
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
            for (std::size_t k = 0; image.isValid() && k < charts.size(); ++k) {
                if (image.name() == ChartImageName(k)) {
                    at.emplace_back(fragment.fragment().position(), k);
                }
            }
        }
    }
    document.documentLayout()->registerHandler(ChartObjectType,
                                               new ChartObject(std::move(charts), &document));
    for (const auto& [position, chart] : at) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setObjectType(ChartObjectType);
        format.setProperty(ChartIndex, static_cast<int>(chart));
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
    }
}

// Pages of the paper's shape, as wide as the page's content needs once no word may break,
// and never narrower than the paper holds at a size that reads well.
void LayOutOnPages(QTextDocument& document, const QSizeF& paper) {
    // Printed, the text stands at seven tenths of the size it has on the screen, about the
    // size the page's own print style gives it in a browser.
    constexpr double ReadingScale = 0.7;
    const double aspect = paper.height() / paper.width();
    double width = std::ceil(paper.width() / ReadingScale);
    for (int widened = 0; widened < 4; ++widened) {
        document.setPageSize(QSizeF(width, width * aspect));
        const double needed =
            std::max(document.idealWidth(), document.documentLayout()->documentSize().width());
        if (needed <= width + 0.5) {
            break;
        }
        width = std::ceil(needed);
    }
}

// A short table split by a page's end (the card, say) starts the next page instead, with its
// heading; a long one goes on between two rows, as a browser prints it.
void KeepTablesWhole(QTextDocument& document) {
    const double pageHeight = document.pageSize().height();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr) {
            continue;
        }
        const QRectF box = layout.frameBoundingRect(table);
        const bool split =
            std::floor(box.top() / pageHeight) != std::floor((box.bottom() - 1) / pageHeight);
        if (!split || box.height() > pageHeight / 5) {
            continue;
        }
        const QTextBlock before = document.findBlock(table->firstPosition() - 1);
        if (before.isValid() && before.blockFormat().headingLevel() > 0) {
            QTextBlockFormat heading = before.blockFormat();
            heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(before).setBlockFormat(heading);
        } else {
            QTextFrameFormat format = table->frameFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            table->setFrameFormat(format);
        }
    }
}

} // namespace

void PrintPage(const QByteArray& page, QPagedPaintDevice& printer) {
    ChartedPage charted = WithChartsApart(page);
    QTextDocument document;
    QTextOption wrap = document.defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrap);
    // Paragraphs and headings as close and as large as the page's own print style sets them,
    // where a text document would leave a line's height between any two.
    document.setDefaultStyleSheet(QStringLiteral(
        "p, ul { margin-top: 3px; margin-bottom: 3px; }"
        "h1 { font-size: x-large; margin-top: 0; margin-bottom: 6px; }"
        "h2 { font-size: large; } h3 { font-size: medium; }"
        "h2, h3 { margin-top: 9px; margin-bottom: 3px; }"
        "li { margin-top: 0; margin-bottom: 1px; } td, th { padding-top: 0; padding-bottom: 0; }"
        ".explain, .caption { font-size: small; }"));
    document.setHtml(QString::fromUtf8(charted.html));
    DrawChartsInPlace(document, std::move(charted.charts));
    const QRectF paper = printer.pageLayout().paintRect(QPageLayout::Point);
    // The layout's units taken as those of a screen at 96 dots an inch: the print scales the
    // pages to the paper whatever the screen, so only the size the text prints at follows.
    LayOutOnPages(document, paper.size() * (96.0 / 72.0));
    KeepTablesWhole(document);
    // A paginated document is scaled to the paper as a whole, page for page.
    document.print(&printer);
}

} // namespace holecraft

#include "PagePrint.moc"
