#pragma once

#include <QFileDialog>
#include <QStringList>


// The Open dialog: shows document packages (folders ending in ".qvxdvd")
// as documents and opens them as such; choosing one, by the Open button or
// a double click, never goes into it. Other folders are browsed as usual.
class PackageOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit PackageOpenDialog(QWidget *parent = nullptr);
    ~PackageOpenDialog() override;

    // The packages chosen when the dialog was accepted.
    QStringList chosenPackages() const { return m_chosen; }
    // Runs the dialog; the chosen packages, empty when cancelled.
    static QStringList getOpenPaths(QWidget *parent);
    // The name filter of document packages.
    static QString nameFilter();
    static bool isPackage(const QString &path);

    void accept() override;

private:
    void enteredDirectory(const QString &path);

    QStringList m_chosen;
};
