// SPDX-License-Identifier: MIT
#pragma once

#include <QWebEngineView>

// A browser pane that shows one of the program's own pages. Its context menu offers what a reader
// of such a page needs, Copy and Select All, and none of the browser's navigation, saving or source.
class HtmlPane : public QWebEngineView {
    Q_OBJECT
public:
    explicit HtmlPane(QWidget* parent = nullptr) : QWebEngineView(parent) {}

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
