// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <functional>

// What a page shown in a text browser holds, read from its document as a reader meets it.

// The tables of document, in document order.
inline QList<QTextTable*> Tables(const QTextDocument* document) {
    QList<QTextTable*> out;
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                out << table;
            walk(child);
        }
    };
    walk(document->rootFrame());
    return out;
}

// The text of a table cell: its paragraphs joined by line ends.
inline QString CellText(const QTextTableCell& cell) {
    QStringList blocks;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
        if (it.currentBlock().isValid())
            blocks << it.currentBlock().text();
    return blocks.join(QLatin1Char('\n'));
}

// The rows of table i of document, each as its cell texts joined by "|".
inline QStringList TableRows(const QTextDocument* document, int i) {
    QStringList out;
    const QList<QTextTable*> tables = Tables(document);
    if (i < 0 || i >= tables.size())
        return out;
    const QTextTable* table = tables.at(i);
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column)
            cells << CellText(table->cellAt(row, column));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The text of every cell of every table, in document order.
inline QStringList CellTexts(const QTextDocument* document) {
    QStringList out;
    for (const QTextTable* table : Tables(document))
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column)
                out << CellText(table->cellAt(row, column));
    return out;
}

// The texts of the headings of level in document, in order.
inline QStringList Headings(const QTextDocument* document, int level = 2) {
    QStringList out;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == level)
            out << block.text();
    return out;
}

// The addresses of the pictures in document, in order.
inline QStringList ImageNames(const QTextDocument* document) {
    QStringList out;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                out << it.fragment().charFormat().toImageFormat().name();
    return out;
}

// The shape of document without its words: each table with its size, each paragraph with its heading
// level, and each run of text with what marks it (a picture, a link, bold, italic, underline, another
// size), one item a line; plain runs are left out. Two documents of the same markup with other words have the same
// shape.
inline QString Shape(const QTextDocument* document) {
    QStringList out;
    for (const QTextTable* table : Tables(document))
        out << QStringLiteral("table %1x%2").arg(table->rows()).arg(table->columns());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString line = QStringLiteral("p%1").arg(block.blockFormat().headingLevel());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString run = QStringLiteral(" [");
            if (f.isImageFormat())
                run += QStringLiteral("img ");
            if (f.isAnchor())
                run += QStringLiteral("a ");
            if (f.fontWeight() > QFont::Normal)
                run += QStringLiteral("b ");
            if (f.fontItalic())
                run += QStringLiteral("i ");
            if (f.fontUnderline())
                run += QStringLiteral("u ");
            if (f.hasProperty(QTextFormat::FontSizeAdjustment))
                run += QStringLiteral("size%1 ").arg(f.intProperty(QTextFormat::FontSizeAdjustment));
            run += QLatin1Char(']');
            // A plain run says nothing of the markup (an empty cell has none), and runs of the same
            // marks side by side are one run to a reader.
            if (run != QLatin1String(" []") && !line.endsWith(run))
                line += run;
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

// How many runs of text inside the tables of document carry marks that markup would make: a picture,
// a link, bold, italic or underline.
inline int MarkedTableRuns(const QTextDocument* document) {
    int marked = 0;
    for (const QTextTable* table : Tables(document))
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
                    for (QTextBlock::iterator run = it.currentBlock().begin(); !run.atEnd(); ++run) {
                        const QTextCharFormat f = run.fragment().charFormat();
                        if (f.isImageFormat() || f.isAnchor() || f.fontWeight() > QFont::Normal || f.fontItalic() ||
                            f.fontUnderline())
                            ++marked;
                    }
            }
    return marked;
}
