// SPDX-License-Identifier: MIT
#include "reports/ReportBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace {
// What the text browser draws differently from the builders' intent: the table borders as thin solid
// lines rather than raised ones, and a little room inside the cells.
const QString kDisplayStyleSheet = QStringLiteral("table { border-style: solid; border-color: #808080; }"
                                                  "td { padding-left: 3px; padding-right: 3px; }");

// A table column's needs: its widest word and its widest line left unwrapped, each with the cells'
// padding.
struct ColumnNeed {
    qreal word = 0;
    qreal line = 0;
};

ColumnNeed measureBlock(const QTextDocument& document, const QTextBlock& block) {
    QTextLayout layout(block.text(), block.charFormat().font().resolve(document.defaultFont()));
    layout.setFormats(block.textFormats());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(4.0e6);
    layout.endLayout();
    const QTextBlockFormat format = block.blockFormat();
    const qreal margins = format.leftMargin() + format.rightMargin() + qMax<qreal>(0, format.textIndent());
    // The layout gives a cell whole pixels: a word is given the pixel it begins to need.
    return {std::ceil(layout.minimumWidth() + margins) + 1, std::ceil(layout.maximumWidth() + margins) + 1};
}

qreal padding(const QTextTableCellFormat& cell, QTextFormat::Property side, const QTextTableFormat& table) {
    return cell.hasProperty(side) ? cell.doubleProperty(side) : table.cellPadding();
}

QList<ColumnNeed> columnNeeds(const QTextDocument& document, const QTextTable& table) {
    QList<ColumnNeed> needs(table.columns());
    const QTextTableFormat format = table.format();
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A cell that spans columns leaves their widths to the others.
            if (cell.row() != row || cell.column() != column || cell.columnSpan() > 1)
                continue;
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            const qreal inside = padding(cellFormat, QTextFormat::TableCellLeftPadding, format) +
                                 padding(cellFormat, QTextFormat::TableCellRightPadding, format);
            ColumnNeed need;
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (!it.currentBlock().isValid())
                    continue;
                const ColumnNeed block = measureBlock(document, it.currentBlock());
                need.word = qMax(need.word, block.word);
                need.line = qMax(need.line, block.line);
            }
            needs[column].word = qMax(needs[column].word, need.word + inside);
            needs[column].line = qMax(needs[column].line, need.line + inside);
        }
    }
    return needs;
}

// The widths of columns with needs within available, floor the narrowest a column with a broken word
// may be. When every widest word fits, each column gets its word and the room left goes in equal
// shares to the columns whose lines still wrap, up to their lines. Otherwise the columns keep their
// widest words whole, narrowest first, as long as the columns after them keep floor each; the
// columns whose words do not fit share the rest equally, and only their words break.
QList<qreal> columnWidths(const QList<ColumnNeed>& needs, qreal available, qreal floor) {
    const qsizetype n = needs.size();
    QList<qreal> widths(n);
    const qreal words = std::accumulate(needs.begin(), needs.end(), qreal(0),
                                        [](qreal sum, const ColumnNeed& c) { return sum + c.word; });
    if (words > available) {
        QList<qsizetype> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return needs.at(a).word < needs.at(b).word; });
        qreal remaining = qMax<qreal>(0, available);
        for (qsizetype k = 0; k < n; ++k) {
            const qsizetype i = order.at(k);
            if (needs.at(i).word + floor * qreal(n - k - 1) > remaining) {
                for (qsizetype j = k; j < n; ++j)
                    widths[order.at(j)] = remaining / qreal(n - k);
                break;
            }
            widths[i] = needs.at(i).word;
            remaining -= widths.at(i);
        }
        return widths;
    }
    qreal remaining = available - words;
    for (qsizetype i = 0; i < n; ++i)
        widths[i] = needs.at(i).word;
    while (remaining > 0.5) {
        QList<qsizetype> growing;
        for (qsizetype i = 0; i < n; ++i)
            if (widths.at(i) < needs.at(i).line)
                growing << i;
        if (growing.isEmpty())
            break;
        const qreal share = remaining / qreal(growing.size());
        for (qsizetype i : growing) {
            const qreal grow = qMin(share, needs.at(i).line - widths.at(i));
            widths[i] += grow;
            remaining -= grow;
        }
    }
    return widths;
}

void fitTable(const QTextDocument& document, QTextTable& table, qreal width) {
    QTextTableFormat format = table.format();
    const int columns = table.columns();
    if (columns == 0)
        return;
    // The room the layout leaves the cells: the page less the document's and the table's margins,
    // borders and spacing, and a pixel a column that its rounding may take.
    const qreal available = width - 2 * document.documentMargin() - format.leftMargin() - format.rightMargin() -
                            2 * (format.border() + format.padding()) - columns * 2 * format.border() -
                            (columns + 1) * format.cellSpacing() - columns;
    // A column with a broken word keeps room for a few letters of it a line.
    const qreal floor = 4 * QFontMetricsF(document.defaultFont()).horizontalAdvance(QLatin1Char('M'));
    const QList<qreal> widths = columnWidths(columnNeeds(document, table), available, floor);
    QList<QTextLength> constraints;
    for (qreal w : widths)
        constraints << QTextLength(QTextLength::FixedLength, qMax<qreal>(1, w));
    if (constraints == format.columnWidthConstraints())
        return;
    format.setColumnWidthConstraints(constraints);
    table.setFormat(format);
}

void collectTables(QTextFrame* frame, QList<QTextTable*>& tables) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables << table;
        collectTables(child, tables);
    }
}

// The resolution the document is measured in when no device is set for its layout: the screen's.
qreal sourceDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qreal(qRound(screen->logicalDotsPerInchY())) : 96.0;
}
} // namespace

ReportBrowser::ReportBrowser(QWidget* parent) : QTextBrowser(parent) {
    // The report had no selection: the page is read and scrolled, never marked or copied.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::StrongFocus);
    setOpenLinks(false);
    setUndoRedoEnabled(false);
    // With its scroll bar always there, the page's width changes only with the window's.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document()->setDefaultStyleSheet(kDisplayStyleSheet);
}

void ReportBrowser::setReport(const QString& html) {
    m_fittedWidth = -1;
    setHtml(html);
    fitToWidth();
}

QString ReportBrowser::ImageFile(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
    QString path = url.toLocalFile();
    const qsizetype backslash = path.lastIndexOf(QLatin1Char('\\'));
    if (backslash >= 0 && path.indexOf(QLatin1Char('/'), backslash) < 0)
        path[backslash] = QLatin1Char('/');
    return path;
}

QVariant ReportBrowser::loadResource(int type, const QUrl& name) {
    // Only a local picture is ever read; nothing of the page fetches anything else.
    if (type != QTextDocument::ImageResource)
        return {};
    const QString file = ImageFile(name);
    if (file.isEmpty())
        return {};
    QImage image(file);
    if (image.isNull())
        return {};
    // Kept in the document, so that the copy laid out for printing has it too.
    document()->addResource(type, name, image);
    return image;
}

void ReportBrowser::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    fitToWidth();
}

void ReportBrowser::fitToWidth() {
    const qreal width = document()->textWidth();
    if (width <= 0 || width == m_fittedWidth)
        return;
    m_fittedWidth = width;
    FitTables(*document(), width);
}

void ReportBrowser::FitTables(QTextDocument& document, qreal width) {
    QList<QTextTable*> tables;
    collectTables(document.rootFrame(), tables);
    for (QTextTable* table : tables)
        fitTable(document, *table, width);
}

bool ReportBrowser::printTo(QPrinter& printer) const {
    const std::unique_ptr<QTextDocument> page(document()->clone());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The copy is laid out in the screen's measure on pages of the printer's size, then drawn scaled.
    const qreal scaleX = printer.logicalDpiX() / sourceDpi();
    const qreal scaleY = printer.logicalDpiY() / sourceDpi();
    const QSizeF pageSize(printer.width() / scaleX, printer.height() / scaleY);
    page->setPageSize(pageSize);
    FitTables(*page, pageSize.width());
    const QPageRanges ranges = printer.pageRanges();
    const int pages = page->pageCount();
    bool first = true;
    for (int number = 1; number <= pages; ++number) {
        if (!ranges.isEmpty() && !ranges.contains(number))
            continue;
        if (!first && !printer.newPage())
            return false;
        first = false;
        const QRectF view(0, (number - 1) * pageSize.height(), pageSize.width(), pageSize.height());
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        page->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}
