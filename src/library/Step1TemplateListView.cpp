/*
 * Keeps one card widget per listed template, shows the cards a page at a time and fills in their
 * pictures. A new list goes through setTemplatesArray to recalcLayoutPage, which builds missing
 * cards, places those of the current page, fetches stored previews and then asks for a background
 * pass that composes the shown cards. The selection lives in the cards themselves, and
 * rebuildCards puts m_cards in the order of _templatesArray, so an index into one serves for the
 * other afterwards. The worker thread gets copies of what it needs and hands its images back
 * through queued calls, so the widgets are touched on the main thread alone.
 */
#include "Step1TemplateListView.h"

#include "AnimationViewMenus.h"
#include "BaseColoredButton.h"
#include "Document.h"
#include "FormatType.h"
#include "GlobalFun.h"
#include "Log.h"
#include "QarAlert.h"
#include "QarUtils.h"
#include "Resources.h"
#include "SpinAnimation.h"
#include "Step1TemplateItemView.h"
#include "TemplatesManager.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <set>

namespace {
// What the background pass needs of one card, copied on the main thread.
struct ListViewCardJob {
    // The worker just copies this pointer along; it is tested and used back on the main thread,
    // where the card may have been deleted meanwhile.
    QPointer<Step1TemplateItemView> card;
    Step1CardLook look;
    QSizeF size;
    bool hidden = true;
};

// Returns a reference to a static, so that setRemovalQuestion can replace the question for all
// views at once. The default counts the answer 1 as yes.
Step1TemplateListView::RemovalQuestion &listViewRemovalQuestion()
{
    static Step1TemplateListView::RemovalQuestion question = [](QWidget *window, const QString &title) {
        return QarAlert::Alert_YESNO(window, QObject::tr("Remove the template \"%1\"?").arg(title),
                                     QObject::tr("It is moved to the trash.")) == 1;
    };
    return question;
}

// Runs on the main thread.
void listViewOnMainThread(std::function<void()> call)
{
    // The application object is the receiver, so the call is still delivered after the view has
    // gone. The calls passed in therefore hold guarded pointers and test them.
    QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}
} // namespace

Step1TemplateListView::Step1TemplateListView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

Step1TemplateListView::~Step1TemplateListView()
{
    // The window can outlive this view, so the turn started for the scan is given back here. The
    // pointer is null when no scan is shown or the window has gone.
    if (m_scanSpin)
        SpinAnimation::stopSpin(m_scanSpin);
    // A running pass stops at its next card; its results have nowhere to go.
    m_backgroundProcess->end();
}

void Step1TemplateListView::setRemovalQuestion(RemovalQuestion question)
{
    // The question has to be callable: removeItem calls it without a test.
    listViewRemovalQuestion() = std::move(question);
}

void Step1TemplateListView::setDocument(Document *document)
{
    m_document = document;
}

// Replaces the list alone; the cards still belong to the old one. recalcLayoutPage notices a
// changed count but not changed contents of the same length, so for those rebuildCards must be
// called as well, as updateTemplatesList does.
void Step1TemplateListView::setTemplatesArray(const QList<OneTemplate::Ptr> &templates)
{
    _templatesArray.clear();
    _templatesArray = templates;
}

// Null entries and templates of another class are dropped, so an index into the result may differ
// from the index in the list given.
QList<OneTemplate::Ptr> Step1TemplateListView::packagesOf(const TemplateList &templates)
{
    QList<OneTemplate::Ptr> packages;
    for (const std::shared_ptr<OneTemplateInterface> &item : templates)
        if (auto package = std::dynamic_pointer_cast<OneTemplate>(item))
            packages.append(package);
    return packages;
}

void Step1TemplateListView::setTemplatesList(const TemplateList &templates)
{
    // The cards are dropped before the layout so that all are built anew with the images of the
    // current format. The scan is watched last, because that reports progress at once and needs
    // the layout to tell whether the page is full.
    setTemplatesArray(packagesOf(templates));
    clearSubviews();
    recalcLayout();
    watchLibraryScan();
}

void Step1TemplateListView::updateTemplatesList(const TemplateList &templates)
{
    // The selection is read from the cards before they are rebuilt, then set again by template. If
    // that template is no longer listed nothing is selected, and the current page stays as long as
    // it exists.
    const OneTemplate::Ptr selected = selectedTemplate();
    // A running pass composes the cards shown when it started: those shown
    // from now on are composed by the next one.
    m_relistedDuringPass = m_relistedDuringPass || m_backgroundProcess->value() > 0;
    setTemplatesArray(packagesOf(templates));
    rebuildCards();
    selectTemplateItem(selected);
    recalcLayoutPage(true);
}

void Step1TemplateListView::watchLibraryScan()
{
    const std::shared_ptr<TemplatesManagerInterface> library = m_document ? m_document->templManager() : nullptr;
    // A list set again during the same scan must not register a second observer. The stored
    // pointer is compared and never followed, so it need not keep the library alive.
    if (!library || !library->isScanning() || m_scanWatched == library.get())
        return;
    m_scanWatched = library.get();
    // The clock has to run before the first progress call below, which reads the time elapsed.
    m_sinceRelist.start();
    library->observeScan(this, [this](bool finished) { libraryScanProgressed(finished); });
    libraryScanProgressed(false);
}

void Step1TemplateListView::libraryScanProgressed(bool finished)
{
    // The busy sign starts once per scan. If the window is not visible yet or has no place for the
    // sign, the next notice tries again.
    if (!finished && !m_scanSpin && window()->isVisible() && SpinAnimation::target(window())) {
        m_scanSpin = window();
        SpinAnimation::startSpin(m_scanSpin);
    }
    // While the first page is not full every new template shows at once;
    // after that the page dots follow a few times a second.
    const Step1Layout grid = layout();
    // With 12 cards a page, page 0 is full at 12 templates and page 1 at 24. Until then each
    // notice relists; from then on a relist waits until 300 ms have passed since the last one.
    const bool pageFull = !grid.isEmpty() && _templatesArray.size() >= (_selectedPage + 1) * grid.perPage;
    if (finished || !pageFull || m_sinceRelist.elapsed() >= 300) {
        m_sinceRelist.start();
        if (m_document)
            updateTemplatesList(m_document->getCurrentTemplatesList());
    }
    if (!finished)
        return;
    // Forgetting the library lets a later scan of it be followed again.
    m_scanWatched = nullptr;
    if (m_scanSpin)
        SpinAnimation::stopSpin(m_scanSpin);
    m_scanSpin = nullptr;
    // The document's own template may be among those listed last.
    if (m_document)
        m_document->updateStep1Completion();
}

void Step1TemplateListView::selectTemplateItem(const std::shared_ptr<OneTemplateInterface> &item)
{
    // A null item, or one of another class, becomes null here and clears the selection.
    selectTemplateItem(std::dynamic_pointer_cast<OneTemplate>(item));
}

void Step1TemplateListView::clearSubviews()
{
    // Counted up before the cards go, so that requests still waiting for pictures of the old cards
    // see another number and are no longer wanted.
    ++*m_cardSet;
    qDeleteAll(m_cards);
    m_cards.clear();
}

void Step1TemplateListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Before a format has been read there is no card size to lay out with. Afterwards the page
    // turns to the selected card, since a new size can change how many cards fit on a page.
    if (!_previewSize.isEmpty())
        recalcLayoutPage(true);
}

QImage Step1TemplateListView::formatImage(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString formats = QStringLiteral("Formats");
    // In a dark palette the order is name_dark@2x, name_dark, name@2x, name: a dark image of plain
    // resolution goes before a sharp light one.
    const QStringList forms = QarUtils::isDarkMode() ? QStringList{name + QStringLiteral("_dark"), name}
                                                      : QStringList{name};
    for (const QString &form : forms) {
        const QString sharp = Resources::pathForResource(form + QStringLiteral("@2x"), QStringLiteral("png"), formats);
        if (!sharp.isEmpty()) {
            QImage image(sharp);
            // Halves the size the image reports in points: 400 pixels across count as 200, so both
            // resolutions give the same card size.
            image.setDevicePixelRatio(2);
            if (!image.isNull())
                return image;
        }
        const QImage image(Resources::pathForResource(form, QStringLiteral("png"), formats));
        if (!image.isNull())
            return image;
    }
    return {};
}

void Step1TemplateListView::recalcLayout()
{
    if (m_document)
        recalcLayout(m_document->getCurrentFormatType());
}

// Without a background image nothing changes, and the former format's images and sizes stay in
// use. Cards already built keep the look they were given, which is why setTemplatesList clears
// them first.
void Step1TemplateListView::recalcLayout(const FormatType &format)
{
    const QImage background = formatImage(format.imgBackPath());
    if (background.isNull())
        return;
    _backgroundName = format.imgBackPath();
    _foregroundName = format.imgForePath();
    _backgroundImage = background;
    _foregroundImage = formatImage(_foregroundName);
    _previewType = format.previewType();
    _previewParam = format.previewParam();
    // A card is 20 points higher than its background: an image of 200 by 150 gives a card of 200
    // by 170.
    _previewSize = background.deviceIndependentSize() + QSizeF(0, 20);
    _selectedPage = 0;
    recalcLayoutPage(false);
}

Step1Layout Step1TemplateListView::layout() const
{
    // Computed afresh from the current widget size at each call, so columns and page count follow
    // a resize without being stored.
    return Step1Layout::compute(size(), _previewSize, int(_templatesArray.size()));
}

void Step1TemplateListView::rebuildCards()
{
    // The cards of templates still listed stay as they are, composed
    // picture and selection included.
    QHash<const OneTemplate *, Step1TemplateItemView *> kept;
    for (Step1TemplateItemView *card : std::as_const(m_cards))
        kept.insert(card->item().get(), card);
    m_cards.clear();
    for (const OneTemplate::Ptr &item : std::as_const(_templatesArray)) {
        if (Step1TemplateItemView *card = kept.take(item.get())) {
            m_cards.append(card);
            continue;
        }
        auto *card = Step1TemplateItemView::initWithBackround(_backgroundImage, QRectF(QPointF(0, 0), _previewSize),
                                                              this);
        card->setLook({_backgroundName, _backgroundImage, _foregroundImage, _previewType, _previewParam, item});
        // An explicit hide keeps the new card from appearing together with its parent before
        // recalcLayoutPage has given it a place.
        card->hide();
        m_cards.append(card);
    }
    qDeleteAll(kept);
}

void Step1TemplateListView::recalcLayoutPage(bool turnToSelection)
{
    m_backgroundProcess->askAgain();
    const int selected = getSelectedIndex();
    if (m_cards.size() != _templatesArray.size())
        rebuildCards();
    const Step1Layout grid = layout();
    // With no room for a grid, the cards and the page number stay as they are.
    if (grid.isEmpty())
        return;
    _totalPages = grid.totalPages;
    if (turnToSelection && selected >= 0)
        _selectedPage = grid.pageOf(selected);
    // The list or the cards per page may have changed so that the current page no longer exists;
    // the view then goes back to the first.
    if (_selectedPage >= grid.pageCount)
        _selectedPage = 0;
    const QList<QRectF> frames = grid.pageFrames(size(), _previewSize, int(m_cards.size()), _selectedPage);
    // The slot is the card's place on the current page. With 12 cards a page and page 1 shown,
    // first is 12: card 14 takes slot 2, while card 5 gets -7 and is hidden.
    const int first = _selectedPage * grid.perPage;
    for (int index = 0; index < m_cards.size(); ++index) {
        Step1TemplateItemView *card = m_cards.at(index);
        const int slot = index - first;
        if (slot >= 0 && slot < frames.size()) {
            card->setGeometry(frames.at(slot).toRect());
            card->show();
            // Comes after setGeometry, because the picture is composed at the card's current size.
            fetchCardPicture(card);
        } else {
            card->hide();
        }
    }
    recalcPageButtons();
    // Last, since the pass copies each card's size and hidden state as set by the loop above.
    createTemplateItemsPreviewBackground();
}

void Step1TemplateListView::recalcPageButtons()
{
    if (!_buttonListView)
        return;
    const Step1Layout grid = layout();
    if (grid.isEmpty())
        return;
    // The buttons are made anew each time instead of being updated, so none may be kept by pointer
    // across this call.
    qDeleteAll(_buttonListView->findChildren<BaseColoredButton *>(QString(), Qt::FindDirectChildrenOnly));
    const QList<Step1PageButton> buttons =
        Step1PageDots::buttons(0, _buttonListView->width(), grid.pageCount, _startShowingPage);
    int dots = 0;
    for (const Step1PageButton &spec : buttons) {
        auto *button = new BaseColoredButton(_buttonListView);
        QFont font = button->font();
        font.setPointSize(spec.kind == Step1PageButton::Dot ? 14 : 18);
        button->setFont(font);
        button->setImageScaling(BaseColoredButton::ImageScaling::None);
        button->setImagePosition(BaseColoredButton::ImagePosition::ImageOnly);
        button->setFitToFrame(false);
        button->setGeometry(int(spec.x), 0, int(Step1PageDots::kButtonWidth), _buttonListView->height());
        switch (spec.kind) {
        case Step1PageButton::Dot:
            ++dots;
            button->setImageNamed(QStringLiteral("Dot-off"));
            button->setAlternateImageNamed(QStringLiteral("Dot-on"));
            button->setTag(spec.page);
            button->setState(spec.page == _selectedPage ? 1 : 0);
            // The page is captured by value: spec refers to a list that ends with this function.
            connect(button, &QAbstractButton::clicked, this, [this, page = spec.page] { pageSelected(page); });
            break;
        case Step1PageButton::LeftArrow:
            button->setImageNamed(QStringLiteral("Dot-leftt-off"));
            button->setAlternateImageNamed(QStringLiteral("Dot-leftt-on"));
            connect(button, &QAbstractButton::clicked, this, &Step1TemplateListView::scrollLeftBottomButtons);
            break;
        case Step1PageButton::RightArrow:
            button->setImageNamed(QStringLiteral("Dot-right-off"));
            button->setAlternateImageNamed(QStringLiteral("Dot-right-on"));
            connect(button, &QAbstractButton::clicked, this, &Step1TemplateListView::scrollRightBottomButtons);
            break;
        }
        button->show();
    }
    // Arrows do not count: with fewer than two dots there is no page to turn to and the bar is
    // hidden.
    _buttonListView->setVisible(dots >= 2);
}

void Step1TemplateListView::pageSelected(int page)
{
    if (page == _selectedPage) {
        // The dot of the page shown stays on.
        QTimer::singleShot(0, this, &Step1TemplateListView::recalcPageButtons);
    } else {
        // Turning by a dot leaves the selection alone, so the selected card may end up on a page
        // that is not shown.
        _selectedPage = page;
        recalcLayoutPage(false);
    }
    AnimationViewMenus::closeMenus();
}

void Step1TemplateListView::scrollLeftBottomButtons()
{
    _startShowingPage = std::max(0, _startShowingPage - 1);
    QTimer::singleShot(0, this, &Step1TemplateListView::recalcPageButtons);
}

void Step1TemplateListView::scrollRightBottomButtons()
{
    ++_startShowingPage;
    // The button pressed is among those rebuilt: rebuild once its click ends.
    QTimer::singleShot(0, this, &Step1TemplateListView::recalcPageButtons);
}

// The frame's y is not used, and its height only without a parent. In a parent 700 high with a
// cover flow of 200, the height is 700 - 200 - 108 = 392 and y is 700 - 40 - 392 = 268, which
// leaves 40 below. Too little room gives height 0, not a negative one.
void Step1TemplateListView::setFrame(const QRect &frame)
{
    const int superHeight = parentWidget() ? parentWidget()->height() : frame.height();
    const int coverFlow = glView ? glView->height() : 0;
    const int height = std::max(0, superHeight - coverFlow - 108);
    setGeometry(frame.x(), superHeight - 40 - height, frame.width(), height);
}

// Null clears the selection. Unlike selectTemplateItemByIndex this does not tell the document, so
// a caller that wants the preview changed sets it itself, as removeItem does.
void Step1TemplateListView::selectTemplateItem(const OneTemplate::Ptr &item)
{
    for (Step1TemplateItemView *card : std::as_const(m_cards)) {
        const bool selected = item && card->item() == item;
        if (selected == card->isSelected())
            continue;
        card->setSelected(selected);
        // A picture composed already shows the title in the other colour.
        if (card->hasComposedImage())
            card->refresh();
    }
}

// An index out of range clears the selection and leaves the document's preview as it was.
void Step1TemplateListView::selectTemplateItemByIndex(int index)
{
    for (int i = 0; i < m_cards.size(); ++i) {
        Step1TemplateItemView *card = m_cards.at(i);
        const bool selected = i == index;
        if (selected || card->isSelected()) {
            card->setSelected(selected);
            card->refresh();
        }
    }
    if (index >= 0 && index < m_cards.size() && m_document)
        m_document->setPreviewTemplate(m_cards.at(index)->item());
}

OneTemplate::Ptr Step1TemplateListView::selectedTemplate() const
{
    for (Step1TemplateItemView *card : m_cards)
        if (card->isSelected())
            return card->item();
    return nullptr;
}

std::shared_ptr<OneTemplateInterface> Step1TemplateListView::getSelectedTemplateItem() const
{
    return selectedTemplate();
}

// Looks the selected template up in _templatesArray, while getTemplateItemByIndex gives the place
// of its card in m_cards. Between a change of the list and the rebuild of the cards the two can
// differ. The result is -1 with no selection or when the template is no longer listed.
int Step1TemplateListView::getSelectedIndex() const
{
    const OneTemplate::Ptr item = selectedTemplate();
    return item ? int(_templatesArray.indexOf(item)) : -1;
}

int Step1TemplateListView::getTemplateItemByIndex() const
{
    for (int i = 0; i < m_cards.size(); ++i)
        if (m_cards.at(i)->isSelected())
            return i;
    return -1;
}

int Step1TemplateListView::getItemIndex(const OneTemplate::Ptr &item) const
{
    return int(_templatesArray.indexOf(item));
}

void Step1TemplateListView::itemSelected(Step1TemplateItemView *card, int clicks)
{
    if (!card)
        return;
    // Set before the click count is looked at, so that a double click enters the editor with this
    // card's template as the preview.
    if (m_document)
        m_document->setPreviewTemplate(card->item());
    AnimationViewMenus::closeMenus();
    if (clicks < 2) {
        for (Step1TemplateItemView *other : std::as_const(m_cards)) {
            const bool selected = other == card;
            if (selected || other->isSelected()) {
                other->setSelected(selected);
                other->refresh();
            }
        }
    } else if (m_document) {
        m_document->changeStepTo(Document::kStepEditor);
    }
}

void Step1TemplateListView::removeItem(Step1TemplateItemView *card)
{
    if (!card || !card->item())
        return;
    // The card is not used after this point: taking its template out of the list makes the layout
    // below delete it. The copy keeps the template alive until the end.
    const OneTemplate::Ptr item = card->item();
    if (!listViewRemovalQuestion()(window(), item->previewTitle()))
        return;
    const auto library = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::tmplManger());
    if (!library || !library->removeTemplate(item)) {
        Log::write(QStringLiteral("The template could not be moved to the trash: %1").arg(item->filePath()));
        return;
    }
    // Both indices are read while the list still holds the template. With 5 selected, removing 3
    // or 5 gives 4, and removing 7 keeps 5. With 0 selected it stays 0, where the following
    // template now stands. With no selection it stays -1 and nothing is chosen.
    const int removed = getItemIndex(item);
    const int selected = getSelectedIndex();
    const int next = (selected > 0 && removed <= selected) ? selected - 1 : selected;
    _templatesArray.removeAll(item);
    recalcLayoutPage(false);
    if (next >= 0 && next < m_cards.size()) {
        Step1TemplateItemView *chosen = m_cards.at(next);
        selectTemplateItem(chosen->item());
        if (m_document)
            m_document->setPreviewTemplate(chosen->item());
        chosen->refresh();
        QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
    }
}

// The target must be a valid card index; the move functions check that. Since a move goes to a
// neighbouring card or row, turning by one page is enough when the target is hidden.
void Step1TemplateListView::turnTo(int target, int pageStep)
{
    selectTemplateItemByIndex(target);
    Step1TemplateItemView *card = m_cards.at(target);
    if (!card->isHidden())
        return;
    if (pageStep > 0 && _selectedPage < _totalPages)
        ++_selectedPage;
    else if (pageStep < 0 && _selectedPage > 0)
        --_selectedPage;
    recalcLayoutPage(false);
    update();
}

void Step1TemplateListView::moveRight()
{
    const int k = getTemplateItemByIndex();
    // Without a selection, or on the last card, the key does nothing.
    if (k < 0 || k >= m_cards.size() - 1)
        return;
    turnTo(k + 1, 1);
}

void Step1TemplateListView::moveLeft()
{
    if (m_cards.isEmpty())
        return;
    // The lower bound of 1 serves two cases: on the first card the selection stays at 0, and with
    // no selection (-1) the first card is chosen.
    turnTo(std::max(getTemplateItemByIndex(), 1) - 1, -1);
}

void Step1TemplateListView::moveUp()
{
    // With no selection the target is below zero, so the key does nothing, as it does in the top
    // row.
    const int target = getTemplateItemByIndex() - layout().columns;
    if (target < 0)
        return;
    turnTo(target, -1);
}

void Step1TemplateListView::moveDown()
{
    // With four columns, card 6 goes to card 10. If there are only nine cards the selection stays
    // at 6 and does not jump to the end of the shorter row.
    const int target = getTemplateItemByIndex() + layout().columns;
    if (target < 0 || target > m_cards.size() - 1)
        return;
    turnTo(target, 1);
}

void Step1TemplateListView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selectedTemplate() && m_document)
            m_document->changeStepTo(Document::kStepEditor);
        // Return and Space end here even when they do nothing, so the parent widgets do not get
        // them. Keys not listed go to QWidget, which passes them on.
        return;
    case Qt::Key_Space:
        return;
    case Qt::Key_Left:
        moveLeft();
        return;
    case Qt::Key_Right:
        moveRight();
        return;
    case Qt::Key_Up:
        moveUp();
        return;
    case Qt::Key_Down:
        moveDown();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void Step1TemplateListView::mousePressEvent(QMouseEvent *event)
{
    AnimationViewMenus::closeMenus();
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void Step1TemplateListView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if ((event->type() != QEvent::PaletteChange && event->type() != QEvent::ApplicationPaletteChange) ||
        _backgroundName.isEmpty())
        return;
    // The card images follow the palette; the cards are composed again.
    _backgroundImage = formatImage(_backgroundName);
    _foregroundImage = formatImage(_foregroundName);
    for (Step1TemplateItemView *card : std::as_const(m_cards)) {
        // The look is copied and given back with two images changed, so the card keeps its
        // template and preview settings. Hidden cards are included, since they may be shown later
        // without a new look.
        Step1CardLook look = card->look();
        look.background = _backgroundImage;
        look.foreground = _foregroundImage;
        card->setLook(look);
        card->refresh();
    }
    createTemplateItemsPreviewBackground();
}

void Step1TemplateListView::fetchCardPicture(Step1TemplateItemView *card)
{
    // Cards without a stored preview are left to the background pass.
    if (!card || card->hasComposedImage() || !card->hasStoredPreview())
        return;
    PreviewPictures &pictures = PreviewPictures::shared();
    const PreviewPictures::Request request = card->pictureRequest();
    if (const std::optional<PreviewPictures::Pictures> kept = pictures.kept(request)) {
        card->setComposedImage(Step1TemplateItemView::composeCard(card->look(), QSizeF(card->size()), kept->value(0)));
        return;
    }
    const QString key = PreviewPictures::keyOf(request);
    // Layouts run often, and the same picture is not asked for twice while it is on its way. A
    // different key replaces the old one, and the older picture is then ignored when it arrives.
    if (card->pictureOnTheWay() == key)
        return;
    card->setPictureOnTheWay(key);
    ++m_picturesOnTheWay;
    // The check gets the shared counter instead of this view, so it can still be made after the
    // view has gone.
    const std::shared_ptr<std::atomic<int>> cardSet = m_cardSet;
    const int set = cardSet->load();
    pictures.fetch(
        request, this, [cardSet, set] { return cardSet->load() == set; },
        [this, shown = QPointer<Step1TemplateItemView>(card), key](const PreviewPictures::Pictures &decoded) {
            // Counted down before any of the returns below; otherwise backgroundProcess() would
            // stay nonzero after a picture nobody wants.
            --m_picturesOnTheWay;
            // A card that has gone, or asks for another picture now, takes
            // nothing of this one.
            if (!shown || shown->pictureOnTheWay() != key)
                return;
            shown->setPictureOnTheWay(QString());
            // The background pass may have composed the card in the meantime.
            if (shown->hasComposedImage())
                return;
            const QImage picture = decoded.value(0);
            if (picture.isNull() && !shown->hasStoredPreview()) {
                // The stored preview could not be read and is forgotten: the
                // pass makes one.
                createTemplateItemsPreviewBackground();
                return;
            }
            // Look and size are read now and not when the picture was asked for, as the palette or
            // the card size may have changed since.
            shown->setComposedImage(Step1TemplateItemView::composeCard(shown->look(), QSizeF(shown->size()), picture));
        });
}

void Step1TemplateListView::createTemplateItemsPreviewBackground()
{
    if (!m_backgroundProcess->request())
        return;
    QList<ListViewCardJob> jobs;
    bool wanted = false;
    for (Step1TemplateItemView *card : std::as_const(m_cards)) {
        const bool hidden = card->isHidden();
        // One shown card without a preview is enough to start a pass, and that pass then composes
        // each shown card, those with a preview included.
        wanted = wanted || (!hidden && !card->isHasPreview());
        jobs.append({card, card->look(), QSizeF(card->size()), hidden});
    }
    if (!wanted) {
        // The request has to be given back here, as no worker will do it. The end is still
        // reported, so that the document and listeners of previewPassFinished hear of a pass with
        // nothing to compose.
        m_backgroundProcess->end();
        previewPassEnded();
        return;
    }
    SpinAnimation::startSpin(window());
    // The worker holds the counter, the jobs and guarded pointers but never this view, because
    // nothing waits for the thread when the view is destroyed.
    const std::shared_ptr<BackgroundPassCounter> counter = m_backgroundProcess;
    QPointer<Step1TemplateListView> self(this);
    QPointer<QWidget> shownIn(window());
    QThread *worker = QThread::create([jobs, counter, self, shownIn] {
        // Kept across repeated runs, so that a card composed once is not composed again. The job
        // list is a fixed copy, so an index means the same card in each run.
        std::set<int> done;
        do {
            for (int i = 0; i < jobs.size() && counter->runGoesOn(); ++i) {
                const ListViewCardJob &job = jobs.at(i);
                if (job.hidden || done.count(i))
                    continue;
                const QImage image = Step1TemplateItemView::composeCard(job.look, job.size);
                done.insert(i);
                listViewOnMainThread([card = job.card, image] {
                    if (card)
                        card->setComposedImage(image);
                });
            }
        } while (counter->finishRun());
        // Queued after the images of the cards, so it runs once those have been delivered. The
        // busy sign is stopped even if the view has gone, as long as the window is still there.
        listViewOnMainThread([self, shownIn] {
            if (shownIn)
                SpinAnimation::stopSpin(shownIn);
            if (self)
                self->previewPassEnded();
        });
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void Step1TemplateListView::previewPassEnded()
{
    // The flag is cleared before the new pass starts: with nothing to compose, that pass comes
    // back here within the same call and would otherwise go round without end. The signal is left
    // to the end of the new pass.
    if (std::exchange(m_relistedDuringPass, false)) {
        createTemplateItemsPreviewBackground();
        return;
    }
    if (m_document)
        m_document->updateStep1Completion();
    for (Step1TemplateItemView *card : std::as_const(m_cards))
        card->update();
    emit previewPassFinished();
}
