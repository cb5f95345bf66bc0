// SPDX-License-Identifier: MIT
#pragma once

#include "names/Pronunciation.h"

#include <QByteArray>
#include <QStringView>
#include <QVariant>

// The CMU Pronouncing Dictionary writes American English in ARPAbet ("K AE1 TH ER0 IH0 N"): one token a
// phoneme, vowels carrying a stress digit (1 primary, 2 secondary, 0 none). Read into the phoneme form.
namespace Arpabet {

// Empty when a token is not ARPAbet. ER gives ə r; AH0 gives ə and AH1/AH2 ʌ; the syllable of a
// consonant between two vowels is the next one's (k æ | θ ə | r ɪ n, with one consonant kept before
// each following vowel and the rest closing the previous syllable); stress is the first vowel marked 1.
Pronunciation::Form ToForm(QStringView arpabet);

// ARPAbet as the store keeps it (tblwordsound): a byte a token, its phoneme's place in the table of
// symbols and its stress digit. Pack answers an empty value for a text it cannot give back exactly (a
// token outside the table, blanks other than one between tokens), which the store then keeps as text;
// Unstored reads either kind back to the text.
QByteArray Pack(QStringView arpabet);
QString Unstored(const QVariant& stored);

} // namespace Arpabet
