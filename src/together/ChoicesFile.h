// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One name a parent chose: shortlisted, and ranked when rank is above 0.
struct ChosenName {
    QString name;
    QString sex; // "B" or "G"
    QString origin;
    QString meaning;
    int rank = 0; // 0: shortlisted only
};

// What one parent hands to the other: their label, the catalogue their names come from and the
// names in their own order (ranked names by rank, then the shortlisted ones).
struct Choices {
    QString label;
    qlonglong catalogue = 0;
    QList<ChosenName> names;
};

// The key under which two entries of one file are the same entry: name, sex and origin folded as
// the store's NOCASE collation folds them (ASCII letters only), so that a file and the store agree.
QString ChoiceKey(const ChosenName& name);
// The key under which two parents chose the same name, whatever the origin: name and sex, folded alike.
QString NameKey(const QString& name, const QString& sex);
// The text with A-Z turned into a-z and every other character kept.
QString FoldAscii(const QString& text);

// The choices file: JSON in UTF-8, versioned. Reading checks every field and refuses the whole file
// on the first fault with a message for the user; nothing of a refused file is used.
class ChoicesFile {
public:
    static constexpr int kFormatVersion = 1;
    static inline const QString kFormatName = QStringLiteral("quillory-choices");
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxLabel = 40;
    static constexpr int kMaxName = 100;
    static constexpr int kMaxOrigin = 100;
    static constexpr int kMaxMeaning = 4000;
    static constexpr int kMaxRank = 9999;
    // The most names a file may hold. The selection limit governs the worksheet, not the file: every
    // saved name goes out and is compared.
    static constexpr int kMaxNames = 10000;

    // The file's bytes for these choices.
    static QByteArray toJson(const Choices& choices);
    // The choices of the bytes, at most maxNames of them; std::nullopt and *error when refused.
    static std::optional<Choices> parse(const QByteArray& bytes, int maxNames, QString* error);

    // Reads a file, refusing one above kMaxBytes before reading it whole.
    static std::optional<Choices> read(const QString& path, int maxNames, QString* error);
    // The file's bytes, refused (std::nullopt, *error) as read() refuses a file it cannot read or too large.
    static std::optional<QByteArray> readBytes(const QString& path, QString* error);
    // A fingerprint of a file's bytes, to tell whether the file changed since it was read.
    static QString digest(const QByteArray& bytes);
    // Writes the file atomically: the old file stays whole until the new one is complete.
    static bool write(const QString& path, const Choices& choices, QString* error);

    // The file dialogs' filter for choices files.
    static inline const QString kFileFilter =
        QStringLiteral("Quillory choices (*.quillory.json);;JSON files (*.json);;All files (*)");
    // The file name offered for the choices of label ("Sam's choices.quillory.json"): markup, and
    // every character that a file name may not hold or that would make it hidden, a path or turned
    // around, is left out; "My choices.quillory.json" when nothing is left.
    static QString fileNameFor(const QString& label);

    // A text of a file as it is shown beside the program's own texts: without its bidi controls and,
    // when it holds right-to-left letters, isolated (FSI ... PDI), so that it cannot turn the text
    // around it.
    static QString shown(const QString& text);

    // The label as it is kept: trimmed; empty when it breaks the rules (*error says why).
    static QString checkLabel(const QString& label, QString* error);
};
