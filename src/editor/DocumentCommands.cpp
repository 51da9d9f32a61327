/*
 * Saves, reverts, closes and recovers a document, going through DocumentPrompts wherever the user
 * must choose or be told of a failure. Closing has two halves: canClose() asks and may save, while
 * close() tears the document down without asking. Unsaved content can also be kept as a package in
 * the recovery folder, named by m_recoveryPath and held against other running copies by
 * m_recoveryLock. keepForRecovery() or recoverFrom() sets these two fields, and
 * removeRecoveryPackage() clears them after a successful Save As or on close.
 */
#include "Document.h"

#include "DocumentPrompts.h"
#include "FileNodeWriter.h"
#include "Log.h"
#include "MyWindow.h"
#include "QarAlert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

namespace {
// The lock a running program holds on a kept package of its own; a lock
// whose program has gone is taken over.
std::unique_ptr<QLockFile> lockRecoveryPackage(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // With a stale time of zero, age alone never breaks a lock, so a session running for hours
    // keeps its packages.
    lock->setStaleLockTime(0);
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}

QString withExtension(const QString &path)
{
    // A path that already ends in the suffix, in any letter case, is left alone, so saving again
    // under the same name never doubles it.
    const QString suffix = QLatin1Char('.') + Document::kExtension;
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}
} // namespace

void Document::showError(const QString &message, const QString &text) const
{
    DocumentPrompts::current().alert(m_window.get(), message, text, QarAlert::FirstOK);
}

bool Document::saveDocument()
{
    if (fileName().isEmpty())
        return saveDocumentAs();
    QString error;
    if (saveToURL(fileName(), &error))
        return true;
    showError(tr("The document “%1” could not be saved.").arg(displayName()), error);
    return false;
}

bool Document::saveDocumentAs()
{
    const QString suggested = fileName().isEmpty()
                                  ? QDir::home().filePath(withExtension(displayName()))
                                  : fileName();
    const QString chosen = DocumentPrompts::current().savePath(m_window.get(), suggested);
    if (chosen.isEmpty())
        return false;
    // Cleaning comes first because it drops a trailing slash: "/a/b/" becomes "/a/b", and the
    // suffix then joins the name.
    const QString path = withExtension(QDir::cleanPath(chosen));
    QString error;
    if (!saveToURL(path, &error)) {
        showError(tr("The document could not be saved as “%1”.").arg(QFileInfo(path).fileName()), error);
        return false;
    }
    // The content now has a file of its own; a package left behind would be offered for recovery
    // at a later start.
    removeRecoveryPackage();
    return true;
}

bool Document::revertDocumentToSaved()
{
    if (fileName().isEmpty() || !isDocumentEdited())
        return false;
    const int answer = DocumentPrompts::current().alert(
        m_window.get(), tr("Do you want to revert to the most recently saved version of “%1”?").arg(displayName()),
        tr("Your current changes will be lost."), QarAlert::FirstOK | QarAlert::SecondCancel);
    if (answer != 1)
        return false;
    QString error;
    if (revertToContentsOfURL(fileName(), kExtension, &error))
        return true;
    showError(tr("The document “%1” could not be reverted.").arg(displayName()), error);
    return false;
}

bool Document::canClose()
{
    if (m_closed || !isDocumentEdited())
        return true;
    const int answer = DocumentPrompts::current().alert(
        m_window.get(), tr("Do you want to save the changes made to the document “%1”?").arg(displayName()),
        tr("Your changes will be lost if you don’t save them."),
        QarAlert::FirstSave | QarAlert::SecondDontSave | QarAlert::ThirdCancel);
    switch (answer) {
    case 1:
        // A failed save or a cancelled Save As gives false here, which keeps the document open
        // with its changes.
        return saveDocument();
    case 2:
        return true;
    default:
        return false;
    }
}

void Document::close()
{
    if (m_closed)
        return;
    // Set before the teardown, so a close() that arrives during it returns at once and closed() is
    // emitted a single time.
    m_closed = true;
    stopAvtoSave();
    removeRecoveryPackage();
    if (m_window) {
        // The handler goes first so that hiding the window cannot call back into the document.
        // Deletion is deferred because the window's own event handler may still be on the call
        // stack.
        m_window->setCloseHandler({});
        m_window->hide();
        m_window.release()->deleteLater();
    }
    emit closed(this);
}

// ---- keeping untitled documents for recovery

QString Document::recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Autosave");
}

bool Document::keepForRecovery()
{
    // The path is chosen once and then reused, so later calls replace the same package instead of
    // piling up new ones.
    if (m_recoveryPath.isEmpty())
        m_recoveryPath = recoveryFolder() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces)
                         + QLatin1Char('.') + kExtension;
    QString error;
    const std::shared_ptr<FileNode> package = fileWrapperOfType(kExtension, &error);
    FileError fileError;
    QDir().mkpath(recoveryFolder());
    if (!m_recoveryLock)
        m_recoveryLock = lockRecoveryPackage(m_recoveryPath);
    // A null package skips the write and has its reason in error; a failed write leaves its reason
    // in fileError.
    if (!package || !FileNodeWriter::writeAtomically(*package, m_recoveryPath, &fileError)) {
        Log::write(QStringLiteral("Could not keep the untitled document at %1: %2")
                       .arg(m_recoveryPath, package ? fileError.description : error));
        return false;
    }
    // The content is kept; the document stays unsaved.
    _docElement->savedSuccessfully();
    return true;
}

void Document::removeRecoveryPackage()
{
    if (m_recoveryPath.isEmpty())
        return;
    FileNodeWriter::removeTree(QFile::encodeName(m_recoveryPath));
    m_recoveryPath.clear();
    m_recoveryLock.reset();
}

bool Document::isRecoveryPackageInUse(const QString &path)
{
    // The probe's lock is a temporary released on return, so a free package stays free. A lock
    // that cannot be created for another reason also counts as in use.
    return !lockRecoveryPackage(path);
}

bool Document::recoverFrom(const QString &path, QString *error)
{
    // Taken before reading, so two running copies cannot both recover one package. If the read
    // fails, the lock is released on return and the package stays on disk.
    std::unique_ptr<QLockFile> lock = lockRecoveryPackage(path);
    if (!lock) {
        if (error)
            *error = tr("Another running copy of the program holds it.");
        return false;
    }
    if (!readFromURL(path, error))
        return false;
    undoManager()->removeAllActions();
    m_recoveryPath = path;
    m_recoveryLock = std::move(lock);
    // Marks the recovered content as edited, so closing asks about saving before the package is
    // removed.
    updateChangeCount(ChangeDone);
    return true;
}
