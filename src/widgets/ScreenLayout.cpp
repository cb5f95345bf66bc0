// SPDX-License-Identifier: MIT
#include "widgets/ScreenLayout.h"

#include <QAbstractScrollArea>

// Picks a window layout from the screen's pixels and gives each layout its pane size in twips.
ScreenLayout ChooseScreenLayout(short width, short height) {
    if (width >= 1024 && height >= 768)
        return ScreenLayout::Large;
    // Width no longer counts here: 1280 x 720 misses 768 and gets Designed, 1024 x 599 gets Small.
    if (height >= 600)
        return ScreenLayout::Designed;
    return ScreenLayout::Small;
}

QSize LayoutPaneSize(ScreenLayout layout) {
    switch (layout) {
    case ScreenLayout::Large:
        return {14600, 10000};
    case ScreenLayout::Small:
        return {9000, 5500};
    case ScreenLayout::Designed:
        break;
    }
    return {11400, 7350};
}

void SetScrollBarsBoth(QAbstractScrollArea* grid) {
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
