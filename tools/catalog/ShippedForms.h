// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class CatalogWriter;

// Gives the writer the forms built into the tool: espeak-ng's readings of the catalogue's names
// (data/espeak-ipa.tsv) and the hand-checked forms of common names (data/pronunciations-reviewed.tsv).
// False, with the reason, when the tool lacks them.
bool UseShippedForms(CatalogWriter& writer, QString* error);
