// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What an installation folder's store is, found by reading it only: the scripts and the tool accept
// nothing but a complete store.
enum class StoreState {
    Missing,    // no Tovin.db
    Incomplete, // a build that did not finish: no side files, no settings row, or no names
    Unreadable, // the side files do not open it, or it is damaged: it may hold choices, so it is left alone
    Older,      // complete, with a catalogue older than this tool's
    Current,    // complete, with this tool's catalogue
    Newer,      // complete, made by a newer tool
};

struct StoreCheck {
    StoreState state = StoreState::Missing;
    int version = 0;     // PRAGMA user_version
    qlonglong names = 0; // tblmaster rows
    QString detail;      // why it is incomplete or unreadable

    bool complete() const {
        return state == StoreState::Older || state == StoreState::Current || state == StoreState::Newer;
    }

    static StoreCheck of(const QString& folder);
};
