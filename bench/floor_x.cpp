// SPDX-License-Identifier: MIT
// floor_x: the bare Qt Widgets program that bench/ui drives on an X server beside the real one, doing
// the same work the same way: a window of the splash's size; its Ok opens a window with a QTableWidget
// of the results grid's size holding a page of 100 x 7 texts, whose "<" and ">" refill it with page 1
// and page 2 as a page move does; its Print Preview opens a QTextBrowser of the preview's size given
// the report's HTML. It runs until it is ended.
// Arguments: splash picture, page cells (two pages of tab-separated rows, a blank line between),
// report HTML, grid width and height, preview width and height.
#include "FloorX.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <cstdio>

namespace {
using Page = QList<QStringList>;

QList<Page> readPages(const QString& path) {
    QList<Page> pages{Page()};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return pages;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty()) {
            if (!pages.last().isEmpty())
                pages << Page();
            continue;
        }
        pages.last() << QString::fromUtf8(line).split(QLatin1Char('\t'));
    }
    if (pages.last().isEmpty() && pages.size() > 1)
        pages.removeLast();
    return pages;
}

// The table emptied and given a page's texts item by item, as the bare floors of bench/ui fill it.
void fill(QTableWidget* table, const Page& page) {
    table->setRowCount(0);
    table->setRowCount(int(page.size()));
    for (int r = 0; r < page.size(); ++r)
        for (int c = 0; c < page.at(r).size() && c < 7; ++c)
            table->setItem(r, c, new QTableWidgetItem(page.at(r).at(c)));
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr, "usage: floor_x <splash picture> <cells> <report html> <grid w> <grid h> "
                             "<preview w> <preview h>\n");
        return 64;
    }
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QList<Page> pages = readPages(args.at(2));
    QFile htmlFile(args.at(3));
    const QString html = htmlFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(htmlFile.readAll()) : QString();
    const QSize grid(args.at(4).toInt(), args.at(5).toInt());
    const QSize preview(args.at(6).toInt(), args.at(7).toInt());

    QDialog splash;
    splash.setWindowTitle(QStringLiteral("floor_x splash"));
    splash.setFixedSize(FloorX::kSplashSize);
    auto* picture = new QLabel(&splash);
    picture->setPixmap(QPixmap(args.at(1)));
    picture->setScaledContents(true);
    picture->setGeometry(16, 40, 177, 273);
    (new QLabel(QStringLiteral("Quillory"), &splash))->move(224, 24);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &splash);
    ok->setGeometry(FloorX::kSplashOk);
    (new QPushButton(QStringLiteral("E&xit"), &splash))->setGeometry(552, 360, 65, 25);

    QWidget window;
    window.setWindowTitle(QStringLiteral("floor_x"));
    window.resize(FloorX::kGridAt.x() * 2 + grid.width(), FloorX::kGridAt.y() + grid.height() + 16);
    auto* table = new QTableWidget(&window);
    table->setColumnCount(7);
    table->setGeometry(QRect(FloorX::kGridAt, grid));
    auto* previous = new QPushButton(QStringLiteral("<"), &window);
    previous->setGeometry(FloorX::kPrevious);
    auto* next = new QPushButton(QStringLiteral(">"), &window);
    next->setGeometry(FloorX::kNext);
    auto* print = new QPushButton(QStringLiteral("&Print Preview"), &window);
    print->setGeometry(FloorX::kPrintPreview);
    QObject::connect(previous, &QPushButton::clicked, table, [&] { fill(table, pages.value(0)); });
    QObject::connect(next, &QPushButton::clicked, table, [&] { fill(table, pages.value(1, pages.value(0))); });

    // The preview: a new window each time, closed by the window manager's close.
    const QString folder = QFileInfo(args.at(3)).absolutePath();
    QObject::connect(print, &QPushButton::clicked, &window, [&] {
        auto* browser = new QTextBrowser;
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setWindowTitle(QStringLiteral("floor_x preview"));
        browser->setSearchPaths({folder});
        browser->setHtml(html);
        browser->resize(preview);
        browser->show();
    });

    QObject::connect(ok, &QPushButton::clicked, &splash, [&] {
        fill(table, pages.value(0));
        window.show();
        splash.close();
    });
    splash.show();
    return QApplication::exec();
}
