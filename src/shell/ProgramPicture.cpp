// SPDX-License-Identifier: MIT
#include "shell/ProgramPicture.h"

#include "data/InstalledFiles.h"
#include "widgets/Twips.h"

#include <QLabel>

namespace {
// All in twips. The shadow and the picture share one size, so the offset between their corners is
// what shows of the shadow.
constexpr int kPictureWidth = 2655;
constexpr int kPictureHeight = 4095;
constexpr int kLineWidth = 4575;
constexpr int kLineHeight = 255;
constexpr int kVersionBelowName = 360;
} // namespace

// Makes the four labels as children of parent, which owns them; the returned struct only points to
// them and must not outlive them. The version label is left empty for the caller to fill.
ProgramPicture ProgramPicture::Build(QWidget* parent, const QString& folder, const Places& places) {
    ProgramPicture p;
    p.lblImageBK = new QLabel(parent);
    p.lblImageBK->setObjectName(QStringLiteral("lblImageBK"));
    // Without this the label would paint no background, and the Window colour set below would not
    // show.
    p.lblImageBK->setAutoFillBackground(true);
    QPalette shadow = p.lblImageBK->palette();
    shadow.setColor(QPalette::Window, parent->palette().color(QPalette::Dark));
    p.lblImageBK->setPalette(shadow);
    Twips::place(p.lblImageBK, places.shadow.x(), places.shadow.y(), kPictureWidth, kPictureHeight);

    p.ImgImage = new QLabel(parent);
    p.ImgImage->setObjectName(QStringLiteral("ImgImage"));
    // The pixmap is stretched to the label's size, whatever size the image file has.
    p.ImgImage->setScaledContents(true);
    p.ImgImage->setPixmap(QPixmap(InstalledFiles::FindPage(folder, QStringLiteral("splash.jpg"))));
    Twips::place(p.ImgImage, places.picture.x(), places.picture.y(), kPictureWidth, kPictureHeight);

    p.lblProgramName = new QLabel(QStringLiteral("Quillory"), parent);
    p.lblProgramName->setObjectName(QStringLiteral("lblProgramName"));
    Twips::place(p.lblProgramName, places.name.x(), places.name.y(), kLineWidth, kLineHeight);

    p.lblVersion = new QLabel(parent);
    // Plain text keeps Qt from reading anything in it as markup.
    p.lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // The version line is read from the store.
    p.lblVersion->setTextFormat(Qt::PlainText);
    p.lblVersion->setAccessibleDescription(QStringLiteral("Version"));
    // The name is 255 high and this line starts 360 below its top, which leaves a gap of 105
    // twips.
    Twips::place(p.lblVersion, places.name.x(), places.name.y() + kVersionBelowName, kLineWidth, kLineHeight);
    return p;
}
