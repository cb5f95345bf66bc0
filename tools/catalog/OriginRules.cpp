// SPDX-License-Identifier: MIT
#include "catalog/OriginRules.h"

#include "catalog/CatalogText.h"
#include "catalog/CatalogWriter.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

namespace {
using RE = QRegularExpression;

// The form under which labels are compared in the tables of this file: cleaned, case folded, on
// one line. Hand-written entries must already be in this form, in small letters with a straight
// apostrophe, or they are never found; the ISO names are passed through here when they are loaded.
QString key(const QString& s) {
    QString k = CleanOriginLabel(s).toCaseFolded();
    // A typographic apostrophe becomes the plain one, so that "Ge’ez" reaches the entry "ge'ez".
    k.replace(QChar(0x2019), QLatin1Char('\''));
    return CatalogWriter::singleLine(k);
}

// Removes each bracket together with the blanks before it: "Swahili (macrolanguage)" becomes
// "Swahili". The pattern allows no bracket inside the bracket, so of nested ones a single pass
// takes only the innermost.
QString parensRemoved(const QString& s) {
    static const RE parens(QStringLiteral("\\s*\\([^()]*\\)"));
    return QString(s).remove(parens).trimmed();
}

// Other spellings of an origin, and the peoples of the countries and regions the data names.
const QHash<QString, QString>& aliases() {
    // Left side in the form key() gives, right side the origin as it is shown. These entries are
    // asked before the cultures and the ISO tables and so override both. That is why some names
    // map to themselves: "nigerian" to "Nigerian" settles the label here as Kind::Language. A
    // country or region added here needs an entry in countryAliases() too, unless the ISO
    // countries or demonyms() hold it.
    static const QHash<QString, QString> table = [] {
        const char* const pairs[][2] = {
            // the United States and the English-speaking world
            {"united states", "American"},
            {"usa", "American"},
            {"us", "American"},
            {"u.s", "American"},
            {"u.s.a", "American"},
            {"america", "American"},
            {"united states of america", "American"},
            {"american english", "American"},
            {"modern american", "American"},
            {"american invented", "American"},
            {"american inventive", "American"},
            {"anglo-american", "American"},
            {"north american", "American"},
            {"english-speaking", "English"},
            {"modern english", "English"},
            {"contemporary english", "English"},
            {"england", "English"},
            {"united kingdom", "British"},
            {"uk", "British"},
            {"great britain", "British"},
            {"britain", "British"},
            {"scotland", "Scottish"},
            {"wales", "Welsh"},
            {"ireland", "Irish"},
            {"irish gaelic", "Irish"},
            {"scots gaelic", "Scottish Gaelic"},
            {"australian english", "Australian"},
            {"african english", "African"},
            // African American English
            {"african american vernacular english", "African American"},
            {"african-american vernacular english", "African American"},
            {"african american vernacular", "African American"},
            {"african american english", "African American"},
            {"aave", "African American"},
            {"aav", "African American"},
            {"african-american", "African American"},
            {"afro-american", "African American"},
            {"african american community", "African American"},
            {"african-american slang", "African American"},
            // one language, several names
            {"farsi", "Persian"},
            {"kiswahili", "Swahili"},
            {"bangla", "Bengali"},
            {"sinhala", "Sinhalese"},
            {"slovene", "Slovenian"},
            {"māori", "Maori"},
            {"maori", "Maori"},
            {"náhuatl", "Nahuatl"},
            {"nahua", "Nahuatl"},
            {"taíno", "Taino"},
            {"mandarin", "Chinese"},
            {"mandarin chinese", "Chinese"},
            {"cantonese", "Chinese"},
            {"kanji", "Japanese"},
            {"bahasa indonesia", "Indonesian"},
            {"fula", "Fulani"},
            {"fulfulde", "Fulani"},
            {"setswana", "Tswana"},
            {"sesotho", "Sotho"},
            {"old greek", "Ancient Greek"},
            {"ancient greece", "Ancient Greek"},
            {"latinate", "Latin"},
            {"scandinavia", "Scandinavian"},
            {"nordic", "Scandinavian"},
            {"slavonic", "Slavic"},
            {"teutonic", "Germanic"},
            {"old german", "Old High German"},
            {"norse", "Old Norse"},
            {"maya", "Mayan"},
            {"bamanan", "Bambara"},
            {"ibo", "Igbo"},
            {"twi", "Akan"},
            {"ge'ez", "Ge'ez"},
            {"geez", "Ge'ez"},
            {"haitian", "Haitian Creole"},
            {"jamaican patois", "Jamaican"},
            {"indigenous american", "Native American"},
            {"american indigenous", "Native American"},
            {"amerindian", "Native American"},
            {"american indian", "Native American"},
            {"australian aboriginal", "Aboriginal Australian"},
            {"indigenous australian", "Aboriginal Australian"},
            {"australian indigenous", "Aboriginal Australian"},
            {"aboriginal", "Aboriginal Australian"},
            {"hinduism", "Hindu"},
            {"buddhism", "Buddhist"},
            {"islam", "Islamic"},
            {"muslim", "Islamic"},
            {"christianity", "Christian"},
            // regions
            {"latin america", "Latin American"},
            {"africa", "African"},
            {"west africa", "West African"},
            {"east africa", "East African"},
            {"north africa", "North African"},
            {"europe", "European"},
            {"middle east", "Middle Eastern"},
            {"arabian", "Arabic"},
            {"arab", "Arabic"},
            {"southeast asia", "Southeast Asian"},
            {"asia", "Asian"},
            {"south asia", "South Asian"},
            {"indian subcontinent", "Indian"},
            {"polynesia", "Polynesian"},
            {"hawaii", "Hawaiian"},
            {"balkans", "Balkan"},
            {"caribbean", "Caribbean"},
            {"ancient rome", "Roman"},
            {"korea", "Korean"},
            {"south korea", "Korean"},
            {"czech republic", "Czech"},
            {"kosovo", "Kosovar"},
            {"native alaskan", "Alaskan Native"},
            {"scottish", "Scottish"},
            {"punjabi", "Punjabi"},
            {"tongan", "Tongan"},
            {"nigerian", "Nigerian"},
            {"aramaic", "Aramaic"},
            {"pashto", "Pashto"},
            {"sinhalese", "Sinhalese"},
            {"luganda", "Ganda"},
            {"ganda", "Ganda"},
            {"mexican", "Mexican"},
            {"ojibwe", "Ojibwe"},
            {"ghanaian", "Ghanaian"},
            {"laotian", "Lao"},
            {"ethiopian", "Ethiopian"},
            {"pakistani", "Pakistani"},
            {"taiwanese", "Taiwanese"},
            {"afghan", "Afghan"},
            {"cambodian", "Khmer"},
            {"kirundi", "Rundi"},
            {"chichewa", "Chewa"},
            {"chewa", "Chewa"},
            {"kyrgyz", "Kyrgyz"},
            {"mapuche", "Mapuche"},
            {"latin american spanish", "Spanish"},
            {"cuban spanish", "Spanish"},
            {"brazilian portuguese", "Portuguese"},
            {"hispanic", "Spanish"},
            {"francophone", "French"},
            {"français", "French"},
            {"flemish", "Dutch"},
            {"frisian", "Frisian"},
            {"hellenistic", "Greek"},
            {"eastern european", "Eastern European"},
            {"central asian", "Central Asian"},
            {"brythonic", "Celtic"},
            {"angolan", "Angolan"},
            {"carthaginian", "Phoenician"},
            {"chaldean", "Aramaic"},
            {"eskimo", "Inuit"},
            {"kikongo", "Kongo"},
            {"temne", "Temne"},
            {"acholi", "Acholi"},
            // misspellings and doubles of the data
            {"sansekrit", "Sanskrit"},
            {"sanskirt", "Sanskrit"},
            {"sanscrit", "Sanskrit"},
            {"old nordic", "Old Norse"},
            {"old norse", "Old Norse"},
            {"zimbabweian", "Zimbabwean"},
            {"zimbabwean", "Zimbabwean"},
            {"phillipino", "Filipino"},
            {"philipino", "Filipino"},
            {"hawaian", "Hawaiian"},
            {"portugese", "Portuguese"},
            {"portugues", "Portuguese"},
            {"hungarain", "Hungarian"},
            {"vietnamise", "Vietnamese"},
            {"scandanavian", "Scandinavian"},
            {"carribean", "Caribbean"},
            {"nahautl", "Nahuatl"},
            {"hebrw", "Hebrew"},
            {"hebraic", "Hebrew"},
            {"kazak", "Kazakh"},
            {"slovakian", "Slovak"},
            {"syrian arabic", "Arabic"},
            {"new zealand māori", "Maori"},
            {"new zealand maori", "Maori"},
            {"tigrigna", "Tigrinya"},
            {"tshivenda", "Venda"},
            {"mandinga", "Mandinka"},
            {"mandingo", "Mandinka"},
            {"malinke", "Mande"},
            {"maninka", "Mande"},
            {"dioula", "Dyula"},
            {"kichwa", "Quechua"},
            {"old scandinavian", "Old Norse"},
            {"old germanic", "Germanic"},
            {"old latin", "Latin"},
            {"medieval english", "Middle English"},
            {"medieval french", "Old French"},
            {"old gaelic", "Old Irish"},
            {"old slavic", "Slavic"},
            {"old east slavic", "Old Russian"},
            {"yucatec maya", "Mayan"},
        };
        QHash<QString, QString> t;
        // Both sides are decoded as UTF-8 because some hold letters beyond ASCII ("māori",
        // "français"). insert() replaces, so if a key were written twice the later pair would
        // count.
        for (const auto& p : pairs)
            t.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return table;
}

// The aliases above that name a country or region rather than a people or language.
const QSet<QString>& countryAliases() {
    // Decides only the kind, never the origin: "scotland" and "scottish" both give "Scottish", but
    // the first answers Kind::Country and the second Kind::Language. FromNotes depends on that
    // difference, as it accepts languages only. Listing the countries here keeps their kind right
    // even when the ISO files cannot be read.
    static const QSet<QString> set = {"united states",
                                      "usa",
                                      "us",
                                      "u.s",
                                      "u.s.a",
                                      "america",
                                      "united states of america",
                                      "england",
                                      "united kingdom",
                                      "uk",
                                      "great britain",
                                      "britain",
                                      "scotland",
                                      "wales",
                                      "ireland",
                                      "latin america",
                                      "africa",
                                      "west africa",
                                      "east africa",
                                      "north africa",
                                      "europe",
                                      "middle east",
                                      "southeast asia",
                                      "asia",
                                      "south asia",
                                      "indian subcontinent",
                                      "polynesia",
                                      "hawaii",
                                      "balkans",
                                      "ancient rome",
                                      "korea",
                                      "south korea",
                                      "czech republic",
                                      "kosovo",
                                      "scandinavia",
                                      "ancient greece"};
    return set;
}

// Peoples of countries whose name the simple endings below get wrong.
const QHash<QString, QString>& demonyms() {
    // Without an entry here demonym() would make "Franceian" of "France" and "Japanian" of
    // "Japan". Some values name the language instead of the people, such as "Hebrew" for Israel or
    // "Persian" for Iran; the kind is still Country. Names with a comma, such as "korea, republic
    // of", are matched as a whole before recognise() gets to split a label at its commas.
    static const QHash<QString, QString> table = [] {
        const char* const pairs[][2] = {
            {"france", "French"},
            {"spain", "Spanish"},
            {"italy", "Italian"},
            {"japan", "Japanese"},
            {"greece", "Greek"},
            {"germany", "German"},
            {"netherlands", "Dutch"},
            {"poland", "Polish"},
            {"sweden", "Swedish"},
            {"norway", "Norwegian"},
            {"denmark", "Danish"},
            {"finland", "Finnish"},
            {"iceland", "Icelandic"},
            {"turkey", "Turkish"},
            {"türkiye", "Turkish"},
            {"china", "Chinese"},
            {"vietnam", "Vietnamese"},
            {"viet nam", "Vietnamese"},
            {"thailand", "Thai"},
            {"israel", "Hebrew"},
            {"iran", "Persian"},
            {"pakistan", "Pakistani"},
            {"afghanistan", "Afghan"},
            {"bangladesh", "Bengali"},
            {"hungary", "Hungarian"},
            {"portugal", "Portuguese"},
            {"ghana", "Ghanaian"},
            {"mexico", "Mexican"},
            {"peru", "Peruvian"},
            {"philippines", "Filipino"},
            {"switzerland", "Swiss"},
            {"new zealand", "Maori"},
            {"egypt", "Egyptian"},
            {"sudan", "Sudanese"},
            {"senegal", "Senegalese"},
            {"mali", "Malian"},
            {"niger", "Nigerien"},
            {"cuba", "Cuban"},
            {"myanmar", "Burmese"},
            {"burma", "Burmese"},
            {"sri lanka", "Sinhalese"},
            {"puerto rico", "Puerto Rican"},
            {"jamaica", "Jamaican"},
            {"tonga", "Tongan"},
            {"cambodia", "Khmer"},
            {"laos", "Lao"},
            {"lebanon", "Lebanese"},
            {"iraq", "Iraqi"},
            {"yemen", "Yemeni"},
            {"kuwait", "Kuwaiti"},
            {"oman", "Omani"},
            {"qatar", "Qatari"},
            {"bahrain", "Bahraini"},
            {"nepal", "Nepali"},
            {"bhutan", "Bhutanese"},
            {"taiwan", "Taiwanese"},
            {"congo", "Congolese"},
            {"togo", "Togolese"},
            {"benin", "Beninese"},
            {"azerbaijan", "Azerbaijani"},
            {"uzbekistan", "Uzbek"},
            {"kazakhstan", "Kazakh"},
            {"kyrgyzstan", "Kyrgyz"},
            {"tajikistan", "Tajik"},
            {"turkmenistan", "Turkmen"},
            {"somalia", "Somali"},
            {"eritrea", "Tigrinya"},
            {"papua new guinea", "Papuan"},
            {"south africa", "South African"},
            {"bosnia and herzegovina", "Bosnian"},
            {"czechia", "Czech"},
            {"slovakia", "Slovak"},
            {"croatia", "Croatian"},
            {"serbia", "Serbian"},
            {"wales", "Welsh"},
            {"russian federation", "Russian"},
            {"russia", "Russian"},
            {"ukraine", "Ukrainian"},
            {"argentina", "Argentine"},
            {"brazil", "Brazilian"},
            {"chile", "Chilean"},
            {"madagascar", "Malagasy"},
            {"haiti", "Haitian Creole"},
            {"fiji", "Fijian"},
            {"samoa", "Samoan"},
            {"zimbabwe", "Zimbabwean"},
            {"korea, republic of", "Korean"},
            {"iran, islamic republic of", "Persian"},
            {"united kingdom", "British"},
            {"united states", "American"},
        };
        QHash<QString, QString> t;
        // Same build as for the aliases: decoded as UTF-8 for names such as "türkiye", and a later
        // pair replaces an earlier one with the same key.
        for (const auto& p : pairs)
            t.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return table;
}

// Cultures and traditions that are origins without being a language or a country.
const QSet<QString>& cultures() {
    // Only membership counts: the shown origin is made from the label itself by CapitaliseLabel,
    // not from the entry. A match answers Kind::Language although many entries are peoples, faiths
    // or regions, so callers that want real languages must filter further, as FromNotes does with
    // IsNationality.
    static const QSet<QString> set = {
        "african",
        "african american",
        "native american",
        "scandinavian",
        "gaelic",
        "biblical",
        "anglo-saxon",
        "hindu",
        "islamic",
        "jewish",
        "christian",
        "buddhist",
        "sikh",
        "roman",
        "norman",
        "old norman",
        "polynesian",
        "latin american",
        "west african",
        "east african",
        "north african",
        "south african",
        "middle eastern",
        "european",
        "asian",
        "south asian",
        "southeast asian",
        "balkan",
        "caribbean",
        "creole",
        "aboriginal australian",
        "alaskan native",
        "ancient egyptian",
        // Languages the ISO tables name otherwise ("Transalpine Gaulish") or not at all.
        "brittonic",
        "gaulish",
        "celtic",
        "old celtic",
        "scottish gaelic",
        "haitian creole",
        "american",
        "british",
        "indian",
        "jamaican",
        "kosovar",
        "sioux",
        "iroquois",
        "inuit",
        "mayan",
        "aztec",
        "persian",
        "babylonian",
        "assyrian",
        "canaanite",
        "mesopotamian",
        "etruscan",
        "viking",
        "arthurian",
        "anglo-norman",
        "anglo-french",
        "high valyrian",
        "dothraki",
        "sindarin",
        "elvish",
        "quenya",
        "klingon",
        "sotho",
        "ndebele",
        "nguni",
        "luba",
        "alutiiq",
        "oglala lakota",
        "seminole",
        "tswana",
        "akan",
        "fulani",
        "swahili",
        "maori",
        "dagaare",
        "himba",
        "krahn",
        "salish",
        "old portuguese",
        "old swedish",
        "old turkic",
        "old scottish",
    };
    return set;
}

const QSet<QString>& placeholders() {
    // Asked before every other table, and always answered with "Unknown" and Kind::Placeholder.
    // Only whole labels match. "unknown/modern" has its own entry because "Unknown/Modern" would
    // otherwise be split, yield no known part and stay as an unrecognised label of its own.
    static const QSet<QString> set = {
        "unknown",
        "various",
        "uncertain",
        "unspecified",
        "not specified",
        "n/a",
        "na",
        "none",
        "other",
        "others",
        "multiple",
        "mixed",
        "global",
        "international",
        "worldwide",
        "universal",
        "all",
        "all languages",
        "any",
        "undefined",
        "null",
        "tbd",
        "origin unknown",
        "unknown origin",
        "unknown/modern",
        "not known",
        "unclear",
        "multicultural",
        "multiple origins",
        "several",
        "diverse",
        "variable",
        "many",
        "world",
    };
    return set;
}

// Kinds of name, and the leftovers of the data's own fields.
const QSet<QString>& kindsOfName() {
    // The last table lookupKey() asks, so an alias, culture, language or country of the same name
    // wins. A match gives "Unknown" like a placeholder, but with Kind::NotOrigin: the label said
    // something, only not where the name comes from. Since whole labels are compared, "modern"
    // here does not stop "Modern Hebrew", which recognise() later shortens to "Hebrew".
    static const QSet<QString> set = {
        "fictional",
        "invented",
        "combination",
        "combining elements",
        "conjunction",
        "derivation",
        "derived name",
        "etymology",
        "family name",
        "geographical",
        "financial",
        "engagement",
        "creative origin",
        "fictional universe",
        "fictional context",
        "fantasy context",
        "fantasy literature",
        "fictional english",
        "fictional origin",
        "goddess variant",
        "historic",
        "indeterminate",
        "cyrillic",
        "hiragana",
        "katakana",
        "fantasy",
        "fiction",
        "modern",
        "contemporary",
        "modern creation",
        "created name",
        "invented name",
        "creation",
        "created",
        "modern usage",
        "modern interpretation",
        "modern variation",
        "interpretation",
        "transliteration",
        "related",
        "derived",
        "historical",
        "cultural",
        "slang",
        "botanical",
        "literary",
        "mythological",
        "mythology",
        "symbolic",
        "astrological",
        "anglicized",
        "anglicized form",
        "anglicized variation",
        "anglicized version",
        "nickname",
        "surname",
        "variant",
        "variation",
        "diminutive",
        "unisex",
        "neologism",
        "coined",
        "new",
        "trendy",
        "popular",
        "common",
        "rare",
        "unique",
        "original",
        "traditional",
        "classic",
        "ancient",
        "meaningdetail",
        "additional",
        "bestowal",
        "meaning",
        "meanings",
        "origin",
        "origins",
        "language",
        "languages",
        "notes",
        "details",
        "english-speaking countries?",
        "place name",
        "place",
        "virtue name",
        "word name",
        "literature",
        "legend",
        "pop culture",
        "music",
        "film",
        "television",
    };
    return set;
}

// Words and endings that make a label a description or a meaning, not a people or a language.
bool readsAsMeaning(const QString& label) {
    // Small letters running into a capital, as in "meaningDetail", are the shape of a field name.
    // This has to be tested on the label as written, because folding the case on the next step
    // removes the evidence.
    static const RE camel(QStringLiteral("^[a-z]+[A-Z]"));
    if (camel.match(label).hasMatch())
        return true;
    const QString k = label.toCaseFolded();
    static const QSet<QString> words = {"is",   "my",    "of",     "the",   "god",  "a",     "an",
                                        "to",   "with",  "one",    "who",   "and",  "love",  "light",
                                        "gift", "grace", "strong", "brave", "dear", "little"};
    // Slashes and hyphens separate words as blanks do, so "Gift-of-God" is caught word by word.
    // One listed word is enough, whatever the others are; a word that only contains a listed one,
    // such as "Gifted", is not caught by this test.
    static const RE blanks(QStringLiteral("[\\s/-]+"));
    const QStringList parts = k.split(blanks, Qt::SkipEmptyParts);
    for (const QString& w : parts)
        if (words.contains(w))
            return true;
    // Endings are tested on single words only: "Graceful" reads as a meaning. Names of peoples can
    // share these endings, which is bearable because recognise() comes here only after the tables
    // and all shortened forms have failed.
    static const RE endings(QStringLiteral("(ful|ous|ness|ive|ing|ly|ity|ed|able|ible|less|some)$"));
    if (parts.size() == 1 && endings.match(k).hasMatch())
        return true;
    return false;
}

// The ISO names as lookups. Keys are made with key(), values keep the spelling to show. A country
// can stand under two keys, its official and its common name, each with its own spelling as the
// value.
struct IsoData {
    QHash<QString, QString> languages; // folded name, parentheses removed -> name
    QHash<QString, QString> countries; // folded name (also common name) -> name
    bool loaded = false;
};

// Every failure ends in an empty array: a file that does not open, text that is not JSON, or a
// member that is absent or no array. Callers therefore loop over nothing and need no error
// handling; IsoData::loaded tells afterwards whether anything arrived.
QJsonArray isoArray(const QString& file, const char* member) {
    QFile f(QDir(OriginRules::IsoCodesFolder()).filePath(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String(member)).toArray();
}

// Loaded on first use and then kept, including when loading failed: files installed later, or a
// changed folder, are not noticed until the program starts again. C++ runs the initialiser of a
// static once even when several threads arrive together.
const IsoData& iso() {
    static const IsoData data = [] {
        IsoData d;
        // Families ("Germanic languages") first, so that a language of the same name wins.
        static const RE family(QStringLiteral("\\s+languages$"));
        // "Germanic languages" is stored as "Germanic", so a label naming a family counts as a
        // language. The bracket has to go first, because the pattern looks for "languages" at the
        // very end of the name.
        for (const QJsonValue& v : isoArray(QStringLiteral("iso_639-5.json"), "639-5")) {
            QString n = parensRemoved(v.toObject().value(QLatin1String("name")).toString());
            n.remove(family);
            if (!n.isEmpty())
                d.languages.insert(key(n), n);
        }
        for (const QJsonValue& v : isoArray(QStringLiteral("iso_639-3.json"), "639-3")) {
            const QJsonObject o = v.toObject();
            // Type "S" marks the special codes of ISO 639-3, such as the one for undetermined
            // content. They name no language, and without this line their descriptions would be
            // accepted as origins.
            if (o.value(QLatin1String("type")).toString() == QLatin1String("S"))
                continue;
            const QString n = parensRemoved(o.value(QLatin1String("name")).toString());
            // insert() overwrites, so a language takes the place of a family stored under the same
            // key, and of several languages that differ only in their brackets the last one read
            // remains.
            if (!n.isEmpty())
                d.languages.insert(key(n), n);
        }
        for (const QJsonValue& v : isoArray(QStringLiteral("iso_3166-1.json"), "3166-1")) {
            const QJsonObject o = v.toObject();
            // A country without a common name simply adds one key. Where there is one, the short
            // form is stored as its own value, so that demonym() can put its ending on "Bolivia"
            // when the label said "Bolivia".
            for (const char* field : {"name", "common_name"})
                if (const QString n = o.value(QLatin1String(field)).toString(); !n.isEmpty())
                    d.countries.insert(key(n), n);
        }
        // Both tables must have entries: with only one of them filled, whole groups of labels
        // would go unrecognised, and that counts as not loaded. Whatever was read is still used by
        // the lookups.
        d.loaded = !d.languages.isEmpty() && !d.countries.isEmpty();
        return d;
    }();
    return data;
}

// The people of a country: the table above, else the usual English endings.
QString demonym(const QString& countryKey, const QString& country) {
    // The hand-written table comes first and is searched by key; the endings below work on the
    // name as spelled. "Kenya" gives "Kenyan".
    if (const auto it = demonyms().constFind(countryKey); it != demonyms().constEnd())
        return *it;
    if (country.endsWith(QLatin1String("ia")) || country.endsWith(QLatin1Char('a')))
        return country + QLatin1Char('n');
    // The final vowel is dropped before the ending, so "Morocco" gives "Moroccan".
    if (country.endsWith(QLatin1Char('o')))
        return country.chopped(1) + QLatin1String("an");
    if (country.endsWith(QLatin1Char('y')))
        return country.chopped(1) + QLatin1String("ian");
    // Any other ending just takes "ian": "Ecuador" gives "Ecuadorian". A country that this would
    // distort needs an entry in demonyms().
    return country + QLatin1String("ian");
}

using Kind = OriginRules::Kind;

// One label without the pieces around it: a lookup in every table.
OriginRules::Result lookupKey(const QString& label, const QString& k);

// Tries the label as written first, because some entries carry a hyphen themselves ("anglo-saxon",
// "afro-american") and would be missed if the hyphens were always replaced. The second try happens
// only when no table knew the first form, and it changes label and key alike so that the two still
// belong together.
OriginRules::Result lookup(const QString& label) {
    const QString k = key(label);
    const OriginRules::Result r = lookupKey(label, k);
    // "African-American English" and "African American English" are one origin.
    if (r.kind == OriginRules::Kind::Unrecognised && k.contains(QLatin1Char('-')))
        return lookupKey(QString(label).replace(QLatin1Char('-'), QLatin1Char(' ')),
                         QString(k).replace(QLatin1Char('-'), QLatin1Char(' ')));
    return r;
}

// The order of the tables is the rule here, since the first match ends the search: placeholders,
// aliases, cultures, ISO languages, people of a country, ISO countries, kinds of name. k must be
// key(label); label itself is used only where the answer keeps the label's own spelling. An empty
// key counts as a placeholder.
OriginRules::Result lookupKey(const QString& label, const QString& k) {
    if (k.isEmpty() || placeholders().contains(k))
        return {QStringLiteral("Unknown"), Kind::Placeholder};
    // The kind is worked out from the key, not from the answer. "usa" gives "American" as a
    // country because it is in countryAliases(); "farsi" gives "Persian" as a language because no
    // list of countries holds it.
    if (const auto it = aliases().constFind(k); it != aliases().constEnd())
        return {*it, countryAliases().contains(k) || iso().countries.contains(k) || demonyms().contains(k)
                         ? Kind::Country
                         : Kind::Language};
    if (cultures().contains(k))
        return {CapitaliseLabel(label), Kind::Language};
    const IsoData& d = iso();
    // Languages are asked before countries, so a name that is both counts as the language and
    // keeps the ISO spelling without any ending added.
    if (const auto it = d.languages.constFind(k); it != d.languages.constEnd())
        return {*it, Kind::Language};
    // Asked ahead of the ISO countries, which also means the countries listed there are recognised
    // when the ISO files are absent.
    if (const auto it = demonyms().constFind(k); it != demonyms().constEnd())
        return {*it, Kind::Country};
    if (const auto it = d.countries.constFind(k); it != d.countries.constEnd())
        return {demonym(k, *it), Kind::Country};
    if (kindsOfName().contains(k))
        return {QStringLiteral("Unknown"), Kind::NotOrigin};
    // The origin stays empty to show that no table answered. recognise() puts the label itself in
    // its place when none of its shortened forms leads anywhere either.
    return {QString(), Kind::Unrecognised};
}

// Tells a real origin from the other answers. Placeholder and NotOrigin also carry a text,
// "Unknown", so testing for an empty origin would not be enough; while parts of a label are tried,
// such an answer must not hide a better part.
bool known(const OriginRules::Result& r) {
    return r.kind == Kind::Language || r.kind == Kind::Country;
}

// The label, then the forms it takes without what surrounds the origin itself: "Native American (Lakota)",
// "Spanish/Portuguese", "Arabic-speaking countries", "African origins", "Greeks", "Various African languages".
OriginRules::Result recognise(const QString& label) {
    // A placeholder or a kind of name ends the search here as well, not only a known origin. The
    // steps below call this function again with a piece of the label that is always shorter, so
    // the recursion comes to an end.
    OriginRules::Result r = lookup(label);
    if (r.kind != Kind::Unrecognised)
        return r;
    static const RE inner(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)\\s*$"));
    if (const auto m = inner.match(label); m.hasMatch()) {
        // The bracket names the people more closely ("African (Yoruba)"), or only says more ("Chinese (simplified)").
        const OriginRules::Result in = lookup(m.captured(2));
        // Anything but a real origin in the bracket is passed over: for "Greek (modern)" the word
        // "modern" is only a kind of name, so the text before the bracket decides. The bracket is
        // looked up as a whole and not taken apart further.
        if (known(in))
            return in;
        // Here any answer is accepted, even "Unknown": if the main text is a placeholder and the
        // bracket named no origin, trying the remaining forms could only find less.
        const OriginRules::Result out = recognise(m.captured(1));
        if (out.kind != Kind::Unrecognised)
            return out;
    }
    static const RE listed(QStringLiteral("\\s*(?:/|,|&|\\band\\b)\\s*"));
    // The first part with a real origin wins, so "Spanish/Portuguese" gives "Spanish" and
    // "Unknown/Greek" passes over its first part and gives "Greek". The word boundaries around
    // "and" keep "Finland" in one piece. Countries with "and" in their name, such as Bosnia and
    // Herzegovina, were already found whole by the lookup at the top.
    if (label.contains(listed)) {
        const QStringList parts = label.split(listed, Qt::SkipEmptyParts);
        for (const QString& p : parts)
            if (const OriginRules::Result part = recognise(p.trimmed()); known(part))
                return part;
    }
    // Cuts the listed word and, after a blank, everything behind it: "Arabic-speaking countries"
    // becomes "Arabic". A blank or hyphen must stand before the word, so a label that consists of
    // nothing else is not cut down to an empty text.
    static const RE suffix(
        QStringLiteral(
            "[\\s-]+(speaking|countries|country|regions|region|communities|community|origins?|"
            "languages?|dialects?|spelling|characters|script|transliteration|roots|heritage|"
            "influence|cultures?|tradition|form|version|variation|variant|names?|mythology|"
            "legend|people|tribes?|descent|words?|derived|derivation|folklore|context|meaning|slang)(\\s.*)?$"),
        RE::CaseInsensitiveOption);
    static const RE prefix(QStringLiteral("^(various|modern|contemporary|possible|possibly|probably|likely|"
                                          "anglicized|biblical|classical|traditional|native|indigenous|"
                                          "early|mainly|mostly|primarily|perhaps|in|derived\\s+from|derived|general|"
                                          "from)\\s+"),
                           RE::CaseInsensitiveOption);
    // Each pattern is applied to the full label, not to what the other one left; labels that need
    // both are handled by the recursion. "Various African languages" first loses its ending, and
    // the call for "Various African" then removes "Various" and finds "African".
    for (const RE* re : {&suffix, &prefix}) {
        QString shorter = label;
        shorter.remove(*re);
        // An unchanged label would call this function again with the same text without end, and an
        // empty one would wrongly count as a placeholder.
        if (shorter != label && !shorter.trimmed().isEmpty()) {
            const OriginRules::Result s = recognise(shorter.trimmed());
            // A placeholder is accepted too, so "Possibly unknown" gives "Unknown".
            // Kind::NotOrigin is not, because the other pattern or the plural form below may still
            // find an origin.
            if (known(s) || s.kind == Kind::Placeholder)
                return s;
        }
    }
    // Turns "Greeks" into "Greek". It comes late so that names which end in s by themselves, such
    // as "Iroquois" or "Wales", have already been found in the tables. The length limit and the
    // test for "ss" keep very short words and endings like "ness" out.
    if (label.size() > 3 && label.endsWith(QLatin1Char('s')) && !label.endsWith(QLatin1String("ss")))
        if (const OriginRules::Result singular = lookup(label.chopped(1)); known(singular))
            return singular;
    // Nothing matched, so the look of the label decides. One that reads as a meaning, or starts
    // with anything but a capital, becomes "Unknown"; a capitalised one may be a people the tables
    // lack and is kept under its own spelling as Unrecognised.
    if (readsAsMeaning(label) || !label.front().isUpper())
        return {QStringLiteral("Unknown"), Kind::NotOrigin};
    return {label, Kind::Unrecognised};
}
} // namespace

// Works in three steps: look in the store of answers, otherwise clean and recognise the label,
// then store the result. The key is the raw text and not the cleaned label, so a known text skips
// the cleaning as well, and two raw forms of one label are stored separately.
OriginRules::Result OriginRules::Map(const QString& raw) {
    // The same few thousand labels and words are asked for hundreds of thousands of times in a build, and
    // the answer depends on the label alone: each is worked out once.
    static QMutex mutex;
    // Shared by all threads and guarded by the mutex. Entries are never removed, so the store
    // grows with the number of different texts asked for. It also means an answer given before a
    // table changes would stay in force, so the tables have to be constant while the program runs.
    static QHash<QString, Result> answers;
    {
        // The lock is held only for the search and released before the recognition, so that one
        // slow label does not hold up other threads. The price is that two threads may work out
        // the same label at once; both reach the same answer, and the second insert replaces it
        // with an equal one.
        const QMutexLocker lock(&mutex);
        if (const auto it = answers.constFind(raw); it != answers.constEnd())
            return *it;
    }
    Result r;
    const QString label = CleanOriginLabel(raw);
    if (label.isEmpty()) {
        // Here changed tells whether there was any text at all: a raw label that cleaning reduced
        // to nothing counts as changed to "Unknown", while one that was blank from the start does
        // not.
        r = {QStringLiteral("Unknown"), Kind::Placeholder, !raw.trimmed().isEmpty()};
    } else {
        r = recognise(label);
        if (r.origin.isEmpty())
            r.origin = label;
        // Compared with the cleaned label, not with the raw text, so what cleaning alone removed
        // is not reported as a change. "usa" becoming "American" is one; an origin already in its
        // final spelling is not.
        r.changed = r.origin != label;
    }
    const QMutexLocker lock(&mutex);
    answers.insert(raw, r);
    return r;
}

// For callers that need the text alone. Placeholders and labels that are no origin come back as
// "Unknown", and an unrecognised but capitalised label comes back cleaned; telling these cases
// apart takes Map() and its kind.
QString OriginRules::Canonical(const QString& origin) {
    return Map(origin).origin;
}

QString OriginRules::IsoCodesFolder() {
    // An empty variable counts as not set. The folder is read when the ISO tables are first
    // needed, so the variable has to be set before the first label is mapped; later changes have
    // no effect on the lookups.
    const QString env = qEnvironmentVariable("QUILLORY_ISO_CODES");
    return env.isEmpty() ? QStringLiteral("/usr/share/iso-codes/json") : env;
}

bool OriginRules::IsoCodesLoaded() {
    // Asking loads the tables if no label has done so yet. When this answers false the
    // hand-written tables still work, but languages and countries found only in the ISO files go
    // unrecognised, so results differ from those of a machine that has the files.
    return iso().loaded;
}

bool OriginRules::IsNationality(const QString& origin) {
    // Needed because Map() answers Kind::Language for several of these: "Nigerian" through the
    // aliases, "Indian" through the cultures. The kind alone therefore does not tell a language
    // from a nationality or a region.
    static const QSet<QString> set = {"american",
                                      "british",
                                      "indian",
                                      "jamaican",
                                      "kosovar",
                                      "nigerian",
                                      "ghanaian",
                                      "mexican",
                                      "pakistani",
                                      "afghan",
                                      "ethiopian",
                                      "taiwanese",
                                      "zimbabwean",
                                      "kenyan",
                                      "south african",
                                      "australian",
                                      "canadian",
                                      "brazilian",
                                      "argentine",
                                      "argentinian",
                                      "chilean",
                                      "peruvian",
                                      "cuban",
                                      "puerto rican",
                                      "lebanese",
                                      "iraqi",
                                      "yemeni",
                                      "kuwaiti",
                                      "omani",
                                      "qatari",
                                      "bahraini",
                                      "bhutanese",
                                      "congolese",
                                      "togolese",
                                      "beninese",
                                      "papuan",
                                      "swiss",
                                      "sudanese",
                                      "senegalese",
                                      "malian",
                                      "nigerien",
                                      "angolan",
                                      "ugandan",
                                      "tanzanian",
                                      "cameroonian",
                                      "liberian",
                                      "rwandan",
                                      "zambian",
                                      "malawian",
                                      "namibian",
                                      "eritrean",
                                      "syrian",
                                      "jordanian",
                                      "palestinian",
                                      "saudi",
                                      "emirati",
                                      "israeli",
                                      "iranian",
                                      "sri lankan",
                                      "bangladeshi",
                                      "nepalese",
                                      "malaysian",
                                      "singaporean",
                                      "dominican",
                                      "colombian",
                                      "venezuelan",
                                      "ecuadorian",
                                      "bolivian",
                                      "paraguayan",
                                      "uruguayan",
                                      "guatemalan",
                                      "honduran",
                                      "salvadoran",
                                      "nicaraguan",
                                      "costa rican",
                                      "panamanian",
                                      "belgian",
                                      "austrian",
                                      "new zealander",
                                      "mauritian",
                                      "sierra leonean",
                                      "gambian",
                                      "guinean",
                                      "ivorian",
                                      "burkinabe",
                                      "chadian",
                                      "gabonese",
                                      "botswanan",
                                      "motswana",
                                      "algerian",
                                      "moroccan",
                                      "tunisian",
                                      "libyan",
                                      "egyptian",
                                      "peruvian",
                                      "african",
                                      "west african",
                                      "east african",
                                      "north african",
                                      "central african",
                                      "southern african",
                                      "european",
                                      "eastern european",
                                      "western european",
                                      "asian",
                                      "south asian",
                                      "southeast asian",
                                      "east asian",
                                      "central asian",
                                      "middle eastern",
                                      "latin american",
                                      "caribbean",
                                      "balkan",
                                      "arab",
                                      "north american",
                                      "south american",
                                      "central american",
                                      "pacific islander",
                                      "oceanian",
                                      "mediterranean",
                                      "west indian",
                                      "kyrgyzstani",
                                      "uzbekistani",
                                      "kazakhstani",
                                      "afghani",
                                      "filipino-american",
                                      "mexican-american",
                                      "american english"};
    // The whole label has to match. "African American" is not in the set, although "african" and
    // "american" both are, so it does not count as a nationality here.
    return set.contains(CleanOriginLabel(origin).toCaseFolded());
}

// Tries four patterns from the most telling to the loosest. Each one searches the whole text
// before the next gets a turn, so a phrase like "of Hebrew origin" near the end beats an "in
// English" at the start. accept lets the caller refuse a language; when it holds no function,
// every language passes.
QString OriginRules::FromNotes(const QString& notes, const std::function<bool(const QString& language)>& accept) {
    // Wants a lead-in, one or two capitalised words and a closing noun: "is of Hebrew origin" or
    // "is a Persian name". Case matters here, since the capital is what marks the word as a
    // possible language.
    static const RE named(QStringLiteral(
        "\\b(?:of|is\\s+an?|from\\s+the|derived\\s+from\\s+the|in)\\s+(\\p{Lu}[\\p{L}-]+(?:\\s+\\p{Lu}[\\p{L}-]+)?)\\s+"
        "(?:origin|name|surname|word|term|given\\s+name|language|roots)\\b"));
    // "means 'princess' in Hebrew", then "from Hebrew", then any "in Hebrew" ("Sarah in English" may only translate);
    // "in English-speaking countries" names where a name is used, not where it comes from.
    static const QString lang =
        QStringLiteral("(\\p{Lu}[\\p{L}]+(?:\\s+\\p{Lu}[\\p{L}]+)?)(?![\\p{L}-])(?!\\s+(?:countries|culture|"
                       "cultures|speakers|tradition|traditions|communities|community|families|family)\\b)");
    // The quoted text may be at most 60 characters long and hold no quotation mark of its own.
    // This keeps the match inside one quotation instead of reaching from the end of one to the
    // start of another. Straight and typographic marks are both accepted.
    static const RE gloss(
        QStringLiteral("\\b(?:means|meaning|meant)\\s+['\\x{2018}\"][^'\\x{2018}\\x{2019}\"]{1,60}['\\x{2019}\"]\\s+"
                       "in\\s+(?:the\\s+)?") +
        lang);
    static const RE from(QStringLiteral("\\bfrom\\s+(?:the\\s+)?") + lang);
    static const RE after(QStringLiteral("\\bin\\s+(?:the\\s+)?") + lang);
    // Passes a word on only if Map() calls it a language, it is no nationality and accept agrees.
    // The name returned, and shown to accept, is the mapped one: "from Farsi" gives "Persian".
    // "from Scotland" gives nothing, because its kind is Country.
    const auto language = [&](const QString& label) {
        const Result r = Map(label);
        return r.kind == Kind::Language && !IsNationality(r.origin) && (!accept || accept(r.origin)) ? r.origin
                                                                                                     : QString();
    };
    // All matches of a pattern are tried, since the first may be a person or a place. Each pattern
    // must keep the language in its first capturing group, which is why the other groups are
    // written as non-capturing.
    for (const RE* re : {&named, &gloss, &from, &after})
        for (auto it = re->globalMatch(notes); it.hasNext();) {
            const QString whole = it.next().captured(1);
            // The full text goes first, so a language of two words is not cut to its first one.
            // For "from Latin Maria" the pair means nothing and "Latin" alone is found. With a
            // single word the second try repeats the first, which Map() then answers from its
            // store.
            if (const QString l = language(whole); !l.isEmpty())
                return l;
            // "from Old English": two capitalised words may be one language or a language and a word.
            if (const QString first = language(whole.section(QLatin1Char(' '), 0, 0)); !first.isEmpty())
                return first;
        }
    // An empty text tells the caller that the notes name no usable language; it is not the same as
    // the "Unknown" that Map() gives.
    return {};
}
