// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The terms window: terms.htm and an "&Ok" button. Exists once, modeless, centred.
class frmTerms : public QWidget {
    Q_OBJECT
public:
    explicit frmTerms(QWidget* parent = nullptr);
};
