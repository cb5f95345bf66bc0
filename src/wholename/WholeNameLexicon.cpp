// SPDX-License-Identifier: MIT
#include "wholename/WholeNameLexicon.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "names/NameFold.h"

WholeName::Lexicon WholeNameLexicon::Load(Database& db) {
    WholeName::Lexicon lex;
    if (!db.isOpen())
        return lex;
    // A store of an older catalogue has neither table: the statements do not prepare and the lists stay empty.
    Statement words(db, "SELECT lex_word, lex_kind FROM tbllexicon");
    while (words.isValid() && words.next()) {
        const QString word = words.text(0).toLower();
        if (words.text(1).compare(QLatin1String("offensive"), Qt::CaseInsensitive) == 0)
            lex.offensive.insert(word);
        else
            lex.words.insert(word);
    }
    Statement nicks(db, "SELECT nick_full, nick_short FROM tblnickname ORDER BY nick_full, nick_short");
    while (nicks.isValid() && nicks.next()) {
        QStringList& list = lex.nicknames[NameFold::Fold(nicks.text(0))];
        if (!list.contains(nicks.text(1), Qt::CaseInsensitive))
            list += nicks.text(1);
    }
    return lex;
}
