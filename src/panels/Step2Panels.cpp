#include "Step2Panels.h"

#include "BarabanAminationView.h"
#include "BarabanArtwork.h"
#include "BarabanListView.h"
#include "LeftHiddenAminationView.h"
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
    qint32 mode;
    const char *tip;
};
// In the column's order.
constexpr ButtonSpec kButtons[] = {
    {1, "Edit Text"},    {2, "Choose Text Layout"}, {3, "Image List"},
    {4, "Choose Background"}, {5, "Edit Barcode"}, {6, "Hidden Object List"},
};

// Keeps the panels in the well as high as the well, each at its closed or
// open place.
class WellWatcher : public QObject {
public:
    using QObject::QObject;
    QList<QWidget *> panels;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            for (QWidget *panel : panels)
                panel->resize(panel->width(), static_cast<QWidget *>(watched)->height());
        return QObject::eventFilter(watched, event);
    }
};

// A panel of the well, closed (to the left of it) and filled by a frame
// that follows the palette.
template <typename Panel> Panel *makePanel(QWidget *well, int width, QBoxLayout **content)
{
    auto *panel = new Panel(well);
    panel->setMovement(AnimationView::kMoveRight);
    panel->setGeometry(-width, 0, width, std::max(well->height(), 400));
    auto *frame = new QFrame(panel);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::Window);
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    *content = new QVBoxLayout(frame);
    (*content)->setContentsMargins(6, 6, 6, 6);
    (*content)->setSpacing(4);
    return panel;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}
} // namespace Step2PanelsParts

Step2PanelViews Step2Panels::makeStep2Panels(QWidget *buttonColumn, QWidget *panelWell, Step2ButtonDocument *document)
{
    using namespace Step2PanelsParts;
    Step2PanelViews views;
    const bool dark = QarUtils::isDarkMode();
    auto *column = qobject_cast<QBoxLayout *>(buttonColumn->layout());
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
    if (column)
        column->addStretch(1);

    auto *watcher = new WellWatcher(panelWell);
    panelWell->installEventFilter(watcher);

    // The three background drums and the random button.
    QBoxLayout *content = nullptr;
    auto *design = makePanel<BarabanAminationView>(panelWell, kDesignPanelWidth, &content);
    design->setObjectName(QStringLiteral("_designBarabanView"));
    auto *row = new QHBoxLayout;
    const char *titles[] = {"Background", "Dark Layer", "Light Layer"};
    for (qint64 type = 0; type < 3; ++type) {
        auto *drumColumn = new QVBoxLayout;
        drumColumn->addWidget(caption(QObject::tr(titles[type]), design));
        auto *drum = new BarabanListView(design);
        drum->setType(type);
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
    buttons[3]->setAnimationView(design);

    // The text-layout drum.
    auto *text = makePanel<BarabanAminationView>(panelWell, kTextPanelWidth, &content);
    text->setObjectName(QStringLiteral("_textBarabanView"));
    content->addWidget(caption(QObject::tr("Text Layout"), text));
    auto *layers = new BarabanListView(text);
    layers->setType(3);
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
    watcher->panels = {design, text, hidden};

    // The edit panels; a button whose panel is not made stays hidden.
    const Step2EditPanel textPanel = Step2EditPanels::makeTextPanel(panelWell);
    const Step2EditPanel imagePanel = Step2EditPanels::makeImagePanel(panelWell);
    const Step2EditPanel barcodePanel = Step2EditPanels::makeBarcodePanel(panelWell);
    views.textPanel = textPanel.panel;
    views.imagePanel = dynamic_cast<ImagesPanelInterface *>(imagePanel.panel);
    views.barcodePanel = barcodePanel.panel;
    const std::pair<int, Step2EditPanel> edits[] = {{1, textPanel}, {3, imagePanel}, {5, barcodePanel}};
    for (const auto &edit : edits) {
        Step2Button *button = buttons[edit.first - 1];
        if (edit.second.view) {
            button->setAnimationView(edit.second.view);
            watcher->panels.append(edit.second.view);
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
