// SPDX-License-Identifier: MIT
#include "HostileInputs.h"

QList<HostileInput> HostileInputs() {
    QString ascii;
    // The piece has 19 characters, so the loop ends at 3450 pieces or 65550 characters, and the
    // cut below brings that to exactly 65536. All of it is ASCII, so the length is the same in
    // UTF-8 bytes.
    while (ascii.size() < 65536)
        ascii += QStringLiteral("Quillory O'Name %_ ");
    ascii.truncate(65536);
    // The label only names the case; the value is what gets tested. Some pairs look alike but must
    // stay different: Zoë is three characters when composed and four with the separate U+0308, and
    // QString does not treat them as equal. Emoji lie outside the 16-bit range and take two QChars
    // each, so cutting a text at a fixed length can split one. The long wildcard chain has 401
    // characters and the near match 99, with its only difference at the very end.
    return {
        {"apostrophe", "'"},
        {"double quote", "\""},
        {"doubled apostrophes", "''"},
        {"percent", "%"},
        {"underscore", "_"},
        {"statement", "'; drop table tblmaster; --"},
        {"quoted statement", "\" or \"\"=\"; delete from tblresult; --"},
        {"apostrophe in a name", "O'Neil"},
        {"64 KiB", ascii},
        // 21,846 letters of three bytes each: 64 KiB of UTF-8 in a text a field can hold.
        {"64 KiB of 李", QString(21846, QChar(0x674E))},
        {"Zoë", QStringLiteral("Zo\u00EB")},
        {"Zoë decomposed", QStringLiteral("Zoe\u0308")},
        {"José", QStringLiteral("Jos\u00E9")},
        {"李", QStringLiteral("\u674E")},
        {"emoji", QStringLiteral("Baby \U0001F476\U0001F3FD")},
        {"emoji sequence", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"tab", "Ann\ta"},
        {"line break", "Ann\na"},
        {"CR LF", "Ann\r\na"},
        {"control characters", QStringLiteral("A\u0001\u0002\u001B\u007Fz")},
        {"leading and trailing blanks", "  Anna  "},
        {"blanks only", "   "},
        {"markup", "<b>Anna</b> & <script>alert(1)</script> &amp;"},
        {"image markup", "<img src=\"/dev/zero\">"},
        {"image markup, single quotes", "Lee<img src='/dev/zero' width=99999 height=99999>"},
        {"line break markup", "<br><br><br><br><br><br><br><br>Lee"},
        {"bold markup", "<b>Lee</b>"},
        // Patterns whose matching once took time that grew with every "%".
        {"wildcard chain", "a%a%a%a%a%a%a%a%a%a%z"},
        {"long wildcard chain", QString("a%").repeated(200) + "z"},
        {"percent run", QString(40, QLatin1Char('%')) + "a" + QString(40, QLatin1Char('%'))},
        {"wildcards only", QString("_%").repeated(30)},
        {"near match", QString(98, QLatin1Char('a')) + "b"},
        {"backslash", "C:\\names\\"},
        {"placeholder", "?"},
        {"dialect", "select top 5 * from tblmaster"},
        {"Access wildcards", "[A-Z]*#"},
        {"right to left", QStringLiteral("\u202Eanna")},
        {"byte order mark", QStringLiteral("\uFEFFAnna")},
        {"empty", ""},
    };
}
