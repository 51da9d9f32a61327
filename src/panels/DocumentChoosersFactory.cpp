/*
 * Builds chooser panels over the step views and a button in the top bar for each. makeChoosers
 * first makes a chooser with its list, preview and ChooserPlace; makeOwner then ties button, arrow
 * and chooser together and anchors the place to the button; awakeFromNib and the menus come last.
 * The order matters: makeOwner looks for the ChooserPlace among the chooser's children, and a
 * chooser has its views set before it is woken. install and uninstall put the factory into
 * ChooserServices and take it out.
 */
#include "DocumentChoosersFactory.h"

#include "AnimationViewMenus.h"
#include "ChooserPlace.h"
#include "DocumentLayout.h"
#include "FlippedButtonedView.h"
#include "FormatsAnimationView.h"
#include "ImageView.h"
#include "MenuListButton.h"
#include "PageFormatsAnimationView.h"
#include "PageFormatsButton.h"
#include "StepView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace DocumentChoosersLayout {
constexpr int kPreviewWidth = 460;
constexpr int kArrowWidth = 16;

// A list chooser over the view: its entries spaced over its height on the
// left, its preview beside them.
template <typename Chooser> Chooser *makeListChooser(QWidget *view, const QString &name)
{
    auto *chooser = new Chooser(view);
    chooser->setObjectName(name);
    auto *row = new QHBoxLayout(chooser);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *list = new FlippedButtonedView(chooser);
    list->setFixedWidth(DocumentChoosersFactory::kListWidth);
    row->addWidget(list);
    auto *preview = new QLabel(chooser);
    preview->setAlignment(Qt::AlignCenter);
    row->addWidget(preview, 1);
    chooser->setButtonView(list);
    chooser->setImgView(preview);
    // Not kept in a variable: the chooser is its parent, and makeOwner finds it there as a direct
    // child.
    new ChooserPlace(chooser, DocumentChoosersFactory::kListWidth + kPreviewWidth);
    return chooser;
}

// The label-format chooser over the Step 3 view: its products on the left,
// the page and its texts beside them.
PageFormatsAnimationView *makePageFormatsChooser(const DocumentLayout &layout)
{
    auto *chooser = new PageFormatsAnimationView(layout.step3View);
    chooser->setObjectName(QStringLiteral("_pfaView"));
    auto *row = new QHBoxLayout(chooser);
    row->setContentsMargins(0, 0, 16, 16);
    row->setSpacing(16);
    // As many products as the catalogue holds for the document's shapes: the
    // list scrolls.
    auto *scroller = new QScrollArea(chooser);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar's width is added so that the list keeps its full kListWidth when the bar
    // shows.
    scroller->setFixedWidth(DocumentChoosersFactory::kListWidth + scroller->verticalScrollBar()->sizeHint().width());
    scroller->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget;
    // A scroll area does not resize its widget by default, so the list keeps this zero height
    // until something resizes it.
    list->resize(DocumentChoosersFactory::kListWidth, 0);
    scroller->setWidget(list);
    row->addWidget(scroller);
    auto *side = new QVBoxLayout;
    side->setContentsMargins(0, 16, 0, 0);
    auto *page = new QLabel(chooser);
    page->setAlignment(Qt::AlignCenter);
    page->setMinimumSize(200, 200);
    side->addWidget(page, 1);
    QLabel *texts[2];
    // A reference to the pointer, so that the new label lands in texts for setText1 and setText2
    // below.
    for (QLabel *&text : texts) {
        text = new QLabel(chooser);
        QPalette colours = text->palette();
        colours.setColor(QPalette::WindowText, QColor(220, 220, 220));
        text->setPalette(colours);
        side->addWidget(text);
    }
    row->addLayout(side, 1);
    chooser->setButtonView(list);
    chooser->setImgView(page);
    chooser->setText1(texts[0]);
    chooser->setText2(texts[1]);
    chooser->setStep3ButtonsView(layout.labelElementButtonsView);
    new ChooserPlace(chooser, DocumentChoosersFactory::kListWidth + kPreviewWidth);
    return chooser;
}
} // namespace DocumentChoosersLayout

MenuListButton *DocumentChoosersFactory::makeOwner(QWidget *row, AnimationView *chooser, const QString &name,
                                                   MenuListButton *button)
{
    // A ready-made button, such as the PageFormatsButton, is used as given; null makes a plain
    // one. Either way it ends up under row.
    MenuListButton *owner = button ? button : new MenuListButton(row);
    owner->setParent(row);
    owner->setObjectName(name);
    owner->setFixedSize(kOwnerWidth, kOwnerHeight);
    owner->setFitToFrame(true);
    auto *arrow = new ImageView(row);
    arrow->setFixedSize(DocumentChoosersLayout::kArrowWidth, kOwnerHeight);
    arrow->setAlignment(Qt::AlignCenter);
    // A button is followed by its arrow and a gap of 10, so the order of the makeOwner calls is
    // the order of the buttons in the row.
    if (auto *line = qobject_cast<QBoxLayout *>(row->layout())) {
        line->addWidget(owner);
        line->addWidget(arrow);
        line->addSpacing(10);
    }
    owner->setAnimationView(chooser);
    owner->setImgView(arrow);
    if (auto *place = chooser->findChild<ChooserPlace *>(QString(), Qt::FindDirectChildrenOnly))
        place->setAnchor(owner);
    return owner;
}

DocumentChoosers DocumentChoosersFactory::makeChoosers(const DocumentLayout &layout)
{
    using namespace DocumentChoosersLayout;
    DocumentChoosers made;
    auto *bar = qobject_cast<QBoxLayout *>(layout.topBar ? layout.topBar->layout() : nullptr);
    // Checked before anything is made, so a layout without the top bar's box layout or the Step 1
    // view gives an empty result and leaves no widgets behind.
    if (!bar || !layout.step1View)
        return made;
    auto *owners = new QWidget(layout.topBar);
    owners->setObjectName(QStringLiteral("chooserOwners"));
    auto *line = new QHBoxLayout(owners);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    // Index 1 puts the buttons after the bar's first item.
    bar->insertWidget(1, owners);

    // Step 3 is optional: without its view the page format fields of the result stay as they were
    // constructed.
    PageFormatsAnimationView *pageFormats = layout.step3View ? makePageFormatsChooser(layout) : nullptr;
    auto *formats = makeListChooser<FormatsAnimationView>(layout.step1View, QStringLiteral("_formats"));
    auto *templates = makeListChooser<TemplateCategoryAnimationView>(layout.step1View, QStringLiteral("_templates"));
    MenuListButton *formatsOwner = makeOwner(owners, formats, QStringLiteral("formatsButton"));
    MenuListButton *templatesOwner = makeOwner(owners, templates, QStringLiteral("templatesButton"));
    if (pageFormats) {
        made.pageFormatsButton = makeOwner(owners, pageFormats, QStringLiteral("pageFormatsButton"),
                                           new PageFormatsButton(owners));
        made.pageFormats = pageFormats;
        pageFormats->awakeFromNib();
        AnimationViewMenus::addMenu(pageFormats);
    }
    // The cast gives both entries one type, which the braced list needs.
    for (TemplateCategoryAnimationView *chooser : {static_cast<TemplateCategoryAnimationView *>(formats), templates})
        chooser->awakeFromNib();
    AnimationViewMenus::addMenu(formats);
    AnimationViewMenus::addMenu(templates);
    made.formats = formats;
    made.formatsButton = formatsOwner;
    made.templates = templates;
    made.templatesButton = templatesOwner;
    return made;
}

void DocumentChoosersFactory::install()
{
    ChooserServices::install(std::make_shared<DocumentChoosersFactory>());
}

void DocumentChoosersFactory::uninstall()
{
    // Only a factory of this class is taken out; another kind of service stays installed, and with
    // none installed the cast gives null and nothing happens.
    if (std::dynamic_pointer_cast<DocumentChoosersFactory>(ChooserServices::installed()))
        ChooserServices::install(nullptr);
}
