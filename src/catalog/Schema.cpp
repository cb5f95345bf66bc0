// SPDX-License-Identifier: MIT
#include "catalog/Schema.h"

QStringList SchemaStatements() {
    return {
        // Each text that searches compare has its folded form (NameFold) in a column after the described
        // ones, filled by SearchColumns: the statements compare folded with folded, on indexes of their own.
        QStringLiteral("CREATE TABLE tblorg (org_id INTEGER PRIMARY KEY, org_desc TEXT COLLATE NOCASE, "
                       "org_fold TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE tblmeaning (meaning_id INTEGER PRIMARY KEY, meaning_name TEXT COLLATE NOCASE, "
                       "meaning_fold TEXT COLLATE NOCASE)"),
        // Every name has its meaning and its origin row, so that a count of tblmaster alone is the count
        // of its rows joined to them (the writer enforces the keys, the catalogue tool checks them).
        QStringLiteral("CREATE TABLE tblmaster (name_first TEXT COLLATE NOCASE, name_desc TEXT COLLATE NOCASE, "
                       "name_sex TEXT COLLATE NOCASE, name_mid INTEGER NOT NULL REFERENCES tblmeaning (meaning_id), "
                       "name_orgid INTEGER NOT NULL REFERENCES tblorg (org_id), "
                       "name_select TEXT COLLATE NOCASE, name_fold TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE tblresult (name_desc TEXT COLLATE NOCASE, name_orgid TEXT COLLATE NOCASE, "
                       "name_sex TEXT COLLATE NOCASE, name_meaning TEXT COLLATE NOCASE, "
                       "name_first TEXT COLLATE NOCASE, name_select TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE tbltopn (t10_id TEXT COLLATE NOCASE, t10_name TEXT COLLATE NOCASE, "
                       "t10_orgid TEXT COLLATE NOCASE, t10_sex TEXT COLLATE NOCASE, t10_mid TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE tblinitial (init_first TEXT COLLATE NOCASE, init_second TEXT COLLATE NOCASE, "
                       "init_third TEXT COLLATE NOCASE, init_other TEXT COLLATE NOCASE, "
                       "init_desc TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE tblsetup (topn INTEGER, maxselect INTEGER, versionno TEXT COLLATE NOCASE, "
                       "versiondate TEXT COLLATE NOCASE)"),
        // Identifiers, not texts, so that the rows join back to tblmeaning and tblorg; the column
        // order is the order of the select list that fills it. The folded name comes along for the sort.
        QStringLiteral("CREATE TABLE tbltemp (name_desc TEXT COLLATE NOCASE, name_orgid INTEGER, "
                       "name_sex TEXT COLLATE NOCASE, name_mid INTEGER, name_first TEXT COLLATE NOCASE, "
                       "name_select TEXT COLLATE NOCASE, name_fold TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE TEMPTOPN (name_desc TEXT COLLATE NOCASE, name_orgid TEXT COLLATE NOCASE, "
                       "name_sex TEXT COLLATE NOCASE, name_mid TEXT COLLATE NOCASE, "
                       "name_select TEXT COLLATE NOCASE)"),
        // Browsing seeks on the sort key (the folded name, then the name as shown, which tells apart the
        // spellings that fold alike). The counts read idx_master_mid and idx_master_orgid, which hold the
        // join columns. One origin (its text is unique: the catalogue writes each origin once) and the
        // ticks are followed by the sort key, so that their pages too are read in order from the anchor
        // on, not gathered and sorted.
        QStringLiteral("CREATE INDEX idx_master_sort ON tblmaster (name_fold, name_desc, name_sex)"),
        // One row per name, sex and origin: the worksheets, the report and the ticks address a name so.
        QStringLiteral("CREATE UNIQUE INDEX idx_master_name ON tblmaster (name_desc, name_sex, name_orgid)"),
        QStringLiteral("CREATE INDEX idx_master_mid ON tblmaster (name_mid, name_orgid)"),
        QStringLiteral(
            "CREATE INDEX idx_master_orgid ON tblmaster (name_orgid, name_fold, name_desc, name_sex, name_mid)"),
        QStringLiteral("CREATE INDEX idx_master_select ON tblmaster (name_select, name_fold, name_desc, name_sex)"),
        QStringLiteral("CREATE INDEX idx_meaning_fold ON tblmeaning (meaning_fold)"),
        QStringLiteral("CREATE UNIQUE INDEX idx_org_desc ON tblorg (org_desc)"),
        QStringLiteral("CREATE INDEX idx_org_fold ON tblorg (org_fold)"),
        // The sound keys of every name (Pronunciation::SoundKeys), for "Sounds Like": names that share a
        // key sound alike.
        QStringLiteral("CREATE TABLE tblsound (sound_key TEXT COLLATE NOCASE NOT NULL, "
                       "sound_name TEXT COLLATE NOCASE NOT NULL, PRIMARY KEY (sound_key, sound_name)) WITHOUT ROWID"),
        // How each name and sex is said, in the one notation (Pronunciation::Form::text), from the data's
        // pronunciation ('data') or, where that is a respelling or unreadable, from espeak-ng ('espeak').
        QStringLiteral("CREATE TABLE tblphoneme (phon_name TEXT COLLATE NOCASE NOT NULL, "
                       "phon_sex TEXT COLLATE NOCASE NOT NULL, phon_form TEXT NOT NULL, "
                       "phon_syllables INTEGER NOT NULL, phon_stress INTEGER NOT NULL, phon_source TEXT NOT NULL, "
                       "PRIMARY KEY (phon_name, phon_sex)) WITHOUT ROWID"),
        // What the name card shows of a name and sex: the data's pronunciation and notes, and the native
        // spelling. Keyed by name and sex alone, so that the card's one lookup reads one tree.
        QStringLiteral("CREATE TABLE tbldetail (detail_name TEXT COLLATE NOCASE NOT NULL, "
                       "detail_sex TEXT COLLATE NOCASE NOT NULL, detail_pronunciation TEXT COLLATE NOCASE, "
                       "detail_notes TEXT COLLATE NOCASE, detail_native TEXT COLLATE NOCASE, "
                       "PRIMARY KEY (detail_name, detail_sex)) WITHOUT ROWID"),
        // The preset dictionary the notes of tbldetail are deflated against (StoredNotes), one row.
        QStringLiteral("CREATE TABLE tblnotesdictionary (dictionary_id INTEGER PRIMARY KEY, "
                       "dictionary_data BLOB NOT NULL) WITHOUT ROWID"),
        // Births and rank of a name and sex for every year of the names data, one BirthsBlob a row. A row with
        // births_source is a copy for a catalogue spelling the data holds under another (Agustín under "agustin"):
        // whatever sums births counts each births_source once, coalesce(births_source, births_name).
        QStringLiteral("CREATE TABLE tblbirths (births_name TEXT COLLATE NOCASE NOT NULL, "
                       "births_sex TEXT COLLATE NOCASE NOT NULL, births_years BLOB, births_source TEXT COLLATE NOCASE, "
                       "PRIMARY KEY (births_name, births_sex)) WITHOUT ROWID"),
        // Spelling groups: the names of one sex in one group are spellings of one another (their spelling
        // keys agree), with each name's births since 2000; and the first and last year of the births,
        // which the name card's chart and figures run between.
        QStringLiteral("CREATE TABLE tblspelling (spelling_name TEXT COLLATE NOCASE NOT NULL, "
                       "spelling_sex TEXT COLLATE NOCASE NOT NULL, spelling_group INTEGER NOT NULL, "
                       "spelling_births INTEGER NOT NULL, PRIMARY KEY (spelling_name, spelling_sex)) WITHOUT ROWID"),
        QStringLiteral("CREATE INDEX idx_spelling_group ON tblspelling (spelling_group, spelling_sex)"),
        QStringLiteral("CREATE TABLE tblbirthsyears (years_first INTEGER, years_last INTEGER)"),
        // The figures of each name and sex drawn from its births (NameFigures), for the filters and the order
        // by popularity; the group columns sum the name's spelling group of its sex.
        QStringLiteral("CREATE TABLE tblfigures (fig_name TEXT COLLATE NOCASE NOT NULL, "
                       "fig_sex TEXT COLLATE NOCASE NOT NULL, fig_latest_births INTEGER, fig_latest_rank INTEGER, "
                       "fig_births10 INTEGER, fig_first_year INTEGER, fig_peak_year INTEGER, "
                       "fig_peak_births INTEGER, fig_trend TEXT COLLATE NOCASE, fig_sex_share REAL, "
                       "fig_syllables INTEGER, fig_letters INTEGER, fig_group_latest_births INTEGER, "
                       "fig_group_latest_rank INTEGER, fig_group_births10 INTEGER, "
                       "PRIMARY KEY (fig_name, fig_sex)) WITHOUT ROWID"),
        // The parent's settings as keys and values (StoreSettings), carried over by the upgrade.
        QStringLiteral("CREATE TABLE tblsettings (setting_key TEXT COLLATE NOCASE PRIMARY KEY, "
                       "setting_value TEXT) WITHOUT ROWID"),
        // Nicknames of given names (data/nicknames, resolved so that the short form is always nick_short).
        QStringLiteral("CREATE TABLE tblnickname (nick_full TEXT COLLATE NOCASE NOT NULL, "
                       "nick_short TEXT COLLATE NOCASE NOT NULL, PRIMARY KEY (nick_full, nick_short)) WITHOUT ROWID"),
        QStringLiteral("CREATE INDEX idx_nickname_short ON tblnickname (nick_short)"),
        // The names nearest to each name and sex by the shape of their popularity over the years (StyleTable),
        // all of them in one value (SameStyle::Pack), the closest first: the card and the Ideas window read
        // them together. Each score runs from 1 (the same curve) down to 0.
        QStringLiteral("CREATE TABLE tblstyle (style_name TEXT COLLATE NOCASE NOT NULL, "
                       "style_sex TEXT COLLATE NOCASE NOT NULL, style_near BLOB NOT NULL, "
                       "PRIMARY KEY (style_name, style_sex)) WITHOUT ROWID"),
        // The match counts of the browses most asked for (BrowseCounts), filled by the catalogue tool; the
        // key is a statement's exact text, so it compares as written, case and all.
        QStringLiteral("CREATE TABLE tblbrowsecount (count_statement TEXT COLLATE BINARY NOT NULL PRIMARY KEY, "
                       "count_rows INTEGER NOT NULL)"),
        // Each row's place in the order most given first, beside the described columns, and the figures of
        // its name and sex that the filters ask (copied from tblfigures by PopularOrder): a filter is then a
        // condition on the row itself, counted in one pass of the table. The order's index keys its pages;
        // the ranks' indexes read the few rows of a top band without walking the catalogue.
        QStringLiteral("ALTER TABLE tblmaster ADD COLUMN name_popular INTEGER"),
        QStringLiteral("ALTER TABLE tblmaster ADD COLUMN name_rank INTEGER"),
        QStringLiteral("ALTER TABLE tblmaster ADD COLUMN name_grouprank INTEGER"),
        QStringLiteral("ALTER TABLE tblmaster ADD COLUMN name_births10 INTEGER"),
        QStringLiteral("ALTER TABLE tblmaster ADD COLUMN name_groupbirths10 INTEGER"),
        QStringLiteral("ALTER TABLE tblmaster ADD COLUMN name_trend TEXT COLLATE NOCASE"),
        QStringLiteral("ALTER TABLE tblmaster ADD COLUMN name_share REAL"),
        QStringLiteral("ALTER TABLE tblmaster ADD COLUMN name_syllables INTEGER"),
        QStringLiteral("ALTER TABLE tblmaster ADD COLUMN name_letters INTEGER"),
        QStringLiteral("CREATE INDEX idx_master_popular ON tblmaster (name_popular)"),
        // Only ranked names are in the ranks' indexes: every filter on a rank is a range of ranks, which
        // no unranked row meets, and most rows have no rank.
        QStringLiteral("CREATE INDEX idx_master_rank ON tblmaster (name_rank) WHERE name_rank IS NOT NULL"),
        QStringLiteral("CREATE INDEX idx_master_grouprank ON tblmaster (name_grouprank) "
                       "WHERE name_grouprank IS NOT NULL"),
        // The whole-name checks' words: the CMU Pronouncing Dictionary's pronunciations in ARPAbet, packed a
        // byte a token where they can be (Arpabet::Pack, a blob; else the text), and the offensive
        // ('offensive') and ordinary English ('word') words that initials and nicknames are looked up in
        // (WordTables).
        QStringLiteral("CREATE TABLE tblwordsound (word TEXT COLLATE NOCASE PRIMARY KEY, word_arpabet TEXT) "
                       "WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE tbllexicon (lex_word TEXT COLLATE NOCASE, lex_kind TEXT COLLATE NOCASE, "
                       "PRIMARY KEY (lex_word, lex_kind)) WITHOUT ROWID"),
    };
}
