#include "PackageOpenDialog.h"

#include "Document.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>

namespace {
// Packages look like the program's documents, not like folders. The rest
// take the desktop theme's icons, or the style's where the theme has none.
class PackageIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo &info) const override
    {
        if (PackageOpenDialog::isPackage(info.filePath())) {
            const QIcon program = QApplication::windowIcon();
            return program.isNull() ? QFileIconProvider::icon(QAbstractFileIconProvider::File) : program;
        }
        return QFileIconProvider::icon(info);
    }
    QString type(const QFileInfo &info) const override
    {
        if (PackageOpenDialog::isPackage(info.filePath()))
            return QObject::tr("Tessaly Labels Pro Document");
        return QFileIconProvider::type(info);
    }
};
} // namespace

PackageOpenDialog::PackageOpenDialog(QWidget *parent)
    : QFileDialog(parent, tr("Open"))
{
    // The desktop's own dialog would walk into the packages.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFiles);
    setNameFilter(nameFilter());
    // One provider for the run: the dialog's model keeps using it.
    static PackageIconProvider icons;
    setIconProvider(&icons);
    // However the dialog comes to show a folder (a double click, the path
    // field, the history, the side bar), its model is told; the dialog has
    // settled by the time the queued call runs.
    if (auto *model = findChild<QFileSystemModel *>())
        connect(model, &QFileSystemModel::rootPathChanged, this, &PackageOpenDialog::enteredDirectory,
                Qt::QueuedConnection);
    else
        connect(this, &QFileDialog::directoryEntered, this, &PackageOpenDialog::enteredDirectory,
                Qt::QueuedConnection);
}

PackageOpenDialog::~PackageOpenDialog() = default;

QString PackageOpenDialog::nameFilter()
{
    return tr("Tessaly Labels Pro Documents (*.%1)").arg(Document::kExtension);
}

bool PackageOpenDialog::isPackage(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.suffix().compare(Document::kExtension, Qt::CaseInsensitive) == 0;
}

void PackageOpenDialog::accept()
{
    const QStringList files = selectedFiles();
    QStringList packages;
    for (const QString &file : files)
        if (isPackage(file))
            packages.append(QDir::cleanPath(file));
    if (packages.isEmpty() || packages.size() != files.size()) {
        QFileDialog::accept();
        return;
    }
    m_chosen = packages;
    QDialog::accept();
}

void PackageOpenDialog::enteredDirectory(const QString &path)
{
    if (!isVisible() || !isPackage(path))
        return;
    // A package was opened like a folder: step back out and take it.
    setDirectory(QFileInfo(path).absolutePath());
    m_chosen = {QDir::cleanPath(path)};
    QDialog::accept();
}

QStringList PackageOpenDialog::getOpenPaths(QWidget *parent)
{
    PackageOpenDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenPackages().isEmpty() ? dialog.selectedFiles() : dialog.chosenPackages();
}
