// The Open dialog as the user sees it.
#include "PackageOpenDialog.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>

#include <gtest/gtest.h>

namespace {

TEST(OpenDialog, EveryEntryHasAnIconAndNothingIsWarned)
{
    const QString folder = TestSupport::makeTempDir();
    // Both are plain directories on disk; only the first has a package's name, so both kinds of
    // entry are tried.
    for (const char *name : {"Party.qvxdvd", "Albums"})
        ASSERT_TRUE(QDir(folder).mkpath(QString::fromLatin1(name)));

    // In place before the dialog is made, so that warnings from its construction and its painting
    // are caught too.
    QtMessageCapture messages;
    PackageOpenDialog dialog;
    dialog.setDirectory(folder);
    auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_TRUE(model);
    dialog.resize(760, 480);
    dialog.show();
    QElapsedTimer clock;
    clock.start();
    // The model reads the folder on another thread and adds rows only while events are processed.
    // Five seconds bound the wait, and the assertion after it reports a timeout.
    while (model->rowCount(model->index(folder)) < 2 && clock.elapsed() < 5000)
        QApplication::processEvents();
    ASSERT_EQ(model->rowCount(model->index(folder)), 2);
    for (const char *name : {"Party.qvxdvd", "Albums"}) {
        const QIcon icon = model->fileIcon(model->index(QDir(folder).filePath(QString::fromLatin1(name))));
        EXPECT_FALSE(icon.pixmap(16).isNull()) << name;
    }
    const QImage picture = dialog.grab().toImage();
    if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES"))
        picture.save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QStringLiteral("/open-dialog.png"));
    dialog.reject();
    EXPECT_FALSE(messages.contains(QStringLiteral("null pixmap"))) << messages.messages().join('\n').toStdString();
}

} // namespace
