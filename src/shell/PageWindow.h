// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QWidget>

class HtmlPane;

// A window that shows one page of the installation folder: made once, modeless, unloaded when it
// closes, in the program's font, its page pane placed in twips.
class PageWindow : public QWidget {
    Q_OBJECT
protected:
    struct Design {
        const char* name;      // the window's objectName
        QString title;         // also the pane's accessible name
        Qt::WindowFlags flags; // the frame
        QSize twips;           // the window's inside size
        bool fixedSize;        // a window of fixed size, or one that the user may resize
        const char* paneName;  // the pane's objectName
        QRect paneTwips;       // the pane's place
    };

    PageWindow(QWidget* owner, const Design& design);

    HtmlPane* pane() const { return m_pane; }
    // Shows the window in front of the others, with the keyboard.
    void bringForward();

private:
    HtmlPane* m_pane;
};
