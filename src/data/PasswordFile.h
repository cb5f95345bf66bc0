// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Subtractive unscrambling with a repeating key: output code = (c - k) mod 256, where text
// position i (from 1) uses key position (i mod L) + 1. The key is used in upper case.
QByteArray UnscrambleText(const QByteArray& text, const QByteArray& key);
// The inverse rule, used only when an installation is made.
QByteArray ScrambleText(const QByteArray& text, const QByteArray& key);

// The first line of a file: up to the first CR, LF or CR LF, or the end of the file;
// std::nullopt for a file of zero bytes (not even an empty line).
std::optional<QByteArray> FirstLine(const QByteArray& content);

inline constexpr const char* kDatabaseFileName = "Tovin.db";
inline constexpr const char* kPasswordFileName = "tovin.dll";
inline constexpr const char* kKeyFileName = "tovin.key";
