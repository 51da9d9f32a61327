/*
 * Fills a window's button column and panel well and returns pointers to what it made.
 * makeStep2Panels makes the six buttons first, then builds the panels closed, to the left of the
 * well, and joins each to its button. After that the layout is kept by event filters: WellWatcher
 * carries sizes between the well and its panels, and DrumChooserPlace moves a closed chooser along
 * with its drum. Mode, outlet and place in the button list are tied together by mode - 1, so their
 * orders must stay in step.
 */
#include "Step2Panels.h"

#include "BarabanAminationView.h"
#include "BarabanCategoryAnimationView.h"
#include "BarabanArtwork.h"
#include "BarabanListView.h"
#include "ImageView.h"
#include "LeftHiddenAminationView.h"
#include "MenuListBarabnButton.h"
#include "QarUtils.h"
#include "Step2Button.h"
#include "Step2EditPanels.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace Step2PanelsParts {
struct ButtonSpec {
    // Also serves as an index: mode - 1 picks the outlet, and later code finds the button at the
    // same place in the list. The entries of kButtons must therefore run from 1 upwards without
    // gaps.
    qint32 mode;
    const char *tip;
};
// In the column's order.
constexpr ButtonSpec kButtons[] = {
    {1, "Edit Text"},    {2, "Choose Text Layout"}, {3, "Image List"},
    {4, "Choose Background"}, {5, "Edit Barcode"}, {6, "Hidden Object List"},
};

// Keeps the panels in the well as high as the well, each at its closed or
// open place, and the well as wide as an open panel that a chooser beside a
// drum widens.
class WellWatcher : public QObject {
public:
    // The well is the parent, so the watcher lives exactly as long as the well needs it and no one
    // has to keep a pointer to it.
    explicit WellWatcher(QWidget *well) : QObject(well), m_well(well) { well->installEventFilter(this); }
    // Does not resize the panel now; it gets the well's height at the well's next resize. The
    // panel is held as a plain pointer and is not taken out again, so it must stay alive while the
    // well can be resized.
    void addPanel(QWidget *panel)
    {
        panels.append(panel);
        panel->installEventFilter(this);
    }
    QList<QWidget *> panels;

protected:
    // Works in two directions: a resize of the well sets the panels' heights, and a resize of a
    // panel may set the well's width. This settles, because setting a size that is already in
    // force sends no further resize. The event is always passed on.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize)
            return QObject::eventFilter(watched, event);
        if (watched == m_well) {
            for (QWidget *panel : panels)
                panel->resize(panel->width(), m_well->height());
        } else if (auto *panel = qobject_cast<AnimationView *>(watched)) {
            // A closed or sliding panel must not change the well, and a well of width 0 is left at
            // 0. An open panel at rest that grows from 300 to 400 takes the well to 400.
            if (panel->opened() && !panel->isanimating() && m_well->width() > 0)
                m_well->setFixedWidth(panel->width());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_well;
};

// Keeps a drum's sub-category chooser, while closed, behind the drum's right
// edge under its controls, so that it slides out to the right of the drum.
class DrumChooserPlace : public QObject {
public:
    DrumChooserPlace(QWidget *drum, AnimationView *chooser) : QObject(chooser), m_drum(drum), m_chooser(chooser)
    {
        drum->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Moves count as well as resizes, since the layout can shift a drum without changing its
        // size. An open or sliding chooser is left alone, otherwise this would pull it away from
        // the place its slide gives it.
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && !m_chooser->opened() &&
            !m_chooser->isanimating()) {
            // mapTo needs the chooser's parent to be an ancestor of the drum, which holds because
            // both are made inside the same panel. With a drum 90 wide at x 200 the corner is at
            // 290, and a chooser 180 wide goes to x 110, so the right edges meet.
            const QPoint corner = m_drum->mapTo(m_chooser->parentWidget(), QPoint(m_drum->width(), 0));
            m_chooser->move(corner.x() - m_chooser->width(), corner.y() + BarabanListView::kTopBand);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_drum;
    AnimationView *m_chooser;
};

// A drum's sub-category chooser in the panel and its owner button, with
// the arrow of the light appearance, in the row above the drum.
void makeDrumChooser(AnimationView *panel, QBoxLayout *column, BarabanListView *drum, qint64 type, int width,
                     Step2PanelViews &views)
{
    auto *chooser = new BarabanCategoryAnimationView(panel);
    chooser->setObjectName(QStringLiteral("drumChooser%1").arg(type));
    // The chooser is put in no layout, so its place comes from DrumChooserPlace and from its own
    // slide.
    chooser->resize(width, 40);
    chooser->setBarabanContainer(panel);
    chooser->hide();
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    auto *owner = new MenuListBarabnButton(panel);
    owner->setObjectName(QStringLiteral("categoryBtn%1").arg(type));
    owner->setToolTip(QObject::tr("Choose a category"));
    owner->setFixedHeight(22);
    auto *arrow = new ImageView(panel);
    arrow->setFixedSize(8, 22);
    arrow->setImage(BarabanArtwork::listArrow(QSize(8, 22)));
    row->addWidget(owner, 1);
    row->addWidget(arrow);
    column->addLayout(row);
    owner->setAnimationView(chooser);
    owner->setImgView(arrow);
    chooser->updateColors();
    drum->setCategoryButton(owner);
    // Owned by the chooser, so the pointer is not kept. It first acts when the layout moves or
    // resizes the drum.
    new DrumChooserPlace(drum, chooser);
    views.drumChoosers[type] = chooser;
    views.drumChooserOwners[type] = owner;
}

// A panel of the well, closed (to the left of it) and filled by a frame
// that follows the palette.
template <typename Panel> Panel *makePanel(QWidget *well, int width, QBoxLayout **content)
{
    auto *panel = new Panel(well);
    panel->setMovement(AnimationView::kMoveRight);
    // The right edge lies at the well's x 0, just out of sight. The height is at least 400 because
    // the well may not be laid out yet; WellWatcher brings in the real height later.
    panel->setGeometry(-width, 0, width, std::max(well->height(), 400));
    auto *frame = new QFrame(panel);
    // The frame keeps its width when a chooser beside a drum widens the panel.
    frame->setFixedWidth(width);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::Window);
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    // The left alignment keeps the frame in place when the panel grows, so the added width appears
    // to its right, where the chooser opens.
    outer->addWidget(frame, 0, Qt::AlignLeft);
    *content = new QVBoxLayout(frame);
    (*content)->setContentsMargins(6, 6, 6, 6);
    (*content)->setSpacing(4);
    return panel;
}

// Scales the label's own font to 85 percent, for example from 10 to 8.5 points, so captions follow
// the font setting.
QLabel *drumCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}
} // namespace Step2PanelsParts

// The widgets belong to buttonColumn and panelWell; the returned views only point to them. Without
// a box layout on buttonColumn the buttons are still made as its children, but nothing arranges
// them.
Step2PanelViews Step2Panels::makeStep2Panels(QWidget *buttonColumn, QWidget *panelWell, Step2ButtonDocument *document)
{
    using namespace Step2PanelsParts;
    Step2PanelViews views;
    // Read once: the button icons and the random icon keep the appearance found here.
    const bool dark = QarUtils::isDarkMode();
    auto *column = qobject_cast<QBoxLayout *>(buttonColumn->layout());
    // In mode order, from leftText for mode 1 to showHidden for mode 6, because the loop below
    // writes to slot mode - 1.
    QAbstractButton **outlets[] = {&views.leftText,       &views.leftDesign,  &views.leftImages,
                                 &views.leftBackground, &views.leftBarcode, &views.showHidden};
    QList<Step2Button *> buttons;
    for (const ButtonSpec &spec : kButtons) {
        auto *button = new Step2Button(buttonColumn);
        button->setObjectName(QStringLiteral("panelButton%1").arg(spec.mode));
        button->setTag(spec.mode);
        button->setToolTip(QObject::tr(spec.tip));
        button->setDocument(document);
        button->setFixedSize(kButtonSide, kButtonSide);
        const QPixmap icon = panelIcon(spec.mode, dark).pixmap(QSize(28, 28));
        button->setImage(icon);
        button->setAlternateImage(icon);
        button->setImagePosition(BaseColoredButton::ImagePosition::ImageOnly);
        if (column)
            column->addWidget(button);
        *outlets[spec.mode - 1] = button;
        buttons.append(button);
    }
    // The stretch after the last button takes the spare height and keeps the buttons together at
    // the top.
    if (column)
        column->addStretch(1);

    auto *watcher = new WellWatcher(panelWell);

    // The three background drums and the random button.
    QBoxLayout *content = nullptr;
    auto *design = makePanel<BarabanAminationView>(panelWell, kDesignPanelWidth, &content);
    design->setObjectName(QStringLiteral("_designBarabanView"));
    auto *row = new QHBoxLayout;
    const char *titles[] = {"Background", "Dark Layer", "Light Layer"};
    // The type is the drum's own type, the index of its caption and its key in the views. The
    // text-layout drum below goes on with 3, so the four do not collide.
    for (qint64 type = 0; type < 3; ++type) {
        auto *drumColumn = new QVBoxLayout;
        drumColumn->addWidget(drumCaption(QObject::tr(titles[type]), design));
        auto *drum = new BarabanListView(design);
        drum->setType(type);
        // Added before the drum, so that the chooser's row stands above it; the drum then takes
        // the remaining height.
        makeDrumChooser(design, drumColumn, drum, type, kDrumChooserWidth, views);
        drumColumn->addWidget(drum, 1);
        row->addLayout(drumColumn);
        views.drums[type] = drum;
    }
    content->addLayout(row, 1);
    auto *random = new QToolButton(design);
    random->setObjectName(QStringLiteral("_btn_randomBaraban"));
    random->setToolTip(QObject::tr("Spin the backgrounds"));
    random->setIcon(BarabanArtwork::randomIcon(dark));
    random->setIconSize(QSize(26, 26));
    random->setAutoRaise(true);
    content->addWidget(random, 0, Qt::AlignHCenter);
    views.randomBaraban = random;
    views.designBarabanView = design;
    // Places count from 0, so this is the button of mode 4; the text layout uses place 1 for mode
    // 2 and the hidden panel place 5 for mode 6.
    buttons[3]->setAnimationView(design);

    // The text-layout drum.
    auto *text = makePanel<BarabanAminationView>(panelWell, kTextPanelWidth, &content);
    text->setObjectName(QStringLiteral("_textBarabanView"));
    content->addWidget(drumCaption(QObject::tr("Text Layout"), text));
    auto *layers = new BarabanListView(text);
    layers->setType(3);
    makeDrumChooser(text, content, layers, 3, kLayoutChooserWidth, views);
    content->addWidget(layers, 1);
    views.drums[3] = layers;
    views.textBarabanView = text;
    buttons[1]->setAnimationView(text);

    // The hidden-frame panel.
    auto *hidden = new LeftHiddenAminationView(panelWell);
    hidden->setGeometry(-kHiddenPanelWidth, 0, kHiddenPanelWidth, std::max(panelWell->height(), 400));
    views.hiddenPanel = hidden;
    views.hiddenPanelView = hidden;
    buttons[5]->setAnimationView(hidden);
    // The casts give the list one element type, which the loop needs because the three panels are
    // of different classes.
    for (QWidget *panel : {static_cast<QWidget *>(design), static_cast<QWidget *>(text), static_cast<QWidget *>(hidden)})
        watcher->addPanel(panel);

    // The edit panels; a button whose panel is not made stays hidden.
    const Step2EditPanel textPanel = Step2EditPanels::makeTextPanel(panelWell);
    const Step2EditPanel imagePanel = Step2EditPanels::makeImagePanel(panelWell);
    const Step2EditPanel barcodePanel = Step2EditPanels::makeBarcodePanel(panelWell);
    views.textPanel = textPanel.panel;
    // Gives null both when no image panel was made and when the panel does not implement the
    // interface.
    views.imagePanel = dynamic_cast<ImagesPanelInterface *>(imagePanel.panel);
    views.barcodePanel = barcodePanel.panel;
    const std::pair<int, Step2EditPanel> edits[] = {{1, textPanel}, {3, imagePanel}, {5, barcodePanel}};
    for (const auto &edit : edits) {
        Step2Button *button = buttons[edit.first - 1];
        // The view decides, not the panel pointer. A hidden button is still set in its outlet, so
        // a non-null outlet does not mean that there is a panel.
        if (edit.second.view) {
            button->setAnimationView(edit.second.view);
            watcher->addPanel(edit.second.view);
        } else {
            button->hide();
        }
    }
    return views;
}

void Step2Panels::install()
{
    Step2PanelsFactory::install(std::make_shared<Step2Panels>());
}
