/*
 * Shows the program's version in a label whose text can be selected with the mouse, and sets it
 * during construction.
 */
#include "VersionTextField.h"

#include "QarUtils.h"

#ifndef TESSALY_BUILD_VERSION
#define TESSALY_BUILD_VERSION ""
#endif

VersionTextField::VersionTextField(QWidget *parent)
    : QLabel(parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    awakeFromNib();
}

void VersionTextField::awakeFromNib()
{
    setText(versionText(QarUtils::getAppVersion(), buildVersion()));
}

// Without a short version the build is left out too; "3.0" and "12" give "version 3.0 (12)".
QString VersionTextField::versionText(const QString &shortVersion, const QString &build)
{
    if (shortVersion.isEmpty())
        return QStringLiteral("version last");
    return QStringLiteral("version %1 (%2)").arg(shortVersion, build);
}

QString VersionTextField::buildVersion()
{
    return QStringLiteral(TESSALY_BUILD_VERSION);
}
