// Step 1: which templates the template page offers, which one it shows
// first, and the question before a newly chosen template replaces the
// design.

#include "Document.h"

#include "AnimationView.h"
#include "ChooserServices.h"
#include "DocumentPrompts.h"
#include "FormatType.h"
#include "LibraryServices.h"
#include "MyWindow.h"
#include "OneTemplateInterface.h"
#include "PanelServices.h"
#include "Resources.h"

#include <QApplication>
#include <QRegularExpression>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace {
const QString kStep1BlankCover = QStringLiteral(" Blank Cover");

// The busy cursor while Step 1 is filled; its hot spot is the wheel's centre.
QCursor step1SpinCursor()
{
    const QPixmap image(Resources::pathForResource(QStringLiteral("spinCursor"), QStringLiteral("png"),
                                                   QStringLiteral("Cursors")));
    return image.isNull() ? QCursor(Qt::BusyCursor) : QCursor(image, 15, 13);
}

// The category names are stored with "and" where the choosers show "&".
// A stored category as its chooser shows it: the word "and" as "&".
QString step1ShownCategory(const QString &stored)
{
    static const QRegularExpression word(QStringLiteral("\\band\\b"));
    return QString(stored).replace(word, QStringLiteral("&"));
}
} // namespace

std::shared_ptr<OneTemplateInterface> Document::getSelectedTemplate() const
{
    return _templateListView ? _templateListView->getSelectedTemplateItem() : nullptr;
}

QList<std::shared_ptr<OneTemplateInterface>> Document::getCurrentTemplatesList() const
{
    const std::shared_ptr<LibraryStep1Services> library = LibraryStep1Services::installed();
    if (!library)
        return {};
    return library->filteredByProject(_templManager.get(),
                                      _docElement->getDocName(DocElement::kCategoryName).value_or(QString()),
                                      getCurrentFormatType().title());
}

std::shared_ptr<OneTemplateInterface> Document::getCurrentTemplate() const
{
    const std::shared_ptr<LibraryStep1Services> library = LibraryStep1Services::installed();
    const std::optional<QString> name = _docElement->getDocName(DocElement::kTemplateName);
    if (!library || !name || name->isEmpty())
        return nullptr;
    return library->findByFileName(_templManager.get(), *name);
}

void Document::setCurrentTemplate(const std::shared_ptr<OneTemplateInterface> &item)
{
    const std::shared_ptr<LibraryStep1Services> library = LibraryStep1Services::installed();
    const QString path = item && library ? library->templatePath(item) : QString();
    _docElement->setDocName(DocElement::kTemplateName,
                            path.isEmpty() ? std::nullopt : std::optional<QString>(QFileInfo(path).fileName()));
}

void Document::setPreviewTemplate(const std::shared_ptr<OneTemplateInterface> &item)
{
    if (_templatePreView)
        _templatePreView->setTemplate(item, getCurrentFormatType());
}

void Document::updateStep1()
{
    const std::optional<QString> project = _docElement->getDocName(DocElement::kProjectName);
    const QString category = _docElement->getDocName(DocElement::kCategoryName).value_or(QString());
    if (project && _lbl_format)
        _lbl_format->setText(*project);
    if (_formats && project)
        _formats->selectTitle(*project);
    if (_templates)
        _templates->selectTitle(step1ShownCategory(category));
    const QList<std::shared_ptr<OneTemplateInterface>> list = getCurrentTemplatesList();
    QApplication::setOverrideCursor(step1SpinCursor());
    if (_templateListView)
        _templateListView->setTemplatesList(list);
    _step1Init = true;
    QApplication::restoreOverrideCursor();
}

void Document::updateStep1Completion()
{
    const QList<std::shared_ptr<OneTemplateInterface>> list = getCurrentTemplatesList();
    std::shared_ptr<OneTemplateInterface> shown = getCurrentTemplate();
    bool ownPackage = false;
    if (!shown) {
        const std::shared_ptr<OneTemplateInterface> selected = getSelectedTemplate();
        if (selected && list.contains(selected))
            shown = selected;
        if (!_docElement->inited() || shown) {
            if (!shown && !list.isEmpty())
                shown = list.first();
            const std::shared_ptr<LibraryStep1Services> library = LibraryStep1Services::installed();
            if (shown && library && library->templateTitle(shown) == kStep1BlankCover && list.size() >= 2)
                shown = list.at(1);
        } else if (const std::shared_ptr<LibraryStep1Services> library = LibraryStep1Services::installed()) {
            // A designed document whose template left the library shows its
            // own package, when it has one.
            if (!fileName().isEmpty()) {
                shown = library->templateOfPackage(fileName(), _templManager.get());
                ownPackage = shown != nullptr;
                // Its previews are made now when the package has none.
                if (shown)
                    _docElement->createPreview(shown.get());
            }
        }
    }
    if (_templateListView)
        _templateListView->selectTemplateItem(shown);
    // The cover flow shows the highlighted card's template, and nothing when
    // no card of the category is highlighted; the document's own package has
    // no card and is shown as it is.
    setPreviewTemplate(ownPackage ? shown : getSelectedTemplate());
}

bool Document::isCurrentTemplateChanged() const
{
    const std::optional<QString> project = _docElement->getDocName(DocElement::kProjectName);
    const std::optional<QString> projectInited = _docElement->getDocName(DocElement::kProjectNameInited);
    if (!projectInited || projectInited != project)
        return true;
    const std::shared_ptr<OneTemplateInterface> current = getCurrentTemplate();
    const std::shared_ptr<OneTemplateInterface> selected = getSelectedTemplate();
    if (!current && !selected)
        return true;
    if (!current)
        return _docElement->inited();
    return selected && selected != current;
}

bool Document::checkToChangeOrOpenNewTemplate()
{
    // Without the template page nothing can have been chosen.
    if (!_templateListView || !isCurrentTemplateChanged())
        return false;
    const std::shared_ptr<OneTemplateInterface> selected = getSelectedTemplate();
    if (_docElement->inited()) {
        const int answer = DocumentPrompts::current().choice(
            m_window.get(),
            tr("You have selected a new template and will lose all changes made with current one."),
            tr("Proceed"), tr("Leave Current"));
        if (answer != 1)
            return false;
    }
    // Without a chosen card the document keeps its template.
    if (!selected)
        return false;
    setCurrentTemplate(selected);
    openTemplate(selected);
    return false;
}

void Document::documentFormatChanged(const QString &title)
{
    if (_docElement->getDocName(DocElement::kProjectName) == title)
        return;
    _docElement->setDocName(DocElement::kProjectName, title);
    if (_templates)
        _templates->selectTitle(
            step1ShownCategory(_docElement->getDocName(DocElement::kCategoryName).value_or(QString())));
    updateStep1();
}

void Document::templateCayegoryChanged(const QString &title)
{
    if (_docElement->getDocName(DocElement::kCategoryName) == title)
        return;
    _docElement->setDocName(DocElement::kCategoryName, title);
    updateStep1();
}

void Document::closeMenus()
{
    // This window's format, category and page-format choosers; other
    // windows keep theirs.
    for (QObject *chooser : {dynamic_cast<QObject *>(_formats), dynamic_cast<QObject *>(_templates),
                             dynamic_cast<QObject *>(_pfaView)})
        if (auto *view = qobject_cast<AnimationView *>(chooser))
            if (view->opened())
                view->animate();
}
