#pragma once

#include "SheetDialog.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class OneTemplate;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The category sheet: before a library writes a new package, the user gives
// it a title, picks the group folder it goes into (or makes one), ticks its
// categories and sub-categories and may add new category names. It runs
// window-modal over a window and ends with 1 (OK, at least one category
// ticked) or 0 (Cancel, Escape, or closed).
//
// The ticks of the last confirmed sheet are remembered for the rest of the
// run and ticked in advance on the next. New names go into the category
// lists under the sheet's own keys at once; new folders are made at once, in
// the user's folder of the library.
class CategoriesModalDialog : public SheetDialog {
    Q_OBJECT
public:
    // The tags of the sheet's buttons, as pressButton takes them.
    enum Tag { kCancel = 0, kOK = 1, kAddFolder = 5, kAddCategory = 6, kAddSubCategory = 7 };

    // The sheet for the category lists under the keys (no sub-category list
    // when subCatKey is empty); null when the lists cannot be read or hold
    // no list under a key.
    static std::unique_ptr<CategoriesModalDialog> initWithKey(const QString &catKey, const QString &subCatKey);
    ~CategoriesModalDialog() override;

    // Runs the sheet for the library's scratch package (OneTemplate's category
    // sheet): shows its title and categories, and stores the choice in it and
    // the folder in its library. 1 when confirmed, 0 otherwise.
    static int showForPackage(OneTemplate &package, QWidget *window, bool force, const QString &defTitle,
                              const QString &catKey, const QString &subCatKey);

    // Lists the group folders ("fld") of scanPath and of the user's folder
    // (each name once), after an empty item for the library folder itself,
    // and selects folderName's item (the first when none matches).
    void updateFolderPopup();
    // Shows the sheet over the window (the main window when null) and waits;
    // the code it was closed with.
    int showDialogForWindow(QWidget *window);
    // 5 addFolder, 6 addCategory, 7 addSubCategory, any other closeDialog.
    void pressButton(int tag);
    void addFolder();
    void addCategory();
    void addSubCategory();
    // Takes the choice with code 1 and closes, unless no category is ticked.
    void closeDialog(int code);
    // Ticks the names equal to the package's categories (sub-categories).
    void tickCategories(const QStringList &names);
    void tickSubCategories(const QStringList &names);

    QDialog *dialog() { return this; }
    const QStringList &result() const { return m_result; }
    const QStringList &result2() const { return m_result2; }
    const QStringList &categoryNames() const { return m_categoryNames; }
    const QStringList &categoryOnOff() const { return m_categoryOnOff; }
    const std::optional<QStringList> &subCategoryNames() const { return m_subCategoryNames; }
    const std::optional<QStringList> &subCategoryOnOff() const { return m_subCategoryOnOff; }
    QLineEdit *tField() const { return m_titleField; }
    QComboBox *tFolderPopup() const { return m_folderPopup; }
    QLineEdit *tFolderField() const { return m_folderField; }
    QLineEdit *tCategoryField() const { return m_categoryField; }
    QLineEdit *tSubCategoryField() const { return m_subCategoryField; }
    QTableWidget *tableCategory() const { return m_tableCategory; }
    QTableWidget *tableSubCategory() const { return m_tableSubCategory; }
    QPushButton *button(int tag) const;
    QString scanPath() const { return m_scanPath; }
    void setScanPath(const QString &path) { m_scanPath = path; }
    // The user's folder of the library: new folders are made there.
    QString userFolder() const { return m_userFolder; }
    void setUserFolder(const QString &path) { m_userFolder = path; }
    QString folderName() const { return m_folderName; }
    void setFolderName(const QString &name) { m_folderName = name; }
    QString title() const { return m_title; }

    // Forgets the remembered ticks (tests).
    static void resetRememberedForTesting();

protected:
    void changeEvent(QEvent *event) override;
    void pressDefault() override;
    void reject() override;

private:
    CategoriesModalDialog(const QString &catKey, const QString &subCatKey, const QStringList &categories,
                          const std::optional<QStringList> &subCategories);
    void createDialog();
    QPushButton *makeButton(const QString &title, int tag, bool plus);
    QTableWidget *makeTable(const QString &heading);
    void fillTable(QTableWidget *table, const QStringList &names, const QStringList &onOff);
    void appendName(QTableWidget *table, QStringList &names, QStringList &onOff, const QString &name);

    QString m_catKey;
    QString m_subCatKey;
    QStringList m_categoryNames;
    QStringList m_categoryOnOff;
    std::optional<QStringList> m_subCategoryNames;
    std::optional<QStringList> m_subCategoryOnOff;
    QLineEdit *m_titleField = nullptr;
    QComboBox *m_folderPopup = nullptr;
    QLineEdit *m_folderField = nullptr;
    QLineEdit *m_categoryField = nullptr;
    QLineEdit *m_subCategoryField = nullptr;
    QTableWidget *m_tableCategory = nullptr;
    QTableWidget *m_tableSubCategory = nullptr;
    QList<QPushButton *> m_buttons;
    QString m_scanPath;
    QString m_userFolder;
    QStringList m_result;
    QStringList m_result2;
    QString m_title;
    QString m_folderName;
};
