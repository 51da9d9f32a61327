/*
 * Runs a modal sheet in which the user titles a package, picks a folder and ticks names in one or
 * two lists. A list is a pair held in step by index, the names and a "1" or "0" for each; the
 * table is a view filled from that pair, and its check boxes write back to it. OK, Cancel and
 * Escape all end in closeDialog, which turns the pairs into the results and remembers them for the
 * next sheet. showForPackage makes the whole round trip: it loads a package's values into a sheet,
 * runs it, and stores the choice only when the sheet was confirmed.
 */
#include "CategoriesModalDialog.h"

#include "LibraryFiles.h"
#include "LibraryNames.h"
#include "Log.h"
#include "OneTemplate.h"
#include "PackageFormat.h"
#include "QarUtils.h"
#include "TemplatesManager.h"
#include "XMLUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kSheetWidth = 400;
constexpr int kSheetHeight = 590;
constexpr int kCheckColumnWidth = 30;
constexpr int kPlusWidth = 40;
constexpr int kCommandWidth = 80;
constexpr int kCommandPointSize = 13;
constexpr int kPlusPointSize = 16;
constexpr int kRowPadding = 8;
const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");
const char kTagProperty[] = "tag";

// The ticks of the last confirmed sheet, for the rest of the run (main
// thread only, as every sheet).
QStringList &rememberedCategories()
{
    // Holds the names themselves, not row numbers, so the ticks still fit when the next sheet
    // lists other names or another order.
    static QStringList names;
    return names;
}

QStringList &rememberedSubCategories()
{
    static QStringList names;
    return names;
}

// Gives one mark per name, in the order of names: A, B, C with only B remembered gives "0", "1",
// "0". Remembered names that are not in the list are dropped.
QStringList ticksFor(const QStringList &names, const QStringList &remembered)
{
    QStringList onOff;
    for (const QString &name : names)
        onOff.append(remembered.contains(name) ? kOn : kOff);
    return onOff;
}

// The reverse of ticksFor: the names whose mark is "1", in list order. The loop stops at the
// shorter list, so a missing mark counts as not ticked.
QStringList ticked(const QStringList &names, const QStringList &onOff)
{
    QStringList chosen;
    for (qsizetype i = 0; i < names.size() && i < onOff.size(); ++i)
        if (onOff.at(i) == kOn)
            chosen.append(names.at(i));
    return chosen;
}

// The check boxes of a list are drawn with an outline from the window's
// colour, which in a dark palette can be as dark as the list itself: the
// list takes a window colour halfway between its text and its ground, so
// that the boxes show in either palette.
void markCheckBoxes(QTableWidget *table)
{
    // Text and ground come from the parent, so a change of the window's palette is picked up even
    // though the table has a palette of its own by then.
    const QPalette inherited = table->parentWidget() ? table->parentWidget()->palette() : QApplication::palette();
    const QColor text = inherited.color(QPalette::Text);
    const QColor ground = inherited.color(QPalette::Base);
    QPalette palette = table->palette();
    // Each channel is a plain average: black text (0) on a white ground (255) gives 127, a mid
    // grey that stands out from both.
    palette.setColor(QPalette::Window, QColor((text.red() + ground.red()) / 2, (text.green() + ground.green()) / 2,
                                              (text.blue() + ground.blue()) / 2));
    table->setPalette(palette);
}

// The text without its extension when that is "fld".
QString withoutFolderExtension(const QString &text)
{
    // The match is case-sensitive and takes off one suffix only, so "Rock.fld" becomes "Rock" and
    // "a.fld.fld" becomes "a.fld".
    const QString suffix = QLatin1Char('.') + PackageFormat::kFolderExtension;
    return text.endsWith(suffix) ? text.chopped(suffix.size()) : text;
}
} // namespace

std::unique_ptr<CategoriesModalDialog> CategoriesModalDialog::initWithKey(const QString &catKey,
                                                                          const QString &subCatKey)
{
    // Both keys are checked before anything is built, so a sheet that exists has its lists. An
    // empty subCatKey is no error: it leaves the optional unset, and that means "no second list"
    // everywhere below.
    const std::optional<XMLUtils::CategoryLists> lists = XMLUtils::getCategoriesDictionary();
    if (!lists)
        return nullptr;
    if (!lists->contains(catKey)) {
        Log::write(QStringLiteral("createDialog:categoryNames==nil"));
        return nullptr;
    }
    std::optional<QStringList> subCategories;
    if (!subCatKey.isEmpty()) {
        if (!lists->contains(subCatKey)) {
            Log::write(QStringLiteral("createDialog:subCategoryNames==nil"));
            return nullptr;
        }
        subCategories = lists->value(subCatKey);
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<CategoriesModalDialog>(
        new CategoriesModalDialog(catKey, subCatKey, lists->value(catKey), subCategories));
}

CategoriesModalDialog::CategoriesModalDialog(const QString &catKey, const QString &subCatKey,
                                             const QStringList &categories,
                                             const std::optional<QStringList> &subCategories)
    : m_catKey(catKey), m_subCatKey(subCatKey), m_categoryNames(categories), m_subCategoryNames(subCategories)
{
    // The extra name must be added before the marks are computed, or the marks would be one short.
    // It joins this sheet's copy only and is not written to the stored category list.
    m_categoryNames.append(LibraryNames::kLayout);
    m_categoryOnOff = ticksFor(m_categoryNames, rememberedCategories());
    if (m_subCategoryNames)
        m_subCategoryOnOff = ticksFor(*m_subCategoryNames, rememberedSubCategories());
    // Comes last, because the tables are filled from the names and marks set above.
    createDialog();
}

CategoriesModalDialog::~CategoriesModalDialog() = default;

void CategoriesModalDialog::resetRememberedForTesting()
{
    rememberedCategories().clear();
    rememberedSubCategories().clear();
}

// ---- building

QPushButton *CategoriesModalDialog::makeButton(const QString &title, int tag, bool plus)
{
    auto *button = new QPushButton(title, this);
    button->setProperty(kTagProperty, tag);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press a "+"
    // button that has the focus. Only OK is made the default, in createDialog.
    button->setAutoDefault(false);
    QFont face = button->font();
    face.setPointSize(plus ? kPlusPointSize : kCommandPointSize);
    face.setBold(plus);
    button->setFont(face);
    if (plus)
        button->setFixedWidth(kPlusWidth);
    else
        button->setMinimumWidth(kCommandWidth);
    // The tag is captured for the click and also kept as a property, by which button() finds the
    // widget again.
    connect(button, &QPushButton::clicked, this, [this, tag] { pressButton(tag); });
    m_buttons.append(button);
    return button;
}

QTableWidget *CategoriesModalDialog::makeTable(const QString &heading)
{
    auto *table = new QTableWidget(0, 2, this);
    table->setHorizontalHeaderLabels({QString(), heading});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table->horizontalHeader()->resizeSection(0, kCheckColumnWidth);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + kRowPadding);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    markCheckBoxes(table);
    // Carries a click on a check box into the marks. The table is compared with m_tableCategory
    // when the signal arrives, not when it is connected, since that member is assigned only after
    // this method returns. The other branch may dereference the optional because the second table
    // is made only when the sub-category names, and with them their marks, exist.
    connect(table, &QTableWidget::itemChanged, this, [this, table](QTableWidgetItem *item) {
        if (item->column() != 0)
            return;
        QStringList &onOff = table == m_tableCategory ? m_categoryOnOff : *m_subCategoryOnOff;
        if (item->row() < onOff.size())
            onOff[item->row()] = item->checkState() == Qt::Checked ? kOn : kOff;
    });
    return table;
}

void CategoriesModalDialog::fillTable(QTableWidget *table, const QStringList &names, const QStringList &onOff)
{
    // Setting items emits itemChanged, which would run the handler of makeTable for every row
    // while the table is half filled. With signals blocked, only the user's clicks reach the
    // marks.
    const QSignalBlocker quiet(table);
    table->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        auto *tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A row beyond the end of onOff gets an empty string here and shows as not ticked.
        tick->setCheckState(onOff.value(row) == kOn ? Qt::Checked : Qt::Unchecked);
        table->setItem(row, 0, tick);
        auto *name = new QTableWidgetItem(names.at(row));
        name->setFlags(Qt::ItemIsEnabled);
        table->setItem(row, 1, name);
    }
}

void CategoriesModalDialog::createDialog()
{
    setWindowTitle(QStringLiteral("Categories"));
    setSizeGripEnabled(false);
    auto *column = new QVBoxLayout(this);

    m_titleField = new QLineEdit(this);
    m_titleField->setPlaceholderText(QStringLiteral("template name (en)"));
    column->addWidget(m_titleField);

    auto *folderRow = new QHBoxLayout;
    m_folderPopup = new QComboBox(this);
    m_folderPopup->setMinimumWidth(150);
    m_folderPopup->setToolTip(QStringLiteral("The group folder of the library (empty: the library folder itself)"));
    folderRow->addWidget(m_folderPopup, 1);
    folderRow->addWidget(makeButton(QStringLiteral("+"), kAddFolder, true));
    m_folderField = new QLineEdit(this);
    m_folderField->setPlaceholderText(QStringLiteral("new folder name (en)"));
    folderRow->addWidget(m_folderField, 1);
    column->addLayout(folderRow);

    // The field is a reference to the member pointer, so the caller's m_categoryField or
    // m_subCategoryField is set from inside. With both lists shown, the stretch factors share the
    // spare height 7 to 4.
    const auto addList = [&](QTableWidget *table, QLineEdit *&field, const QString &placeholder, int tag,
                             int stretch) {
        column->addWidget(table, stretch);
        auto *row = new QHBoxLayout;
        field = new QLineEdit(this);
        field->setPlaceholderText(placeholder);
        row->addWidget(field, 1);
        row->addWidget(makeButton(QStringLiteral("+"), tag, true));
        column->addLayout(row);
    };
    m_tableCategory = makeTable(QStringLiteral("Category Name"));
    fillTable(m_tableCategory, m_categoryNames, m_categoryOnOff);
    addList(m_tableCategory, m_categoryField, QStringLiteral("new category name"), kAddCategory, 7);
    // Without a second list its table and field stay null, which addSubCategory, tickSubCategories
    // and changeEvent rely on.
    if (m_subCategoryNames) {
        m_tableSubCategory = makeTable(QStringLiteral("SubCategory Name"));
        fillTable(m_tableSubCategory, *m_subCategoryNames, *m_subCategoryOnOff);
        addList(m_tableSubCategory, m_subCategoryField, QStringLiteral("new subCategory name"), kAddSubCategory, 4);
    }

    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(makeButton(QStringLiteral("Cancel"), kCancel, false));
    QPushButton *ok = makeButton(QStringLiteral("OK"), kOK, false);
    ok->setDefault(true);
    commands->addWidget(ok);
    commands->addStretch(1);
    column->addLayout(commands);
    resize(kSheetWidth, kSheetHeight);
}

QPushButton *CategoriesModalDialog::button(int tag) const
{
    for (QPushButton *candidate : m_buttons)
        if (candidate->property(kTagProperty).toInt() == tag)
            return candidate;
    return nullptr;
}

// ---- folders

void CategoriesModalDialog::updateFolderPopup()
{
    if (!m_folderPopup)
        return;
    // Rebuilt from scratch, so what is selected afterwards depends on m_folderName alone and not
    // on what the popup showed before.
    m_folderPopup->clear();
    m_folderPopup->addItem(QString());
    QStringList listed;
    for (const QString &folder : {m_scanPath, m_userFolder}) {
        if (folder.isEmpty())
            continue;
        for (const QString &name :
             QarUtils::scanFolderFilesByExt(folder, QStringList{PackageFormat::kFolderExtension})) {
            if (listed.contains(name))
                continue;
            listed.append(name);
            m_folderPopup->addItem(name);
        }
    }
    // findText gives -1 when the folder is not listed; the selection then falls back to item 0,
    // the empty one.
    const int index = m_folderPopup->findText(m_folderName);
    m_folderPopup->setCurrentIndex(index < 0 ? 0 : index);
}

void CategoriesModalDialog::addFolder()
{
    const QString typed = m_folderField->text();
    if (typed.isEmpty())
        return;
    // A name from the keyboard becomes a safe folder name, in the user's own
    // folder of the library: the installed library is not the user's.
    const QString name = LibraryFiles::sanitizedName(withoutFolderExtension(typed));
    // Checked again because sanitizing may leave nothing of the typed text, and without a user
    // folder there is nowhere to create it.
    if (name.isEmpty() || m_userFolder.isEmpty())
        return;
    if (!QarUtils::createFolder(m_userFolder, name + QLatin1Char('.') + PackageFormat::kFolderExtension))
        return;
    // Set only after the folder was made and before the refill, so that updateFolderPopup selects
    // the new folder.
    m_folderName = name;
    updateFolderPopup();
}

// ---- names

void CategoriesModalDialog::appendName(QTableWidget *table, QStringList &names, QStringList &onOff,
                                       const QString &name)
{
    // Name and mark are added together to keep the indexes aligned. A new name starts without a
    // tick, so the user still has to choose it.
    names.append(name);
    onOff.append(kOff);
    fillTable(table, names, onOff);
}

void CategoriesModalDialog::addCategory()
{
    const QString name = m_categoryField->text();
    if (name.isEmpty())
        return;
    appendName(m_tableCategory, m_categoryNames, m_categoryOnOff, name);
    // Stored at once under the sheet's key: cancelling the sheet afterwards does not take the name
    // back.
    XMLUtils::addCategoryName(m_catKey, name);
}

void CategoriesModalDialog::addSubCategory()
{
    if (!m_subCategoryField || !m_subCategoryNames)
        return;
    const QString name = m_subCategoryField->text();
    if (name.isEmpty())
        return;
    appendName(m_tableSubCategory, *m_subCategoryNames, *m_subCategoryOnOff, name);
    XMLUtils::addCategoryName(m_subCatKey, name);
}

// Only adds ticks and never removes one, so the package's categories join those remembered from
// the last sheet. Names that are not in the list are ignored.
void CategoriesModalDialog::tickCategories(const QStringList &names)
{
    for (qsizetype i = 0; i < m_categoryNames.size(); ++i)
        if (names.contains(m_categoryNames.at(i)))
            m_categoryOnOff[i] = kOn;
    fillTable(m_tableCategory, m_categoryNames, m_categoryOnOff);
}

void CategoriesModalDialog::tickSubCategories(const QStringList &names)
{
    if (!m_subCategoryNames)
        return;
    for (qsizetype i = 0; i < m_subCategoryNames->size(); ++i)
        if (names.contains(m_subCategoryNames->at(i)))
            (*m_subCategoryOnOff)[i] = kOn;
    fillTable(m_tableSubCategory, *m_subCategoryNames, *m_subCategoryOnOff);
}

// ---- running

int CategoriesModalDialog::showDialogForWindow(QWidget *window)
{
    return runSheet(window);
}

void CategoriesModalDialog::pressButton(int tag)
{
    switch (tag) {
    case kAddFolder:
        addFolder();
        break;
    case kAddCategory:
        addCategory();
        break;
    case kAddSubCategory:
        addSubCategory();
        break;
    // Takes in Cancel and OK, whose tags are also the codes that closeDialog expects.
    default:
        closeDialog(tag);
    }
}

void CategoriesModalDialog::closeDialog(int code)
{
    // Cleared first, so a cancelled sheet reports no categories even if an earlier OK had filled
    // the lists.
    m_result.clear();
    m_result2.clear();
    if (code == kOK) {
        m_result = ticked(m_categoryNames, m_categoryOnOff);
        if (m_subCategoryNames)
            m_result2 = ticked(*m_subCategoryNames, *m_subCategoryOnOff);
        // Until now the popup and the title field were the only place of the user's latest input;
        // folderName() and title() give it from here on.
        m_folderName = m_folderPopup->currentText();
        m_title = m_titleField->text();
        rememberedCategories() = m_result;
        rememberedSubCategories() = m_result2;
    }
    // OK without a category keeps the sheet open.
    if (code == kCancel || (code == kOK && !m_result.isEmpty()))
        finishRun(code);
}

void CategoriesModalDialog::changeEvent(QEvent *event)
{
    SheetDialog::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    // The mixed colour was computed from the old palette and has to be mixed again. The null test
    // covers a sheet without a second list and events that arrive before the tables exist.
    for (QTableWidget *table : {m_tableCategory, m_tableSubCategory})
        if (table)
            markCheckBoxes(table);
}

void CategoriesModalDialog::pressDefault()
{
    // Same path as the OK button, so the sheet stays open here too when no category is ticked.
    closeDialog(kOK);
}

// QDialog calls this for Escape and for the window's close button; both thus give the same result
// as Cancel.
void CategoriesModalDialog::reject()
{
    closeDialog(kCancel);
}

// ---- the package's choice

int CategoriesModalDialog::showForPackage(OneTemplate &package, QWidget *window, bool, const QString &defTitle,
                                          const QString &catKey, const QString &subCatKey)
{
    const std::unique_ptr<CategoriesModalDialog> sheet = initWithKey(catKey, subCatKey);
    // The caller gets 0 here as well, so missing lists look the same as a cancelled sheet.
    if (!sheet)
        return 0;
    sheet->tField()->setText(package.titles() && !package.titles()->isEmpty() ? package.getTitle() : defTitle);
    sheet->tickCategories(package.categories().value_or(QStringList()));
    sheet->tickSubCategories(package.subCategories().value_or(QStringList()));
    TemplatesManager *library = package.parent();
    if (library) {
        // Both paths and the saved folder must be set before updateFolderPopup, which reads them
        // to list the folders and select one.
        sheet->setScanPath(LibraryFiles::builtInLibraryFolder(library->tmpl_path()));
        sheet->setUserFolder(library->userFolder());
        sheet->setFolderName(library->savedFolder());
    }
    sheet->updateFolderPopup();
    const int result = sheet->showDialogForWindow(window);
    // On 0 the package and the library's saved folder stay untouched. For sub-categories, nullopt
    // says the sheet had no such list, while an empty list says that none was ticked.
    if (result != 0) {
        package.setCategories(sheet->result());
        package.setSubCategories(sheet->subCategoryNames() ? std::optional<QStringList>(sheet->result2())
                                                           : std::nullopt);
        package.addTitle(sheet->title());
        if (library)
            library->setSavedFolder(sheet->folderName());
    }
    return result;
}
