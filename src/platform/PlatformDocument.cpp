/*
 * Keeps a document's name, location and change count in step as it is read, edited, undone and
 * saved. The undo manager reports its steps through an observer that moves the count, while a
 * successful read or write sets the location and then clears it. A process-wide list of living
 * documents lets untitled ones pick distinct numbers.
 */
#include "PlatformDocument.h"

#include <QFileInfo>
#include <QList>

namespace {
// The documents alive, for the numbers of the untitled ones.
QList<const PlatformDocument *> &liveDocuments()
{
    static QList<const PlatformDocument *> documents;
    return documents;
}
} // namespace

PlatformDocument::PlatformDocument(QObject *parent)
    : QObject(parent)
{
    liveDocuments().append(this);
    m_undoManager.setChangeObserver([this](UndoManager::Change change) {
        updateChangeCount(change == UndoManager::Change::Undone ? ChangeUndone : ChangeDone);
    });
}

PlatformDocument::~PlatformDocument()
{
    // The undo manager is a member and outlives this body, so its callback into the document is
    // cut first.
    m_undoManager.setChangeObserver({});
    liveDocuments().removeAll(this);
}

void PlatformDocument::setFileName(const QString &path)
{
    if (path == m_fileName)
        return;
    m_fileName = path;
    // Gives up the untitled number, which another document may then take.
    m_untitledNumber = 0;
    emit displayNameChanged();
}

QString PlatformDocument::displayName() const
{
    if (!m_fileName.isEmpty())
        return QFileInfo(m_fileName).completeBaseName();
    if (m_untitledNumber == 0) {
        QList<int> taken;
        for (const PlatformDocument *other : liveDocuments())
            if (other != this && other->m_fileName.isEmpty())
                taken.append(other->m_untitledNumber);
        // With 1 and 3 taken this picks 2; a 0 from a document not yet named blocks nothing.
        int number = 1;
        while (taken.contains(number))
            ++number;
        m_untitledNumber = number;
    }
    return m_untitledNumber == 1 ? tr("Untitled") : tr("Untitled %1").arg(m_untitledNumber);
}

void PlatformDocument::updateChangeCount(ChangeType change)
{
    switch (change) {
    case ChangeDone:
        setChangeCount(m_changeCount + 1);
        break;
    case ChangeUndone:
        setChangeCount(m_changeCount - 1);
        break;
    case ChangeCleared:
        setChangeCount(0);
        break;
    }
}

void PlatformDocument::setChangeCount(qint64 count)
{
    const bool wasEdited = isDocumentEdited();
    m_changeCount = count;
    // Signals only when crossing 0: undoing past a save gives -1, which is edited, and redoing
    // returns to 0.
    if (wasEdited != isDocumentEdited())
        emit documentEditedChanged(isDocumentEdited());
}

bool PlatformDocument::readDocumentAt(const QString &path, QString *error)
{
    if (!readFromURL(path, error))
        return false;
    m_undoManager.removeAllActions();
    setFileName(path);
    updateChangeCount(ChangeCleared);
    return true;
}

bool PlatformDocument::saveToURL(const QString &path, QString *error)
{
    if (!writeToURL(path, error))
        return false;
    setFileName(path);
    updateChangeCount(ChangeCleared);
    // Emitted last, so listeners see the new location and a count of 0.
    emit documentSaved();
    return true;
}

bool PlatformDocument::revertToSaved(QString *error)
{
    if (m_fileName.isEmpty()) {
        if (error)
            *error = tr("The document has never been saved.");
        return false;
    }
    return readDocumentAt(m_fileName, error);
}
