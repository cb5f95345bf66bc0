// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The small question before an export: the name under which the other parent will see these
// choices ("Sam"). OK is offered once the name follows the file's rules.
class frmChoicesLabel : public QDialog {
    Q_OBJECT
public:
    explicit frmChoicesLabel(const QString& label, QWidget* parent = nullptr);

    // The label as it will be written (trimmed).
    QString label() const;

    // Asks for the label, offering label; empty when the user cancelled.
    static QString AskLabel(QWidget* parent, const QString& label);

private:
    void txtLabel_Changed();

    QLabel* lblLabel;
    QLineEdit* txtLabel;
    QLabel* lblLabelNote;
    QDialogButtonBox* buttons;
};
