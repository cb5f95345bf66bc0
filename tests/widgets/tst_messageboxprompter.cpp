// SPDX-License-Identifier: MIT
#include "widgets/MessageBoxPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Checks that a message box draws its text as plain characters, with a data row for each text that
// rich text would render differently. The box is modal, so the test queues a callback first; it
// runs inside the box's event loop, records what the label shows and closes the box, and the
// comparisons follow once show() returns.
class tst_messageboxprompter : public QObject {
    Q_OBJECT
private slots:
    void valuesShowAsTyped_data();
    void valuesShowAsTyped();
};

void tst_messageboxprompter::valuesShowAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("bold") << QStringLiteral("<b>Lee</b> is stored");
    QTest::newRow("a picture") << QStringLiteral("no such row: <img src=\"/dev/zero\">");
    QTest::newRow("line breaks") << QStringLiteral("<br><br><br>Lee");
}

// A message that quotes a stored or typed value shows it character for character.
void tst_messageboxprompter::valuesShowAsTyped() {
    QFETCH(QString, text);
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        format = box->textFormat();
        // The label that draws the text.
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text() == text) {
                shown = l->text();
                // A plain label leaves the box's format standing and any other label overwrites
                // it, so one comparison covers both.
                format = l->textFormat() == Qt::PlainText ? format : l->textFormat();
            }
        box->done(QMessageBox::Ok);
    });
    MessageBoxPrompter prompter;
    QCOMPARE(prompter.show({text, QStringLiteral("Error"), MessageIcon::Critical}), MessageAnswer::Ok);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
}

QTEST_MAIN(tst_messageboxprompter)
#include "tst_messageboxprompter.moc"
