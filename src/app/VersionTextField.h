#pragma once

#include <QLabel>
#include <QString>

// The about window's version line: "version 3.0 (build)", or "version last"
// for a program built without a version.
class VersionTextField : public QLabel {
    Q_OBJECT
public:
    explicit VersionTextField(QWidget *parent = nullptr);

    // Sets the text from the program's version.
    void awakeFromNib();

    static QString versionText(const QString &shortVersion, const QString &build);
    // The build string the program was made with.
    static QString buildVersion();
};
