// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <optional>

// The text a PDF file shows, read from its content streams without a PDF library: each text block
// (BT ... ET) of a page gives one line, its glyph codes turned into characters through the ToUnicode map of
// the font in use. Where glyphs are placed one by one (Td between them), a move wider than the glyph
// before it reads as a blank, as a reader sees a gap between words. Enough for the files Qt's PDF
// writer makes (Flate streams, two-byte codes, glyph widths in /W); a page that is only a picture gives no
// text at all.
class PdfText {
public:
    static QString of(const QByteArray& pdf) {
        PdfText reader(pdf);
        return reader.text();
    }

private:
    using CMap = QHash<uint, QString>;
    // A font's glyph widths in thousandths of its size, and the width of any glyph it does not list.
    struct Widths {
        QHash<uint, double> of;
        double fallback = 1000;
        double width(uint code) const { return of.value(code, fallback); }
    };

    struct Object {
        QString dict;
        QByteArray stream;
    };

    explicit PdfText(const QByteArray& pdf) {
        // Latin-1 keeps every byte as one character, so positions in the text are positions in the file.
        const QString file = QString::fromLatin1(pdf);
        static const QRegularExpression objectStart(QStringLiteral("(\\d+)\\s+0\\s+obj\\b"));
        for (auto it = objectStart.globalMatch(file); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype begin = m.capturedEnd();
            const qsizetype end = file.indexOf(QLatin1String("endobj"), begin);
            if (end < 0)
                break;
            Object object;
            const qsizetype stream = file.indexOf(QLatin1String("stream"), begin);
            if (stream >= 0 && stream < end) {
                object.dict = file.mid(begin, stream - begin);
                qsizetype data = stream + 6;
                if (file.mid(data, 2) == QLatin1String("\r\n"))
                    data += 2;
                else if (file.mid(data, 1) == QLatin1String("\n"))
                    data += 1;
                const qsizetype dataEnd = file.lastIndexOf(QLatin1String("endstream"), end);
                object.stream = pdf.mid(data, dataEnd - data);
                if (object.dict.contains(QLatin1String("/FlateDecode")))
                    object.stream = inflate(object.stream);
            } else {
                object.dict = file.mid(begin, end - begin);
            }
            m_objects.insert(m.captured(1).toInt(), object);
        }
    }

    static QByteArray inflate(const QByteArray& data) {
        // qUncompress wants the size ahead of the zlib stream; a guess is enough, it grows as needed.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(quint32(qMin<qsizetype>(data.size() * 8 + 1024, 64 * 1024 * 1024)), sized.data());
        return qUncompress(sized + data);
    }

    static uint hex(const QString& digits) { return digits.toUInt(nullptr, 16); }

    static QString utf16(const QString& digits) {
        QString out;
        for (qsizetype i = 0; i + 4 <= digits.size(); i += 4)
            out += QChar(char16_t(hex(digits.mid(i, 4))));
        return out;
    }

    static CMap readCMap(const QString& text) {
        CMap map;
        static const QRegularExpression section(QStringLiteral("begin(bfchar|bfrange)(.*?)end\\1"),
                                                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]+)>"));
        for (auto it = section.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QStringList codes;
            for (auto c = code.globalMatch(m.captured(2)); c.hasNext();)
                codes << c.next().captured(1);
            if (m.captured(1) == QLatin1String("bfchar")) {
                for (qsizetype i = 0; i + 1 < codes.size(); i += 2)
                    map.insert(hex(codes[i]), utf16(codes[i + 1]));
            } else if (m.captured(2).contains(QLatin1Char('['))) {
                // Ranges that list a target for each code: <first> <last> [<u> <u> ...].
                static const QRegularExpression listed(
                    QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*\\[([^\\]]*)\\]"));
                for (auto r = listed.globalMatch(m.captured(2)); r.hasNext();) {
                    const QRegularExpressionMatch range = r.next();
                    uint c = hex(range.captured(1));
                    for (auto t = code.globalMatch(range.captured(3)); t.hasNext(); ++c)
                        map.insert(c, utf16(t.next().captured(1)));
                }
            } else {
                for (qsizetype i = 0; i + 2 < codes.size(); i += 3) {
                    const uint first = hex(codes[i]);
                    const uint last = hex(codes[i + 1]);
                    const uint target = hex(codes[i + 2]);
                    for (uint c = first; c <= last && c - first < 0x10000; ++c)
                        map.insert(c, QString(QChar(char16_t(target + (c - first)))));
                }
            }
        }
        return map;
    }

    // The glyph widths of each font resource name, from its descendant font's /W and /DW.
    QHash<QString, Widths> fontWidths() const {
        QHash<QString, Widths> out;
        static const QRegularExpression fonts(QStringLiteral("/Font\\s*<<(.*?)>>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression entry(QStringLiteral("/([^\\s/<>\\[\\]]+)\\s+(\\d+)\\s+0\\s+R"));
        static const QRegularExpression descendant(QStringLiteral("/DescendantFonts\\s*\\[\\s*(\\d+)\\s+0\\s+R"));
        static const QRegularExpression w(QStringLiteral("/W\\s*\\[(.*)\\]"),
                                          QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression dw(QStringLiteral("/DW\\s+([-+.\\d]+)"));
        static const QRegularExpression item(QStringLiteral("\\[|\\]|[-+.\\d]+"));
        for (const Object& object : m_objects) {
            for (auto f = fonts.globalMatch(object.dict); f.hasNext();) {
                for (auto e = entry.globalMatch(f.next().captured(1)); e.hasNext();) {
                    const QRegularExpressionMatch m = e.next();
                    const QRegularExpressionMatch d = descendant.match(m_objects.value(m.captured(2).toInt()).dict);
                    if (!d.hasMatch())
                        continue;
                    const QString cid = m_objects.value(d.captured(1).toInt()).dict;
                    Widths widths;
                    if (const QRegularExpressionMatch def = dw.match(cid); def.hasMatch())
                        widths.fallback = def.captured(1).toDouble();
                    const QRegularExpressionMatch list = w.match(cid);
                    QStringList items;
                    for (auto i = item.globalMatch(list.captured(1)); i.hasNext();)
                        items << i.next().captured(0);
                    // Either "first [w w ...]" or "first last w".
                    for (qsizetype i = 0; i < items.size();) {
                        const uint first = items.at(i).toUInt();
                        if (items.value(i + 1) == QLatin1String("[")) {
                            uint c = first;
                            for (i += 2; i < items.size() && items.at(i) != QLatin1String("]"); ++i, ++c)
                                widths.of.insert(c, items.at(i).toDouble());
                            ++i;
                        } else {
                            for (uint c = first; c <= items.value(i + 1).toUInt() && c - first < 0x10000; ++c)
                                widths.of.insert(c, items.value(i + 2).toDouble());
                            i += 3;
                        }
                    }
                    out.insert(m.captured(1), widths);
                }
            }
        }
        return out;
    }

    // The ToUnicode map of each font resource name.
    QHash<QString, CMap> fontMaps() const {
        QHash<QString, CMap> maps;
        static const QRegularExpression fonts(QStringLiteral("/Font\\s*<<(.*?)>>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression entry(QStringLiteral("/([^\\s/<>\\[\\]]+)\\s+(\\d+)\\s+0\\s+R"));
        static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode\\s+(\\d+)\\s+0\\s+R"));
        for (const Object& object : m_objects) {
            for (auto f = fonts.globalMatch(object.dict); f.hasNext();) {
                for (auto e = entry.globalMatch(f.next().captured(1)); e.hasNext();) {
                    const QRegularExpressionMatch m = e.next();
                    const QRegularExpressionMatch map = toUnicode.match(m_objects.value(m.captured(2).toInt()).dict);
                    if (map.hasMatch())
                        maps.insert(m.captured(1),
                                    readCMap(QString::fromLatin1(m_objects.value(map.captured(1).toInt()).stream)));
                }
            }
        }
        return maps;
    }

    QString text() const {
        const QHash<QString, CMap> maps = fontMaps();
        const QHash<QString, Widths> widths = fontWidths();
        static const QRegularExpression token(
            QStringLiteral("/([^\\s/<>\\[\\]]+)\\s+([-+.\\d]+)\\s+Tf|<([0-9A-Fa-f]*)>|"
                           "([-+.\\d]+)\\s+[-+.\\d]+\\s+Td|\\bET\\b"));
        // The content streams of the pages, in the order the file lists them.
        static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+\\s+0\\s+R|\\[[^\\]]*\\])"));
        static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+0\\s+R"));
        QList<int> streams;
        QList<int> numbers = m_objects.keys();
        std::sort(numbers.begin(), numbers.end());
        for (int n : numbers)
            for (auto c = contents.globalMatch(m_objects.value(n).dict); c.hasNext();)
                for (auto r = reference.globalMatch(c.next().captured(1)); r.hasNext();)
                    streams << r.next().captured(1).toInt();
        QString out;
        for (int n : streams) {
            const QString content = QString::fromLatin1(m_objects.value(n).stream);
            CMap font;
            Widths fontWidth;
            double size = 0;
            // The glyph drawn last in this block, and the move to the next one.
            bool drawn = false;
            uint last = 0;
            double move = 0;
            for (auto it = token.globalMatch(content); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                if (m.capturedLength(1) > 0) {
                    font = maps.value(m.captured(1));
                    fontWidth = widths.value(m.captured(1));
                    size = m.captured(2).toDouble();
                } else if (m.capturedLength(4) > 0) {
                    move = m.captured(4).toDouble();
                } else if (m.captured(0) == QLatin1String("ET")) {
                    out += QLatin1Char('\n');
                    drawn = false;
                    move = 0;
                } else {
                    const QString digits = m.captured(3);
                    if (drawn && move > (fontWidth.width(last) + 150) * size / 1000)
                        out += QLatin1Char(' ');
                    for (qsizetype i = 0; i + 4 <= digits.size(); i += 4) {
                        last = hex(digits.mid(i, 4));
                        drawn = true;
                        // A font whose blank is also its tab maps it to the tab: either reads as a blank.
                        const QString shown = font.value(last);
                        out += shown == QLatin1String("\t") ? QStringLiteral(" ") : shown;
                    }
                    move = 0;
                }
            }
        }
        return out;
    }

    QHash<int, Object> m_objects;
};
