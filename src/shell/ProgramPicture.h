// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

class QLabel;
class QString;
class QWidget;

// The picture with its shadow, the program's name and its version line, as the splash and the About tab
// show them. The four labels are the parent's own controls, at their designed places: the shadow is made
// first, so that it lies behind the picture.
struct ProgramPicture {
    // The top left corners in twips of the picture, its shadow and the name; the version line stands
    // below the name.
    struct Places {
        QPoint picture;
        QPoint shadow;
        QPoint name;
    };

    // Builds the labels on parent, the picture read from the installation folder.
    static ProgramPicture Build(QWidget* parent, const QString& folder, const Places& places);

    QLabel* lblImageBK = nullptr;
    QLabel* ImgImage = nullptr;
    QLabel* lblProgramName = nullptr;
    QLabel* lblVersion = nullptr;
};
