// SPDX-License-Identifier: MIT
#include "CatalogFixture.h"
#include "catalog/BirthsBlobEncode.h"
#include "catalog/CatalogImport.h"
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
};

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
    QTest::newRow("native mixed with Latin") << "native"
                                             << "مريم: beloved"
                                             << "مريم: beloved";
    QTest::newRow("strict gloss") << "quoted"
                                  << "The name means 'intelligent' or 'wise'."
                                  << "intelligent or wise";
    QTest::newRow("strict gloss with native spelling") << "quoted"
                                                       << "The name Amron (אַמְרוֹן) means 'a song' or 'to sing'."
                                                       << "a song or to sing";
    QTest::newRow("strict gloss lower case") << "quoted"
                                             << "the name means 'Praise God' or 'God's will'"
                                             << "the name means 'Praise God' or 'God's will'";
    QTest::newRow("loose gloss left to the sentence rule")
        << "quoted"
        << "The name Jaleh means 'dew', symbolizing freshness and beauty."
        << "The name Jaleh means 'dew', symbolizing freshness and beauty.";
    QTest::newRow("variant sentence not a gloss") << "quoted"
                                                  << "The name is a variant of Chandler, which means 'candle maker'."
                                                  << "The name is a variant of Chandler, which means 'candle maker'.";
    QTest::newRow("sentence means") << "sentence"
                                    << "The name Jaleh means 'dew', symbolizing freshness and beauty."
                                    << "Dew, symbolizing freshness and beauty";
    QTest::newRow("sentence is") << "sentence"
                                 << "The name is a variant of Chandler, which means 'candle maker'."
                                 << "A variant of Chandler, which means 'candle maker'";
    QTest::newRow("sentence verb") << "sentence"
                                   << "The name refers to the soft fiber obtained from the cotton plant."
                                   << "Refers to the soft fiber obtained from the cotton plant";
    QTest::newRow("sentence God's kept") << "sentence"
                                         << "the name means 'Praise God' or 'God's will'"
                                         << "Praise God or God's will";
    QTest::newRow("sentence plain") << "sentence"
                                    << "grace, favor"
                                    << "grace, favor";
    QTest::newRow("no specific meaning") << "none"
                                         << "A modern invented name with no specific meaning."
                                         << "";
    QTest::newRow("unknown meaning") << "none"
                                     << "Unknown meaning"
                                     << "";
    QTest::newRow("no established") << "none"
                                    << "No established meaning; a modern invented name."
                                    << "";
    QTest::newRow("does not have") << "none"
                                   << "Akeya is often viewed as a modern or phonetic variant and does not have a "
                                      "widely recognized meaning."
                                   << "";
    QTest::newRow("a real meaning") << "none"
                                    << "known as the wise one"
                                    << "known as the wise one";
    QTest::newRow("debris language") << "debris"
                                     << "language: Means 'meadow' or 'clearing in a forest'."
                                     << "Means 'meadow' or 'clearing in a forest'.";
    QTest::newRow("debris language and dash") << "debris"
                                              << "Language: German - 'bold warrior' or 'brave army'."
                                              << "'bold warrior' or 'brave army'.";
    QTest::newRow("debris bare language") << "debris"
                                          << "language: English"
                                          << "";
    QTest::newRow("debris none") << "debris"
                                 << "pureza, inocencia (meaning: purity, innocence)"
                                 << "pureza, inocencia (meaning: purity, innocence)";
    QTest::newRow("bare male") << "bare"
                               << "Male."
                               << "";
    QTest::newRow("bare name") << "bare"
                               << "name"
                               << "";
    QTest::newRow("bare not") << "bare"
                              << "male warrior"
                              << "male warrior";
    QTest::newRow("same as origin") << "origin"
                                    << "Hebrew"
                                    << "";
    QTest::newRow("not the origin") << "origin"
                                    << "Hebrew song"
                                    << "Hebrew song";
    QTest::newRow("only names") << "names"
                                << "Valden, Valen, Valdane, Regla"
                                << "";
    QTest::newRow("two names and or stay") << "names"
                                           << "Cassia or Cinnamon"
                                           << "Cassia or Cinnamon";
    QTest::newRow("names and words") << "names"
                                     << "Valden, the valley, Valen"
                                     << "Valden, the valley, Valen";
}

void tst_catalogrules::meaningRules() {
    QFETCH(QString, rule);
    QFETCH(QString, text);
    QFETCH(QString, result);
    const QSet<QString> names = {NameFold::Fold(u"Valden"), NameFold::Fold(u"Valen"),  NameFold::Fold(u"Valdane"),
                                 NameFold::Fold(u"Regla"),  NameFold::Fold(u"Cassia"), NameFold::Fold(u"Cinnamon")};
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

void tst_catalogrules::glossFromNotes_data() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("gloss");
    QTest::newRow("Tyler") << "The name 'Tyler' has its origins in Old French, derived from the word 'tieuleor', "
                              "meaning 'tile maker' or 'brick maker'. It was originally a surname."
                           << "tile maker";
    QTest::newRow("Sutton") << "Sutton is an English surname that has transitioned into use as a first name. The "
                               "name means 'from the south town' or 'south settlement.'"
                            << "from the south town";
    QTest::newRow("Rex") << "Rex is a name derived from the Latin word for 'king', making it a name associated with "
                            "strength."
                         << "king";
    QTest::newRow("none") << "Crew is an English name that originally referred to a group of people working together."
                          << "";
    QTest::newRow("native only") << "Aabidah is derived from the Arabic root meaning 'ع ب د' in Arabic."
                                 << "";
}

void tst_catalogrules::glossFromNotes() {
    QFETCH(QString, notes);
    QFETCH(QString, gloss);
    QCOMPARE(MeaningRules::GlossFromNotes(notes), gloss);
}

void tst_catalogrules::origins_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("origin");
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
    QTest::newRow("United States") << "United States"
                                   << "American" << country;
    QTest::newRow("USA") << "USA"
                         << "American" << country;
    QTest::newRow("India") << "India"
                           << "Indian" << country;
    QTest::newRow("Nigeria by ending") << "Nigeria"
                                       << "Nigerian" << country;
    QTest::newRow("Japan") << "Japan"
                           << "Japanese" << country;
    QTest::newRow("speaking countries") << "Spanish-speaking countries"
                                        << "Spanish" << language;
    QTest::newRow("English-speaking") << "English-speaking countries"
                                      << "English" << language;
    QTest::newRow("placeholder") << "Unknown"
                                 << "Unknown" << placeholder;
    QTest::newRow("Various") << "Various"
                             << "Unknown" << placeholder;
    QTest::newRow("N/A") << "N/A"
                         << "Unknown" << placeholder;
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
    QTest::newRow("bracket names the people") << "Native American (Lakota)"
                                              << "Lakota" << language;
    QTest::newRow("bracket says more") << "Chinese (simplified)"
                                       << "Chinese" << language;
    QTest::newRow("bracket native script") << "Arabic (حَرِير)"
                                           << "Arabic" << language;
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

void tst_catalogrules::origins() {
    QFETCH(QString, label);
    QFETCH(QString, origin);
    QFETCH(int, kind);
    QVERIFY2(OriginRules::IsoCodesLoaded(), "the iso-codes package is not installed");
    const OriginRules::Result r = OriginRules::Map(label);
    QCOMPARE(r.origin, origin);
    QCOMPARE(int(r.kind), kind);
    QCOMPARE(OriginRules::Canonical(label), origin);
    // A mapped origin maps to itself: an upgrade may map a stored origin again.
    QCOMPARE(OriginRules::Canonical(origin), origin);
}

void tst_catalogrules::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<bool>("suffixCopy");
    QTest::newRow("Cyrillic a") << QString::fromUtf8("Ane\u0438\u0430").replace(QChar(0x0438), QLatin1Char('i'))
                                << "Aneia" << false;
    QTest::newRow("Cyrillic ya") << "Veяa"
                                 << "Vera" << false;
    QTest::newRow("Cyrillic i") << "Zhakarі"
                                << "Zhakari" << false;
    QTest::newRow("Greek omicron") << "Nικο"
                                   << "Niko" << false;
    QTest::newRow("Greek name kept") << "Ελένη"
                                     << "Ελένη" << false;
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
    QTest::newRow("Jr alone") << "Jr"
                              << "Jr" << true;
    QTest::newRow("II") << "Henry II"
                        << "Henry II" << true;
    QTest::newRow("Junior alone is a name") << "Junior"
                                            << "Junior" << false;
}

void tst_catalogrules::names() {
    QFETCH(QString, name);
    QFETCH(QString, canonical);
    QFETCH(bool, suffixCopy);
    QCOMPARE(NameRules::Canonical(name), canonical);
    QCOMPARE(NameRules::IsSuffixCopy(name), suffixCopy);
    QVERIFY(!NameRules::MixesScripts(NameRules::Canonical(name)));
}

void tst_catalogrules::spelledOut_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::newRow("joined where the catalogue has it") << "Alec zander"
                                                       << "Aleczander";
    QTest::newRow("dropped where it has not") << "Dawn yell"
                                              << "";
    QTest::newRow("A mear") << "A mear"
                            << "Amear";
    QTest::newRow("double name stays") << "Miguel Ángel"
                                       << "Miguel Ángel";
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
    QCOMPARE(NameRules::SplitListed("Nikky/Nikka"), (QStringList{"Nikky", "Nikka"}));
}

void tst_catalogrules::birthsBlob() {
    const QList<BirthsBlob::Year> years = {{1880, 7065, 1}, {1881, 6919, 1}, {1950, 5, 4211}, {2024, 14718, 1}};
    const QByteArray blob = BirthsBlob::Encode(years);
    QCOMPARE(BirthsBlob::Decode(blob), years);
    QVERIFY(blob.size() < 4 * 8);
    QVERIFY(BirthsBlob::Decode(blob.chopped(1)).isEmpty());
    QVERIFY(BirthsBlob::Decode(QByteArray()).isEmpty());
}

// A name with two meanings in the source, and siblings that only meet after their origin or name is mended.
void tst_catalogrules::siblingsMergeIntoOneRow() {
    TestInstallation inst({{"A mear", "B", "Arabic", "leader"},
                           {"A mear", "B", "Arabic", "prince"},
                           {"A mear", "B", "Arabic", "Leader"},
                           {"Aabidah", "G", "Arabic", "devoted or worshipper"},
                           {"Aabidah", "G", "Arabic", "female worshipper of God"},
                           {"Aabidah", "G", "Arabic", ""},
                           {"Aabidah", "B", "Arabic", "worshipper"}});
    QVERIFY(inst.ok());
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
    QCOMPARE(inst.value("select count(*) from tblmaster where name_select = 'Y'"), "1");
    QVERIFY(inst.db->ExecuteSQL(
        Sql("insert into tblresult (name_desc, name_orgid, name_sex, name_meaning, name_first, name_select) "
            "select name_desc, org_desc, name_sex, meaning_name, name_first, name_select from tblmaster, tblmeaning, "
            "tblorg where name_mid = meaning_id and name_orgid = org_id and name_select = 'Y'")));
    QCOMPARE(inst.value("select count(*) from tblresult"), "1");
    QVERIFY(inst.db->ExecuteSQL(Sql("insert into tbltopn values ('01', 'A mear', 'Arabic', 'B', 'leader; prince')")));
    QCOMPARE(inst.value("select count(*) from tbltopn A, tblResult B where A.t10_name = B.name_desc and "
                        "A.t10_orgid = B.name_orgid and A.t10_sex = B.name_sex"),
             "1");
}

void tst_catalogrules::storeRefusesASibling() {
    TestInstallation inst({{"Aabidah", "G", "Arabic", "devoted"}});
    QVERIFY(inst.ok());
    inst.prompter.expectAny();
    QVERIFY(!inst.db->ExecuteSQL(Sql("insert into tblmaster (name_first, name_desc, name_sex, name_mid, name_orgid, "
                                     "name_select) select name_first, 'AABIDAH', name_sex, name_mid, name_orgid, 'N' "
                                     "from tblmaster")));
    QCOMPARE(inst.value("select count(*) from tblmaster"), "1");
}

void tst_catalogrules::importCleansAFixture() {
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
    QCOMPARE(got, (QStringList{"Aneia|G|Greek|grace", "Aneia|G|Greek|favor", "Najeh|B|Arabic|successful",
                               "Tyler|B|American|tile maker", "Aidan|B|Irish|little fire", "Ivry|B|Hebrew|"}));
    const QList<CatalogDetail> details = import.details();
    QCOMPARE(details.at(2).nativeSpelling, QStringLiteral("ناجح"));
    QCOMPARE(details.at(2).pronunciation, QStringLiteral("NAH-jeh"));
    bool counted = false;
    for (const auto& [rule, n] : import.ruleCounts())
        counted = counted || (rule.contains("native spelling") && n == 1);
    QVERIFY(counted);
}

QTEST_MAIN(tst_catalogrules)
#include "tst_catalogrules.moc"
