// SPDX-License-Identifier: MIT
#include "CatalogFixture.h"
#include "catalog/BirthsBlobEncode.h"
#include "catalog/CatalogImport.h"
#include "catalog/EtymologyRules.h"
#include "catalog/MeaningRules.h"
#include "catalog/NameRules.h"
#include "catalog/OriginRules.h"
#include "names/NameFold.h"
#include "support/TestInstallation.h"

#include <QTest>

// The cleaning rules on texts taken from the names data, and one row per name, sex and origin.
class tst_catalogrules : public QObject {
    Q_OBJECT
private slots:
    void meaningRules_data();
    void meaningRules();
    void glossFromNotes_data();
    void glossFromNotes();
    void origins_data();
    void origins();
    void names_data();
    void names();
    void spelledOut_data();
    void spelledOut();
    void birthsBlob();
    void siblingsMergeIntoOneRow();
    void storeRefusesASibling();
    void importCleansAFixture();
    void glossRules_data();
    void glossRules();
    void originFromNotes_data();
    void originFromNotes();
    void nationalities_data();
    void nationalities();
    void nameHygiene_data();
    void nameHygiene();
    void fullNames_data();
    void fullNames();
    void rareSex_data();
    void rareSex();
    void repeatedMeaningsMerge();
    void reviewedEntriesLead();
    void misspelledOriginsMerge();
    void shippedTableOriginsAreLanguages();
    void importMendsTheExamples();
};

// "rule" picks the function that meaningRules() calls. A result equal to the text means the rule
// leaves it alone, and an empty one that the rule throws the text away.
void tst_catalogrules::meaningRules_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("native Arabic") << "native"
                                   << "ناجح"
                                   << "";
    QTest::newRow("native Japanese") << "native"
                                     << "大郎"
                                     << "";
    // One part in Latin letters is enough to keep the text, since it may hold the gloss.
    QTest::newRow("native mixed with Latin") << "native"
                                             << "مريم: beloved"
                                             << "مريم: beloved";
    // The whole sentence is the fixed opening and its quoted glosses, so the quotes go and "or"
    // joins what is left.
    QTest::newRow("strict gloss") << "quoted"
                                  << "The name means 'intelligent' or 'wise'."
                                  << "intelligent or wise";
    // A native spelling in brackets between the name and "means" does not stop the match.
    QTest::newRow("strict gloss with native spelling") << "quoted"
                                                       << "The name Amron (אַמְרוֹן) means 'a song' or 'to sing'."
                                                       << "a song or to sing";
    // The small "the" keeps this rule off. The same text under "sentence God's kept" is mended by
    // the sentence rule.
    QTest::newRow("strict gloss lower case") << "quoted"
                                             << "the name means 'Praise God' or 'God's will'"
                                             << "the name means 'Praise God' or 'God's will'";
    // Words follow the quoted gloss, and taking "dew" alone would lose them. "sentence means"
    // below shows what the other rule makes of this text.
    QTest::newRow("loose gloss left to the sentence rule")
        << "quoted"
        << "The name Jaleh means 'dew', symbolizing freshness and beauty."
        << "The name Jaleh means 'dew', symbolizing freshness and beauty.";
    // "candle maker" explains Chandler, not the name at hand, so it must not be taken as this
    // name's gloss.
    QTest::newRow("variant sentence not a gloss") << "quoted"
                                                  << "The name is a variant of Chandler, which means 'candle maker'."
                                                  << "The name is a variant of Chandler, which means 'candle maker'.";
    // Four things happen: the opening up to "means" goes, the quotes around "dew" go, the first
    // letter becomes a capital and the final full stop is dropped.
    QTest::newRow("sentence means") << "sentence"
                                    << "The name Jaleh means 'dew', symbolizing freshness and beauty."
                                    << "Dew, symbolizing freshness and beauty";
    // Here "is" goes with the opening, but the quotes stay, because they stand later in the
    // sentence and not around its first words.
    QTest::newRow("sentence is") << "sentence"
                                 << "The name is a variant of Chandler, which means 'candle maker'."
                                 << "A variant of Chandler, which means 'candle maker'";
    // This verb carries sense, so it stays and opens the result.
    QTest::newRow("sentence verb") << "sentence"
                                   << "The name refers to the soft fiber obtained from the cotton plant."
                                   << "Refers to the soft fiber obtained from the cotton plant";
    // The apostrophe in "God's" must not be taken for a closing quote, or the second gloss would
    // break off after "God".
    QTest::newRow("sentence God's kept") << "sentence"
                                         << "the name means 'Praise God' or 'God's will'"
                                         << "Praise God or God's will";
    // Without such an opening nothing changes, not even the small first letter.
    QTest::newRow("sentence plain") << "sentence"
                                    << "grace, favor"
                                    << "grace, favor";
    QTest::newRow("no specific meaning") << "none"
                                         << "A modern invented name with no specific meaning."
                                         << "";
    QTest::newRow("unknown meaning") << "none"
                                     << "Unknown meaning"
                                     << "";
    // The whole text goes, including the part after the semicolon, which adds nothing about a
    // meaning.
    QTest::newRow("no established") << "none"
                                    << "No established meaning; a modern invented name."
                                    << "";
    QTest::newRow("does not have") << "none"
                                   << "Akeya is often viewed as a modern or phonetic variant and does not have a "
                                      "widely recognized meaning."
                                   << "";
    // "known" also ends the word "unknown", so the rule must not act on those letters alone.
    QTest::newRow("a real meaning") << "none"
                                    << "known as the wise one"
                                    << "known as the wise one";
    // The label goes and the sentence stays, quotes and all; making a gloss of it is left to other
    // rules.
    QTest::newRow("debris language") << "debris"
                                     << "language: Means 'meadow' or 'clearing in a forest'."
                                     << "Means 'meadow' or 'clearing in a forest'.";
    // The language goes along with its label, up to and including the dash.
    QTest::newRow("debris language and dash") << "debris"
                                              << "Language: German - 'bold warrior' or 'brave army'."
                                              << "'bold warrior' or 'brave army'.";
    // Nothing follows the language, so no meaning is left.
    QTest::newRow("debris bare language") << "debris"
                                          << "language: English"
                                          << "";
    // The label stands inside brackets and not at the front, so the text is not touched.
    QTest::newRow("debris none") << "debris"
                                 << "pureza, inocencia (meaning: purity, innocence)"
                                 << "pureza, inocencia (meaning: purity, innocence)";
    // Capital and full stop make no difference to the word.
    QTest::newRow("bare male") << "bare"
                               << "Male."
                               << "";
    QTest::newRow("bare name") << "bare"
                               << "name"
                               << "";
    // A bare word counts when it is the whole text; with "warrior" beside it, "male" is part of a
    // gloss.
    QTest::newRow("bare not") << "bare"
                              << "male warrior"
                              << "male warrior";
    // The test passes "Hebrew" as the origin for every row of this rule, and the text must equal
    // it, not just begin with it.
    QTest::newRow("same as origin") << "origin"
                                    << "Hebrew"
                                    << "";
    QTest::newRow("not the origin") << "origin"
                                    << "Hebrew song"
                                    << "Hebrew song";
    // All four words are in the test's set of names, so the list says nothing of the meaning.
    QTest::newRow("only names") << "names"
                                << "Valden, Valen, Valdane, Regla"
                                << "";
    // Both words are in the set as well, yet two joined by "or" can be a real gloss, cinnamon
    // being a spice.
    QTest::newRow("two names and or stay") << "names"
                                           << "Cassia or Cinnamon"
                                           << "Cassia or Cinnamon";
    // "the valley" is not a name, and one such part keeps the whole list.
    QTest::newRow("names and words") << "names"
                                     << "Valden, the valley, Valen"
                                     << "Valden, the valley, Valen";
}

void tst_catalogrules::meaningRules() {
    QFETCH(QString, rule);
    QFETCH(QString, text);
    QFETCH(QString, result);
    // Folded in the same way as the catalogue's names, so capitals and accents do not decide
    // whether a word is found.
    const QSet<QString> names = {NameFold::Fold(u"Valden"), NameFold::Fold(u"Valen"),  NameFold::Fold(u"Valdane"),
                                 NameFold::Fold(u"Regla"),  NameFold::Fold(u"Cassia"), NameFold::Fold(u"Cinnamon")};
    // The last branch takes every rule name not listed before it, so a misspelled rule in the
    // table would silently run OnlyNames().
    QString got;
    if (rule == "native")
        got = MeaningRules::IsNativeSpelling(text) ? QString() : text;
    else if (rule == "quoted")
        got = MeaningRules::QuotedGloss(text);
    else if (rule == "sentence")
        got = MeaningRules::NameSentence(text);
    else if (rule == "none")
        got = MeaningRules::NoMeaning(text);
    else if (rule == "debris")
        got = MeaningRules::FieldDebris(text);
    else if (rule == "bare")
        got = MeaningRules::BareWord(text);
    else if (rule == "origin")
        got = MeaningRules::SameAsOrigin(text, "Hebrew");
    else
        got = MeaningRules::OnlyNames(text, names);
    QCOMPARE(got, result);
}

// An empty gloss means the notes offer none. When the notes give two, the first alone is taken.
void tst_catalogrules::glossFromNotes_data() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("gloss");
    // 'Tyler' and 'tieuleor' are quoted too, but as a name and a word. The quote after "meaning"
    // counts, and 'brick maker' is left out.
    QTest::newRow("Tyler") << "The name 'Tyler' has its origins in Old French, derived from the word 'tieuleor', "
                              "meaning 'tile maker' or 'brick maker'. It was originally a surname."
                           << "tile maker";
    QTest::newRow("Sutton") << "Sutton is an English surname that has transitioned into use as a first name. The "
                               "name means 'from the south town' or 'south settlement.'"
                            << "from the south town";
    // The gloss may also follow "word for", with no "meaning" or "means" in the sentence.
    QTest::newRow("Rex") << "Rex is a name derived from the Latin word for 'king', making it a name associated with "
                            "strength."
                         << "king";
    // Nothing is quoted, and guessing "group of people" from the sentence would be wrong.
    QTest::newRow("none") << "Crew is an English name that originally referred to a group of people working together."
                          << "";
    // The quoted text follows "meaning" but is the Arabic root itself, which tells an English
    // reader nothing.
    QTest::newRow("native only") << "Aabidah is derived from the Arabic root meaning 'ع ب د' in Arabic."
                                 << "";
}

void tst_catalogrules::glossFromNotes() {
    QFETCH(QString, notes);
    QFETCH(QString, gloss);
    QCOMPARE(MeaningRules::GlossFromNotes(notes), gloss);
}

// "kind" tells what sort of label came in, not what the result is. Placeholders and labels that
// are no origin both end as "Unknown", and the kind alone keeps them apart.
void tst_catalogrules::origins_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("origin");
    // Held as int and cast back in origins(), so the column needs no metatype for the enum.
    QTest::addColumn<int>("kind");
    const int language = int(OriginRules::Kind::Language);
    const int country = int(OriginRules::Kind::Country);
    const int placeholder = int(OriginRules::Kind::Placeholder);
    const int notOrigin = int(OriginRules::Kind::NotOrigin);
    QTest::newRow("ISO language") << "Hebrew"
                                  << "Hebrew" << language;
    QTest::newRow("ISO historic language") << "Old Norse"
                                           << "Old Norse" << language;
    QTest::newRow("ISO family") << "Slavic"
                                << "Slavic" << language;
    // A country gives the adjective of its people, so "United States" and "USA" meet in
    // "American".
    QTest::newRow("United States") << "United States"
                                   << "American" << country;
    QTest::newRow("USA") << "USA"
                         << "American" << country;
    QTest::newRow("India") << "India"
                           << "Indian" << country;
    QTest::newRow("Nigeria by ending") << "Nigeria"
                                       << "Nigerian" << country;
    // Japanese is a language as well, but the label named a country and the kind stays Country.
    QTest::newRow("Japan") << "Japan"
                           << "Japanese" << country;
    // The countries are many and their language is one, so the label counts as a language.
    QTest::newRow("speaking countries") << "Spanish-speaking countries"
                                        << "Spanish" << language;
    QTest::newRow("English-speaking") << "English-speaking countries"
                                      << "English" << language;
    QTest::newRow("placeholder") << "Unknown"
                                 << "Unknown" << placeholder;
    // A word that says the origin is open ends like "Unknown" and does not become an origin of its
    // own.
    QTest::newRow("Various") << "Various"
                             << "Unknown" << placeholder;
    QTest::newRow("N/A") << "N/A"
                         << "Unknown" << placeholder;
    // Descriptions of a name reach the origin field too. They are told apart from placeholders,
    // because they hold text that was meant for something else.
    QTest::newRow("adjective") << "Beautiful"
                               << "Unknown" << notOrigin;
    QTest::newRow("meaning") << "God is my oath"
                             << "Unknown" << notOrigin;
    QTest::newRow("field left-over") << "meaningDetail"
                                     << "Unknown" << notOrigin;
    QTest::newRow("kind of name") << "Fictional"
                                  << "Unknown" << notOrigin;
    QTest::newRow("invented") << "Invented"
                              << "Unknown" << notOrigin;
    // The plural of a people leads to the singular: "Greeks" to "Greek".
    QTest::newRow("plural") << "Greeks"
                            << "Greek" << language;
    QTest::newRow("origin suffix") << "African origin"
                                   << "African" << language;
    QTest::newRow("origins suffix") << "African origins"
                                    << "African" << language;
    QTest::newRow("code left-over") << "AAV"
                                    << "African American" << language;
    QTest::newRow("AAVE") << "Aave"
                          << "African American" << language;
    // Lakota is more exact than the words before the bracket, so it wins. In the next two rows the
    // bracket names no people, and the part before it is used.
    QTest::newRow("bracket names the people") << "Native American (Lakota)"
                                              << "Lakota" << language;
    QTest::newRow("bracket says more") << "Chinese (simplified)"
                                       << "Chinese" << language;
    QTest::newRow("bracket native script") << "Arabic (حَرِير)"
                                           << "Arabic" << language;
    // Of two origins the first is kept, since a row holds one.
    QTest::newRow("slash") << "Spanish/Portuguese"
                           << "Spanish" << language;
    QTest::newRow("other spelling") << "Farsi"
                                    << "Persian" << language;
    QTest::newRow("hyphen") << "African-American English"
                            << "African American" << language;
    QTest::newRow("culture") << "Biblical"
                             << "Biblical" << language;
    QTest::newRow("Scottish") << "Scottish"
                              << "Scottish" << language;
}

// Checks the label twice, through Map() and through Canonical(), which must agree.
void tst_catalogrules::origins() {
    QFETCH(QString, label);
    QFETCH(QString, origin);
    QFETCH(int, kind);
    // Comes before the first Map(), so a machine without the package fails with this message and
    // not with a list of puzzling origins.
    QVERIFY2(OriginRules::IsoCodesLoaded(), "the iso-codes package is not installed");
    const OriginRules::Result r = OriginRules::Map(label);
    QCOMPARE(r.origin, origin);
    QCOMPARE(int(r.kind), kind);
    QCOMPARE(OriginRules::Canonical(label), origin);
    // A mapped origin maps to itself: an upgrade may map a stored origin again.
    QCOMPARE(OriginRules::Canonical(origin), origin);
}

// "suffixCopy" is independent of the mended spelling: "Anthony Jr." comes back unchanged and is
// still marked as a copy of Anthony.
void tst_catalogrules::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<bool>("suffixCopy");
    // Replaces the first of the two Cyrillic letters by a Latin i, which leaves "Anei" with a
    // Cyrillic a at its end. To the eye it already reads "Aneia".
    QTest::newRow("Cyrillic a") << QString::fromUtf8("Ane\u0438\u0430").replace(QChar(0x0438), QLatin1Char('i'))
                                << "Aneia" << false;
    // The letter stands for an R by its shape. Going by its sound would give "Veyaa".
    QTest::newRow("Cyrillic ya") << "Veяa"
                                 << "Vera" << false;
    QTest::newRow("Cyrillic i") << "Zhakarі"
                                << "Zhakari" << false;
    // Three Greek letters follow a Latin N, and each goes to the Latin letter that fits "Niko".
    QTest::newRow("Greek omicron") << "Nικο"
                                   << "Niko" << false;
    // Written wholly in Greek letters, so nothing is mixed and nothing is changed.
    QTest::newRow("Greek name kept") << "Ελένη"
                                     << "Ελένη" << false;
    // Each letter before a full stop is a capital in an initialism, not just the first one.
    QTest::newRow("initialism") << "C.j."
                                << "C.J." << false;
    QTest::newRow("initialism three") << "j.d."
                                      << "J.D." << false;
    QTest::newRow("plain") << "Miguel Ángel"
                           << "Miguel Ángel" << false;
    QTest::newRow("Jr.") << "Anthony Jr."
                         << "Anthony Jr." << true;
    QTest::newRow("Jr") << "Daniel Jr"
                        << "Daniel Jr" << true;
    // The suffix counts even with no name in front of it.
    QTest::newRow("Jr alone") << "Jr"
                              << "Jr" << true;
    QTest::newRow("II") << "Henry II"
                        << "Henry II" << true;
    // Written out, it is given as a first name, unlike "Jr".
    QTest::newRow("Junior alone is a name") << "Junior"
                                            << "Junior" << false;
}

void tst_catalogrules::names() {
    QFETCH(QString, name);
    QFETCH(QString, canonical);
    QFETCH(bool, suffixCopy);
    QCOMPARE(NameRules::Canonical(name), canonical);
    QCOMPARE(NameRules::IsSuffixCopy(name), suffixCopy);
    // Holds for every row: after mending, no name may combine letters of two scripts.
    QVERIFY(!NameRules::MixesScripts(NameRules::Canonical(name)));
}

// The second word's small letter hints at one name split in two. The joined form is used if the
// catalogue has it; otherwise the name is dropped, shown here as an empty result.
void tst_catalogrules::spelledOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::newRow("joined where the catalogue has it") << "Alec zander"
                                                       << "Aleczander";
    // "Dawnyell" is not in the test's set, so there is no name to mend it to.
    QTest::newRow("dropped where it has not") << "Dawn yell"
                                              << "";
    QTest::newRow("A mear") << "A mear"
                            << "Amear";
    // The second word has its capital, so this is a double name and is not looked up.
    QTest::newRow("double name stays") << "Miguel Ángel"
                                       << "Miguel Ángel";
    // "de" is small as well but is a particle between two names, which must not be joined.
    QTest::newRow("particle stays") << "Juan de Dios"
                                    << "Juan de Dios";
    QTest::newRow("one word") << "Ana"
                              << "Ana";
}

void tst_catalogrules::spelledOut() {
    QFETCH(QString, name);
    QFETCH(QString, result);
    const QSet<QString> names = {NameFold::Fold(u"Aleczander"), NameFold::Fold(u"Amear")};
    QCOMPARE(NameRules::JoinSpelledOut(name, names), result);
    // Does not depend on the row: a cell that lists two spellings with a slash is split into both,
    // in their order.
    QCOMPARE(NameRules::SplitListed("Nikky/Nikka"), (QStringList{"Nikky", "Nikka"}));
}

// Each entry is a year, its births and its rank. The years leave gaps of 69 and 74, and one rank
// is far above the others, so the coding cannot rely on small steps.
void tst_catalogrules::birthsBlob() {
    const QList<BirthsBlob::Year> years = {{1880, 7065, 1}, {1881, 6919, 1}, {1950, 5, 4211}, {2024, 14718, 1}};
    const QByteArray blob = BirthsBlob::Encode(years);
    QCOMPARE(BirthsBlob::Decode(blob), years);
    // The limit is 32 bytes for four years, less than two 32-bit numbers a year although three
    // numbers are stored.
    QVERIFY(blob.size() < 4 * 8);
    // One byte short gives no years at all, not the three that could still be read: a damaged blob
    // must not pass for a shorter history.
    QVERIFY(BirthsBlob::Decode(blob.chopped(1)).isEmpty());
    QVERIFY(BirthsBlob::Decode(QByteArray()).isEmpty());
}

// A name with two meanings in the source, and siblings that only meet after their origin or name is mended.
void tst_catalogrules::siblingsMergeIntoOneRow() {
    // Seven entries become three rows. "Leader" repeats "leader" but for its capital, and the
    // empty meaning adds nothing. The boy Aabidah stays apart from the girl, since sex is part of
    // what makes a row.
    TestInstallation inst({{"A mear", "B", "Arabic", "leader"},
                           {"A mear", "B", "Arabic", "prince"},
                           {"A mear", "B", "Arabic", "Leader"},
                           {"Aabidah", "G", "Arabic", "devoted or worshipper"},
                           {"Aabidah", "G", "Arabic", "female worshipper of God"},
                           {"Aabidah", "G", "Arabic", ""},
                           {"Aabidah", "B", "Arabic", "worshipper"}});
    QVERIFY(inst.ok());
    // Ordered by name and sex, so the comparison does not depend on the order in which the store
    // returns its rows.
    QCOMPARE(inst.column("select name_desc || '|' || name_sex || '|' || org_desc || '|' || meaning_name "
                         "from tblmaster, tblmeaning, tblorg where name_mid = meaning_id and name_orgid = org_id "
                         "order by name_desc, name_sex"),
             (QStringList{"A mear|B|Arabic|leader; prince", "Aabidah|B|Arabic|worshipper",
                          "Aabidah|G|Arabic|devoted or worshipper; female worshipper of God"}));
    // No meaning row is left without a name: the merged-away "leader" went with it.
    QCOMPARE(inst.value("select count(*) from tblmeaning where meaning_id not in (select name_mid from tblmaster)"),
             "0");

    // The faults siblings caused: the tick, the shortlist, the report's join and the selection limit.
    QVERIFY(inst.db->ExecuteSQL(Sql("update tblmaster set name_select = 'Y' where name_desc = 'A mear' and "
                                    "name_orgid = (select org_id from tblorg where org_desc = 'Arabic') and "
                                    "name_sex = 'B'")));
    // With siblings, the update above would have ticked one row for each meaning.
    QCOMPARE(inst.value("select count(*) from tblmaster where name_select = 'Y'"), "1");
    // Writes the origin's text into name_orgid, unlike tblmaster, which keeps an id there. The
    // join below compares that text with 'Arabic' in tbltopn.
    QVERIFY(inst.db->ExecuteSQL(
        Sql("insert into tblresult (name_desc, name_orgid, name_sex, name_meaning, name_first, name_select) "
            "select name_desc, org_desc, name_sex, meaning_name, name_first, name_select from tblmaster, tblmeaning, "
            "tblorg where name_mid = meaning_id and name_orgid = org_id and name_select = 'Y'")));
    QCOMPARE(inst.value("select count(*) from tblresult"), "1");
    QVERIFY(inst.db->ExecuteSQL(Sql("insert into tbltopn values ('01', 'A mear', 'Arabic', 'B', 'leader; prince')")));
    // Joins on name, origin and sex without the meaning. Several rows alike in those three would
    // each match the one shortlist entry and raise the count.
    QCOMPARE(inst.value("select count(*) from tbltopn A, tblResult B where A.t10_name = B.name_desc and "
                        "A.t10_orgid = B.name_orgid and A.t10_sex = B.name_sex"),
             "1");
}

// Copies the stored row and changes nothing but the name's capitals, so "AABIDAH" has to count as
// the same name for the insert to be refused.
void tst_catalogrules::storeRefusesASibling() {
    TestInstallation inst({{"Aabidah", "G", "Arabic", "devoted"}});
    QVERIFY(inst.ok());
    // Set before the statement that is meant to fail, so the prompter is ready for what the
    // failure reports.
    inst.prompter.expectAny();
    QVERIFY(!inst.db->ExecuteSQL(Sql("insert into tblmaster (name_first, name_desc, name_sex, name_mid, name_orgid, "
                                     "name_select) select name_first, 'AABIDAH', name_sex, name_mid, name_orgid, 'N' "
                                     "from tblmaster")));
    // The refused insert must neither add a row nor take the first one away.
    QCOMPARE(inst.value("select count(*) from tblmaster"), "1");
}

void tst_catalogrules::importCleansAFixture() {
    // Seven records, each with a fault of its own kind. The first two differ in a Cyrillic a at
    // the end of the name, and must come out under one spelling.
    CatalogImport import;
    import.addRecord("aneiа", "f", R"({"name":"Aneiа","country":["Greece"],"meaning":[{"Greek":"grace"}]})");
    import.addRecord("aneia", "f", R"({"name":"Aneia","country":["Greece"],"meaning":[{"Greek":"favor"}]})");
    import.addRecord("najeh", "m",
                     R"({"name":"Najeh","country":["Arabic-speaking countries"],"meaning":[{"Arabic":"ناجح"}],)"
                     R"("notes":"Najeh comes from Arabic, meaning 'successful'.","pronunciation":"NAH-jeh"})");
    import.addRecord("tyler", "m",
                     R"({"name":"Tyler","country":["United States","England"],"meaning":[],)"
                     R"("notes":"derived from the word 'tieuleor', meaning 'tile maker' or 'brick maker'."})");
    import.addRecord("aidan", "m", R"({"name":"Aidan","country":["Ireland"],"meaning":[{"Beautiful":"little fire"}]})");
    import.addRecord("anthony jr.", "m", R"({"name":"Anthony Jr.","country":["USA"],"meaning":["priceless"]})");
    import.addRecord("ivry", "m", R"({"name":"Ivry","country":["Israel"],"meaning":[{"Hebrew":"Hebrew"}]})");
    QStringList got;
    for (const CatalogName& r : import.rows())
        got << QStringList{r.name, r.sex, r.origin, r.meaning}.join(QLatin1Char('|'));
    // Najeh's and Tyler's glosses come from their notes. Aidan's "Beautiful" is no origin, so his
    // country gives Irish. Anthony Jr. has no row, being a copy of Anthony. Ivry's meaning only
    // repeats the origin; he loses it but keeps his row.
    QCOMPARE(got, (QStringList{"Aneia|G|Greek|grace", "Aneia|G|Greek|favor", "Najeh|B|Arabic|successful",
                               "Tyler|B|English|tile maker", "Aidan|B|Irish|little fire", "Ivry|B|Hebrew|"}));
    const QList<CatalogDetail> details = import.details();
    // The Arabic word was no gloss, but it is not lost: it moves from the meaning to the detail.
    // Index 2 is Najeh, after the two Aneia records.
    QCOMPARE(details.at(2).nativeSpelling, QStringLiteral("ناجح"));
    QCOMPARE(details.at(2).pronunciation, QStringLiteral("NAH-jeh"));
    // The counts are searched by a part of the rule's text, so the order of the rules does not
    // matter. The number must be exactly 1, for Najeh.
    bool counted = false;
    for (const auto& [rule, n] : import.ruleCounts())
        counted = counted || (rule.contains("native spelling") && n == 1);
    QVERIFY(counted);
}

// Each rule on texts of the names data as it holds them (the name they belong to in the row's name).
void tst_catalogrules::glossRules_data() {
    // "quoted" runs MeaningQuoted(), "nothing" runs SaysNothing(), and other values run
    // IsSourceWord(), whose yes or no stands in the result column as "source" or "gloss".
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // The gloss is taken out of the sentence, without its quotes and the full stop. "Uilliam" is a
    // name the sentence mentions and stays behind.
    QTest::newRow("Liam: gloss inside a sentence") << "quoted"
                                                   << "Liam"
                                                   << "A short form of the name Uilliam, meaning 'resolute protector'."
                                                   << "resolute protector";
    // Both quotes are kept here, while GlossFromNotes() takes the first one alone.
    QTest::newRow("two glosses") << "quoted"
                                 << "Noah"
                                 << "From Hebrew, meaning 'rest' or 'comfort'."
                                 << "rest or comfort";
    QTest::newRow("means with a quote") << "quoted"
                                        << "Zuri"
                                        << "Swahili word that means 'beautiful'"
                                        << "beautiful";
    // "meaning" without a quote after it does not mark where the gloss ends, so the text is
    // returned whole.
    QTest::newRow("no quote, no gloss taken") << "quoted"
                                              << "Aria"
                                              << "meaning air or song"
                                              << "meaning air or song";
    QTest::newRow("a plain gloss stays") << "quoted"
                                         << "Thomas"
                                         << "Twin"
                                         << "Twin";
    // Says that the name is new and special, but nothing of what it means.
    QTest::newRow("unique, contemporary") << "nothing"
                                          << "Jaylee"
                                          << "A unique, contemporary name."
                                          << "";
    QTest::newRow("modern invented") << "nothing"
                                     << "Kaysen"
                                     << "a modern invented name"
                                     << "";
    // Names the sex and the origin, which the row holds in columns of their own.
    QTest::newRow("Abigail: a note, not a gloss") << "nothing"
                                                  << "Abigail"
                                                  << "A female given name derived from Hebrew."
                                                  << "";
    QTest::newRow("modern American") << "nothing"
                                     << "Brantley"
                                     << "A modern American name"
                                     << "";
    // Two words about age and language, with no "name" among them, still say nothing.
    QTest::newRow("Modern English") << "nothing"
                                    << "Braxton"
                                    << "Modern English"
                                    << "";
    QTest::newRow("a modern blend of names") << "nothing"
                                             << "Jaxlynn"
                                             << "a modern blend of names"
                                             << "";
    QTest::newRow("unique creation") << "nothing"
                                     << "Kenzley"
                                     << "Unique creation"
                                     << "";
    // As the whole text, the word is the meaning of the name Unique. It is empty praise when words
    // such as "creation" follow it.
    QTest::newRow("Unique alone is a gloss") << "nothing"
                                             << "Unique"
                                             << "Unique"
                                             << "Unique";
    // Points to Jessica, where a reader can look further, so it says something.
    QTest::newRow("a variant names another name") << "nothing"
                                                  << "Jesica"
                                                  << "A variation of the name Jessica."
                                                  << "A variation of the name Jessica.";
    // Has the word "name" in it like the rows above, but "beauty" is a meaning.
    QTest::newRow("a gloss with the word name") << "nothing"
                                                << "Ebony"
                                                << "A name of beauty"
                                                << "A name of beauty";
    QTest::newRow("a gloss stays") << "nothing"
                                   << "Olivia"
                                   << "olive tree"
                                   << "olive tree";
    // The Latin form the name comes from, not an explanation of it. Such a word belongs with the
    // native spelling and not with the meaning.
    QTest::newRow("Barbara: Barbarus") << "source"
                                       << "Barbara"
                                       << "Barbarus"
                                       << "source";
    QTest::newRow("Grace: gratia") << "source"
                                   << "Grace"
                                   << "gratia"
                                   << "source";
    QTest::newRow("William: Willihelm") << "source"
                                        << "William"
                                        << "Willihelm"
                                        << "source";
    QTest::newRow("Tracy: Tracius") << "source"
                                    << "Tracy"
                                    << "Tracius"
                                    << "source";
    // The last letter is not one of the English alphabet and must not keep the word from being
    // seen as a form of the name.
    QTest::newRow("Haeley: Haeð") << "source"
                                  << "Haeley"
                                  << "Haeð"
                                  << "source";
    // As close to its name as "Barbarus" is to Barbara, but an English word. Likeness alone must
    // not decide, or real glosses would be lost.
    QTest::newRow("Generoso: Generous is a gloss") << "source"
                                                   << "Generoso"
                                                   << "Generous"
                                                   << "gloss";
    QTest::newRow("Florena: Flowering is a gloss") << "source"
                                                   << "Florena"
                                                   << "Flowering"
                                                   << "gloss";
    QTest::newRow("Caleb: Dog is a gloss") << "source"
                                           << "Caleb"
                                           << "Dog"
                                           << "gloss";
    // The name begins with nearly the whole word, which still is its meaning.
    QTest::newRow("Rosella: rose is a gloss") << "source"
                                              << "Rosella"
                                              << "rose"
                                              << "gloss";
    // A source form is a single word, so a phrase is a gloss without a look at the name.
    QTest::newRow("two words are no source form") << "source"
                                                  << "Marinus"
                                                  << "of the sea"
                                                  << "gloss";
}

void tst_catalogrules::glossRules() {
    QFETCH(QString, rule);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, result);
    if (rule == QLatin1String("quoted"))
        QCOMPARE(MeaningRules::MeaningQuoted(text), result);
    else if (rule == QLatin1String("nothing"))
        QCOMPARE(MeaningRules::SaysNothing(text), result);
    else
        QCOMPARE(MeaningRules::IsSourceWord(text, name), result == QLatin1String("source"));
}

// An empty language means that the notes name none. A place where the name is used, or a people,
// must not be taken for the language it comes from.
void tst_catalogrules::originFromNotes_data() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("language");
    // "English" stands nearer the start, but it tells how Sarah is written. The language beside
    // 'princess' is the one wanted.
    QTest::newRow("Sariyah: in Hebrew")
        << "Sariyah may derive from the name 'Sariah', a name that shares its roots with the biblical name 'Sarai' "
           "(Sarah in English), which means 'princess' in Hebrew: שָׂרָה."
        << "Hebrew";
    QTest::newRow("of Latin origin") << "Olivia is of Latin origin, derived from 'oliva', meaning 'olive tree'."
                                     << "Latin";
    // The language comes before "surname", with no "origin" or "from" in the sentence.
    QTest::newRow("an English surname") << "Sutton is an English surname meaning 'south town'."
                                        << "English";
    QTest::newRow("from the Greek") << "It comes from the Greek 'sophia', wisdom."
                                    << "Greek";
    // Popularity in a country says where the name is given and not where it comes from.
    QTest::newRow("a country is no language")
        << "The name is popular in Nigeria and Ghana, given to girls born on a Friday."
        << "";
    // Map() turns nearly this same label into English, but in running text it tells of the name's
    // use alone.
    QTest::newRow("used in English-speaking countries") << "It has become popular in English-speaking countries."
                                                        << "";
    // Has the same "is of ... origin" as Olivia's notes, so the word itself must be judged:
    // Ghanaian is a nationality.
    QTest::newRow("a nationality is no language") << "Kofi is of Ghanaian origin."
                                                  << "";
    QTest::newRow("nothing named") << "A name chosen for its sound."
                                   << "";
}

void tst_catalogrules::originFromNotes() {
    QFETCH(QString, notes);
    QFETCH(QString, language);
    QCOMPARE(OriginRules::FromNotes(notes), language);
}

// True for peoples without a language of that name. It lets a better origin from the notes take
// the place of one that just tells the country.
void tst_catalogrules::nationalities_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("nationality");
    QTest::newRow("Indian") << "Indian" << true;
    QTest::newRow("Nigerian") << "Nigerian" << true;
    QTest::newRow("American") << "American" << true;
    // Covers a whole region, which is no more a language than a single country is.
    QTest::newRow("West African") << "West African" << true;
    QTest::newRow("Zimbabwean") << "Zimbabwean" << true;
    QTest::newRow("Hebrew") << "Hebrew" << false;
    // The people's name is the language's name too, so the origin is good as it stands.
    QTest::newRow("Japanese") << "Japanese" << false;
    QTest::newRow("Scottish Gaelic") << "Scottish Gaelic" << false;
    // "American" alone is a nationality, so the test must look at the whole origin and not at its
    // last word.
    QTest::newRow("African American") << "African American" << false;
}

void tst_catalogrules::nationalities() {
    QFETCH(QString, origin);
    QFETCH(bool, nationality);
    QCOMPARE(OriginRules::IsNationality(origin), nationality);
    // The data's misspelling is the same people.
    QCOMPARE(OriginRules::Map(QStringLiteral("Zimbabweian")).origin, QStringLiteral("Zimbabwean"));
    // These fixed spellings do not depend on the row and are checked again with each one.
    QCOMPARE(OriginRules::Map(QStringLiteral("Sansekrit")).origin, QStringLiteral("Sanskrit"));
    QCOMPARE(OriginRules::Map(QStringLiteral("Old Nordic")).origin, QStringLiteral("Old Norse"));
}

// "kind" holds one of three words, so each name is tested against both lists and can be on one of
// them at most. "fixed" is the name after its inner capitals are mended.
void tst_catalogrules::nameHygiene_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fixed");
    // Words that stand where no name was given. Two spellings of one, joined and in two words, are
    // both caught, and the capitals of "Baby Girl" stay.
    for (const char* n : {"Unknown", "Infant", "Notnamed", "Babygirl", "Baby Girl", "Male", "Abcde", "Espn", "Unnamed"})
        QTest::newRow(n) << n << "placeholder" << n;
    // The spelling in full capitals must be caught as well, and FixInnerCapitals() leaves it as it
    // is.
    for (const char* n : {"Connard", "Pervie", "CONNARD"})
        QTest::newRow(n) << n << "offensive" << n;
    // Near misses that must stay names: Espen beside "Espn", Infanta beside "Infant", Malena
    // beside "Male", Conrad beside "Connard".
    for (const char* n : {"Mary", "Babette", "Malena", "Espen", "Conrad", "Percy", "Dick", "Infanta"})
        QTest::newRow(n) << n << "name" << n;
    // The second capital is a slip of the shift key, with no prefix before it that would explain
    // it.
    QTest::newRow("DImon") << "DImon"
                           << "name"
                           << "Dimon";
    // Two names run together become one word with one capital; the rule does not split them.
    QTest::newRow("AmeliaJames") << "AmeliaJames"
                                 << "name"
                                 << "Ameliajames";
    // "Mc" is a prefix that is followed by a capital, as are "De" and "La" in the next rows.
    QTest::newRow("McKenzie") << "McKenzie"
                              << "name"
                              << "McKenzie";
    QTest::newRow("DeShawn") << "DeShawn"
                             << "name"
                             << "DeShawn";
    QTest::newRow("LaToya") << "LaToya"
                            << "name"
                            << "LaToya";
    // A capital after an apostrophe, a hyphen or a blank begins a new part and is not an inner
    // one.
    QTest::newRow("O'Brien") << "O'Brien"
                             << "name"
                             << "O'Brien";
    QTest::newRow("Anna-Maria") << "Anna-Maria"
                                << "name"
                                << "Anna-Maria";
    // Two capitals and nothing else are initials, as in DisplayName().
    QTest::newRow("JD") << "JD"
                        << "name"
                        << "JD";
    QTest::newRow("Mary Jane") << "Mary Jane"
                               << "name"
                               << "Mary Jane";
}

// Each name goes through both predicates, so a placeholder must not count as offensive, nor the
// other way round.
void tst_catalogrules::nameHygiene() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, fixed);
    QCOMPARE(NameRules::IsPlaceholder(name), kind == QLatin1String("placeholder"));
    QCOMPARE(NameRules::IsOffensive(name), kind == QLatin1String("offensive"));
    QCOMPARE(NameRules::FixInnerCapitals(name), fixed);
}

// "full" means a first name with a surname, which is a person and not a name to give. The births
// of the single words in fullNames() decide it.
void tst_catalogrules::fullNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("full");
    QTest::newRow("Mary Jane") << "Mary Jane" << false;
    QTest::newRow("Miguel Ángel") << "Miguel Ángel" << false;
    // The words between María and Ángeles are particles. They have no births in the table and must
    // not make this a person's name.
    QTest::newRow("María de los Ángeles") << "María de los Ángeles" << false;
    // "chaka" has 841 births but "khan" has 0, so the second word is not used as a first name.
    QTest::newRow("Chaka Khan") << "Chaka Khan" << true;
    // Some births are not enough: "kinte" has 213, while the 3000 of "angeles" do pass.
    QTest::newRow("Kunta Kinte") << "Kunta Kinte" << true;
    QTest::newRow("one word") << "Khan" << false;
}

void tst_catalogrules::fullNames() {
    QFETCH(QString, name);
    QFETCH(bool, full);
    // Births of each word given as a girl's or a boy's first name, as the births data counts them.
    const QHash<QString, qlonglong> births = {
        {"mary", 4000000}, {"jane", 378486}, {"miguel", 400000}, {"angel", 261068}, {"maria", 500000},
        {"angeles", 3000}, {"chaka", 841},   {"khan", 0},        {"kunta", 20},     {"kinte", 213}};
    // The rule asks for births through a function, so it runs here without a births file. Each
    // word is folded first, as "Ángel" has to find "angel", and a word not in the table counts as
    // 0.
    QCOMPARE(NameRules::IsFullName(name, [&](const QString& w) { return births.value(NameFold::Fold(w)); }), full);
}

// "own" holds the births under the sex in question and "other" those under the opposite one. A sex
// is rare when its share is under 1% and the other sex is common enough to judge by.
void tst_catalogrules::rareSex_data() {
    QTest::addColumn<qlonglong>("own");
    QTest::addColumn<qlonglong>("other");
    QTest::addColumn<bool>("rare");
    // 23,000 of 5,223,000 is about 0.4%. The share decides, however large the number itself is.
    QTest::newRow("James as a girl") << 23000LL << 5200000LL << true;
    // The name has no births on the other side, so these 6 are all it has and there is nothing to
    // call them rare against.
    QTest::newRow("Babygirl as a boy, 6 births") << 6LL << 0LL << false;
    // No births at all count as a share of 0%, given that the other sex has enough.
    QTest::newRow("no births beside a common other") << 0LL << 5000LL << true;
    // 10 of 1,000 is exactly 1%, and the limit itself is not rare yet.
    QTest::newRow("exactly 1%") << 10LL << 990LL << false;
    // 5 of 1,004 is about 0.5%, but 999 births on the other side are too few for the share to tell
    // anything.
    QTest::newRow("under 1% of a rare name") << 5LL << 999LL << false;
    QTest::newRow("Jordan, shared") << 120000LL << 500000LL << false;
}

void tst_catalogrules::rareSex() {
    QFETCH(qlonglong, own);
    QFETCH(qlonglong, other);
    QFETCH(bool, rare);
    QCOMPARE(NameRules::IsRareSex(own, other), rare);
}

void tst_catalogrules::repeatedMeaningsMerge() {
    // Thomas is "Twin" four times; the English row of Noah repeats nothing and stays.
    QList<CatalogName> rows{{"Thomas", "B", "English", "Twin"},
                            {"Thomas", "B", "Greek", "Twin"},
                            {"Thomas", "B", "German", "twin."},
                            {"Thomas", "B", "Italian", "Twin"},
                            {"Noah", "B", "Hebrew", "Rest, comfort"},
                            {"Noah", "B", "English", "To bring solace"},
                            {"Thomas", "G", "Greek", "Twin"},
                            {"Zara", "G", "Arabic", ""},
                            {"Zara", "G", "English", ""}};
    // Changes the list in place and returns the rows taken out: four boys named Thomas become one,
    // so 3 of the nine go.
    QCOMPARE(EtymologyRules::MergeRepeatedMeanings(rows), 3);
    QStringList got;
    for (const CatalogName& r : rows)
        got << QStringList{r.name, r.sex, r.origin, r.meaning}.join(QLatin1Char('|'));
    // Greek stays although English came first in the list. Capitals and the full stop of "twin."
    // do not make a new meaning. The girl Thomas keeps her row, and Zara's two empty meanings are
    // not a repeat of each other.
    QCOMPARE(got, (QStringList{"Thomas|B|Greek|Twin", "Noah|B|Hebrew|Rest, comfort", "Noah|B|English|To bring solace",
                               "Thomas|G|Greek|Twin", "Zara|G|Arabic|", "Zara|G|English|"}));
}

// A reviewed entry takes the place of the data's rows of the same name and sex. Eight rows lose
// three and gain one, which leaves the six expected below.
void tst_catalogrules::reviewedEntriesLead() {
    QList<CatalogName> rows{{"Aaron", "B", "Hebrew", "exalted"},     {"Caleb", "B", "Hebrew", "Faithful, devoted"},
                            {"Caleb", "B", "English", "Dog"},        {"Jack", "B", "English", "God is gracious"},
                            {"Jack", "B", "French", "Man; freedom"}, {"Delilah", "G", "Weak", "Night"},
                            {"Delilah", "G", "Hebrew", "Delicate"},  {"Caleb", "G", "Hebrew", "Whole-hearted"}};
    const QList<ReviewedEtymology> reviewed{
        {"Caleb", "B", "Hebrew", "dog", "Kalev", "", "", 2},
        {"Jack", "B", "English", "God is gracious", "Jankin", "", "English pet form of John", 3},
        {"Delilah", "G", "Hebrew", "delicate", "Delila", "uncertain", "disputed", 4},
        {"Ian", "B", "Scottish Gaelic", "God is gracious", "Iain", "", "", 5},
        {"Kalev", "B", "Hebrew", "dog", "", "", "", 6}};
    // The function tells which names without a row may be added. It says yes to Ian alone, so the
    // reviewed Kalev leaves no trace in the result.
    const EtymologyRules::ReviewedCounts counts = EtymologyRules::ApplyReviewed(
        rows, reviewed, [](const QString& name, const QString&) { return name == QLatin1String("Ian"); });
    QStringList got;
    for (const CatalogName& r : rows)
        got << QStringList{r.name, r.sex, r.origin, r.meaning}.join(QLatin1Char('|'));
    // A replaced row keeps its place and a new one goes to the end. The girl Caleb is untouched,
    // because the entry is for the boy's name.
    QCOMPARE(got, (QStringList{"Aaron|B|Hebrew|exalted", "Caleb|B|Hebrew|dog", "Jack|B|English|God is gracious",
                               "Delilah|G|Hebrew|delicate", "Caleb|G|Hebrew|Whole-hearted",
                               "Ian|B|Scottish Gaelic|God is gracious"}));
    // Caleb, Jack and Delilah had rows to work on. Ian is counted under "added" and Kalev nowhere.
    QCOMPARE(counts.applied, 3);
    QCOMPARE(counts.added, 1);
    // Jack's English row counts too, although its meaning was already the reviewed one.
    QCOMPARE(counts.replaced, 3);
    QCOMPARE(counts.repeatsDropped, 1); // Caleb's English "Dog"
    QCOMPARE(counts.othersDropped, 2);  // Jack's French "Man; freedom", Delilah's "Weak: Night"
}

// The first table holds the origins that are recognised and the second those that are not. An
// unknown label is led to a known one when it is a near spelling of it, and is left out of the
// result otherwise.
void tst_catalogrules::misspelledOriginsMerge() {
    const QHash<QString, int> known{{"Sanskrit", 900}, {"Swahili", 300}, {"Hindi", 800}, {"Latin", 5000}};
    const QHash<QString, int> other{{"Sanskirt", 3}, {"Swahilli", 2}, {"Sindhi", 4}, {"Lattin", 1}, {"Weak", 1}};
    const QHash<QString, QString> merged = EtymologyRules::MisspelledOrigins(known, other);
    // The same letters with two neighbours swapped. The two rows below have a doubled letter
    // instead.
    QCOMPARE(merged.value("Sanskirt"), QStringLiteral("Sanskrit"));
    QCOMPARE(merged.value("Swahilli"), QStringLiteral("Swahili"));
    QCOMPARE(merged.value("Lattin"), QStringLiteral("Latin"));
    QVERIFY(!merged.contains("Sindhi")); // a language of its own, one letter from Hindi
    // No known origin is near it, so it gets no entry and is not forced onto the closest one.
    QVERIFY(!merged.contains("Weak"));
}

// Reads the table that ships with the tool and not a fixture, so an entry with a bad origin fails
// here when it is added.
void tst_catalogrules::shippedTableOriginsAreLanguages() {
    const ReviewedEtymologies::Table t = EtymologyRules::ShippedReviewed();
    // A table that could not be read might have no entries, and the loop below would then find no
    // fault in it.
    QVERIFY2(t.ok(), qPrintable(t.error));
    // Collected and reported together, so one run shows every bad line and not just the first.
    QStringList faults;
    for (const ReviewedEtymology& e : t.entries) {
        const OriginRules::Result r = OriginRules::Map(e.origin);
        // Three demands: the origin is a language, it already has its canonical spelling, and it
        // is not the name of a people without a language. The second keeps an entry from being
        // renamed when it is mapped again.
        if (r.kind != OriginRules::Kind::Language || r.origin != e.origin || OriginRules::IsNationality(e.origin))
            faults << QStringLiteral("line %1: %2 (%3) has the origin %4").arg(e.line).arg(e.name, e.sex, e.origin);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The faults of each kind, as the data holds them, through the whole import with the hand-checked entries.
void tst_catalogrules::importMendsTheExamples() {
    // Eleven records go in and ten rows come out. Many of these faults need several rules in turn,
    // which the tests of single rules cannot show.
    CatalogImport import;
    import.addRecord("caleb", "m",
                     R"({"name":"Caleb","country":["Hebrew","United States"],"meaning":[{"language":"Hebrew",)"
                     R"("meaning":"Faithful, devoted, whole hearted"},{"language":"English","meaning":"Dog"}]})");
    import.addRecord("thomas", "f",
                     R"({"name":"Thomas","country":["Greece","England"],"meaning":[{"Greek":"Twin"},)"
                     R"({"English":"Twin"},{"German":"Twin"}]})");
    import.addRecord("delilah", "m",
                     R"({"name":"Delilah","country":["Israel"],"meaning":[{"Hebrew":"Delicate","Weak,":"Night"}],)"
                     R"("notes":"Delilah is a name of Hebrew origin."})");
    import.addRecord("barbara", "f",
                     R"({"name":"Barbara","country":["Greece"],"meaning":[{"Greek":"Foreign; strange"},)"
                     R"({"Latin":"Barbarus"}]})");
    import.addRecord("liam", "m",
                     R"({"name":"Liam","meaning":[{"Irish":"A short form of the name Uilliam, meaning )"
                     R"('resolute protector'."}]})");
    import.addRecord("jaylee", "f",
                     R"({"name":"Jaylee","country":["United States"],"meaning":[{"English":"A unique, )"
                     R"(contemporary name."}],"notes":"A blend of Jay and Lee, meaning 'blue jay meadow'."})");
    import.addRecord("kofi", "m",
                     R"({"name":"Kofi","country":["Ghana"],"meaning":[{"Ghanaian":"born on Friday"}],)"
                     R"("notes":"Kofi is an Akan name."})");
    import.addRecord("sariyah", "f", R"({"name":"Sariyah","meaning":[],"notes":"It means 'princess' in Hebrew."})");
    import.addRecord("babygirl", "m", R"({"name":"Babygirl","meaning":[{"English":"baby girl"}]})");
    import.addRecord("connard", "m", R"({"name":"Connard","meaning":[{"French":"a fool"}]})");
    import.addRecord("dimon", "m", R"({"name":"DImon","meaning":[{"Greek":"twin"}]})");
    import.setReviewed({{ "Caleb", "B", "Hebrew", "dog", "Kalev", "", "", 2 }});
    QStringList got;
    for (const CatalogName& r : import.rows())
        got << QStringList{r.name, r.sex, r.origin, r.meaning}.join(QLatin1Char('|'));
    // Caleb's reviewed entry replaces both of his rows. Delilah's "Weak," is no origin, so "Night"
    // falls to Hebrew. Jaylee's empty phrase gives way to the gloss in her notes, and Kofi's
    // Ghanaian to the Akan of his. Sariyah gets both origin and meaning from her notes. Babygirl
    // and Connard are gone altogether.
    QCOMPARE(got, (QStringList{"Caleb|B|Hebrew|dog", "Thomas|G|Greek|Twin", "Delilah|B|Hebrew|Delicate",
                               "Delilah|B|Hebrew|Night", "Barbara|G|Greek|Foreign; strange",
                               "Liam|B|Irish|resolute protector", "Jaylee|G|English|blue jay meadow",
                               "Kofi|B|Akan|born on Friday", "Sariyah|G|Hebrew|princess", "Dimon|B|Greek|twin"}));
    const QList<CatalogDetail> details = import.details();
    // Details come one to a record, rows do not: Delilah's two rows share a detail, so Barbara is
    // at 3 here but fifth among the rows. Her Latin "Barbarus" was a source form; it left the
    // meanings and is kept here.
    QCOMPARE(details.at(3).nativeSpelling, QStringLiteral("Barbarus"));
}

QTEST_MAIN(tst_catalogrules)
#include "tst_catalogrules.moc"
