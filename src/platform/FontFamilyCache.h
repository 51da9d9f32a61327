#pragma once

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QString>


class QGuiApplication;

// Answers about font families, each asked of the font database once: every
// text drawn and every barcode read names its font, and the database
// answers slowly. The answers are forgotten when fonts are added or removed
// while the program runs, and whenever another application object takes
// over; without an application object nothing is kept. Any thread may ask.
class FontFamilyCache {
public:
    // Whether the font database has the family.
    static bool hasFamily(const QString &family);
    // What match gives for the family (an installed family for a stored
    // one), asked once per family.
    static QString matchedFamily(const QString &family, QString (*match)(const QString &));

private:
    static FontFamilyCache &shared();
    // The answer kept in answers for the family, or compute's, kept unless
    // the font database changed meanwhile.
    template <class Answer, class Compute>
    Answer answer(QHash<QString, Answer> FontFamilyCache::*answers, const QString &family, const Compute &compute);
    // Called with the lock held.
    void watch(QGuiApplication *application);
    void forget();

    QMutex m_mutex;
    QPointer<QGuiApplication> m_watched;
    QHash<QString, bool> m_hasFamily;
    QHash<QString, QString> m_matched;
    quint64 m_generation = 0;
};
