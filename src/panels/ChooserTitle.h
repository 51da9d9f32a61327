#pragma once

#include <QString>

// How list names are shown: the word "and" is written "&" ("Sound and
// Music" shows as "Sound & Music"), never inside a word ("Standard" stays).
// The names themselves keep their "and" for lookups and storage.
class ChooserTitle {
public:
    ChooserTitle() = delete;

    // The name as an entry shows it.
    static QString shown(const QString &name);
    // The name behind a shown title: every "&" written "and".
    static QString raw(const QString &title);
    // Whether two titles name the same entry, whichever way each is written.
    static bool same(const QString &a, const QString &b);
};
