// SPDX-License-Identifier: MIT
#pragma once

#include "names/WholeName.h"

#include <QFrame>
#include <QStringList>
#include <QTimer>

class QPushButton;
class QTextBrowser;
class Speaker;
class WholeNameChecker;

// The findings for one whole name: the name, then a line for each warning and note, and "Say the whole
// name". The text is put into the view as plain text, never read as markup, so that whatever the parent
// typed shows as typed. Used by the full-name worksheet (the row the cursor is on) and the name card.
class WholeNamePanel : public QFrame {
    Q_OBJECT
public:
    // speaker may be null: the panel then makes its own, which runs espeak-ng. Horizontal: the button
    // beside the findings, which take the panel's height; Vertical: under them, which show a few lines.
    WholeNamePanel(WholeNameChecker& checker, Speaker* speaker, Qt::Orientation orientation = Qt::Horizontal,
                   QWidget* parent = nullptr);

    // Speech through another program (tests give a fake one); the panel keeps no ownership.
    void setSpeaker(Speaker* speaker);
    // The whole name to show. soon: while the parent types, after a short pause, so that a run of
    // keys asks for the pronunciations once; otherwise at once.
    void showWholeName(const QString& first, const QString& middle, const QString& last, const QString& sex = {},
                       bool soon = false);
    // What the view says while no name is given.
    void setEmptyText(const QString& text);
    // Kinds of findings another line already shows (the card's nicknames), left out here.
    void setKindsLeftOut(const QStringList& kinds) { m_leftOut = kinds; }
    // Whether the findings end with why the button cannot speak (the card says it under its Say it).
    void setSpeechReasonShown(bool shown) { m_speechReasonShown = shown; }

    // What the panel shows now: the whole name, and the finding lines under it.
    QString wholeName() const { return m_wholeName; }
    const QStringList& findingLines() const { return m_lines; }
    // Shows a pending name at once.
    void flush();

    void cmdSayWholeName_Click();

signals:
    // Esc in the panel: the worksheet closes its strip.
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitSayButton();
    void fitFindingsHeight();
    void refresh();
    void showSpeech(const QString& reason);

    WholeNameChecker& m_checker;
    Speaker* m_speaker;
    QTimer m_pause;
    QStringList m_parts; // first, middle, last, sex as last given
    QStringList m_shownParts;
    QString m_wholeName;
    QStringList m_lines;
    QStringList m_leftOut;
    QString m_emptyText;
    QString m_speechReason;
    bool m_speechChecked = false;
    bool m_speechReasonShown = true;
    bool m_fitHeight = false; // Vertical: the view as high as its findings

    QTextBrowser* txtWholeNameFindings;
    QPushButton* cmdSayWholeName;
};
