// SPDX-License-Identifier: MIT
#include "together/frmChoicesLabel.h"

#include "together/ChoicesFile.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for the name to put on exported choices and hands it back, or an empty string on cancel.
// AskLabel runs the dialog modally, and each edit goes through txtLabel_Changed, where
// ChoicesFile::checkLabel decides whether OK is enabled and which note is shown. The constructor
// calls that slot itself, because the offered text is set before the signal is connected and OK
// would otherwise start enabled on an empty field.
frmChoicesLabel::frmChoicesLabel(const QString& label, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChoicesLabel"));
    setWindowTitle(QStringLiteral("Export my choices"));
    lblLabel = new QLabel(QStringLiteral("Your &name, as the other parent will see it:"), this);
    lblLabel->setObjectName(QStringLiteral("lblLabel"));
    txtLabel = new QLineEdit(label, this);
    txtLabel->setObjectName(QStringLiteral("txtLabel"));
    txtLabel->setAccessibleName(QStringLiteral("Your name"));
    txtLabel->setMaxLength(ChoicesFile::kMaxLabel);
    // This comes after setMaxLength, because a text cut to the limit loses its selection.
    txtLabel->selectAll();
    lblLabel->setBuddy(txtLabel);
    lblLabelNote = new QLabel(this);
    lblLabelNote->setObjectName(QStringLiteral("lblLabelNote"));
    lblLabelNote->setWordWrap(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLabel);
    layout->addWidget(txtLabel);
    layout->addWidget(lblLabelNote);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(txtLabel, &QLineEdit::textChanged, this, &frmChoicesLabel::txtLabel_Changed);
    txtLabel_Changed();
    resize(qMax(sizeHint().width(), 360), sizeHint().height());
}

QString frmChoicesLabel::label() const {
    QString ignored;
    // The reason is dropped: OK is disabled while this same check fails, so an accepted text has
    // already passed it.
    return ChoicesFile::checkLabel(txtLabel->text(), &ignored);
}

void frmChoicesLabel::txtLabel_Changed() {
    QString why;
    const bool ok = !ChoicesFile::checkLabel(txtLabel->text(), &why).isEmpty();
    // An empty field needs no telling off: OK simply waits for a name.
    lblLabelNote->setText(ok || txtLabel->text().trimmed().isEmpty() ? QString() : why);
    // A hidden note takes no room in the layout.
    lblLabelNote->setVisible(!lblLabelNote->text().isEmpty());
    buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

QString frmChoicesLabel::AskLabel(QWidget* parent, const QString& label) {
    frmChoicesLabel dialog(label, parent);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // OK needs a non-empty checked label, so an empty result from here can only mean that the user
    // cancelled.
    return dialog.label();
}
