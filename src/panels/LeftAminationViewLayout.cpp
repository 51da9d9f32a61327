// The controls of the image panel and their places.
#include "LeftAminationView.h"

#include "ApertureImageView.h"
#include "BaseHiliteButton.h"
#include "BorderColorPalleteButton.h"
#include "BorderWidthViewController.h"
#include "ColorPalleteButton.h"
#include "ImagePanelArtwork.h"
#include "ImageTypeAnimationView.h"
#include "MenuListButton.h"
#include "PhotosImageView.h"
#include "QarUtils.h"
#include "ScrollNSImageView.h"
#include "iNternetImageView.h"
#include "iPhotoImageView.h"
#include "iTunesImageView.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace LeftAminationViewLayout {
// Logical pixels. The seven source buttons need 7 × 40 plus six gaps of 2, so 292, which fits the
// 344 left inside the margins of a panel kPanelWidth wide; a wider button or another source has to
// stay within that.
constexpr int kSourceButtonWidth = 40;
constexpr int kSourceButtonHeight = 34;
constexpr int kModeRowHeight = 28;
constexpr int kFrameRowHeight = 44;
constexpr int kFrameButtonSide = 40;

// The mode does three jobs: it picks the icon, becomes the button's tag, and minus one is the
// button's index in m_sourceButtons. The modes in kSources must therefore run from 1 to the number
// of entries without gaps or repeats, though their order in the table is free. The tip is a plain
// literal that is passed to tr() when the button is built.
struct SourceSpec {
    int mode;
    const char *tip;
};
// The buttons in their row's order.
constexpr SourceSpec kSources[] = {
    {LeftAminationView::kFolder, "A folder of your choice"},
    {LeftAminationView::kLibrary, "The image library"},
    {LeftAminationView::kPhotos, "Your pictures folder"},
    {LeftAminationView::kIPhoto, "The photo album of the album paths setting"},
    {LeftAminationView::kAperture, "The photo library folder of the album paths setting"},
    {LeftAminationView::kITunes, "The album artwork of your music"},
    {LeftAminationView::kInternet, "Search the web for images"},
};

// Lays every child over the whole view: the grids of the sources lie on top
// of each other and only the shown source's is visible.
class GridStack : public QWidget {
public:
    using QWidget::QWidget;
    // Filled by buildGrids() in the order of the modes. The areas are children of the stack, so Qt
    // deletes them with it.
    QList<QScrollArea *> areas;

protected:
    // The stack has no layout and its areas do not resize their widgets, so both the areas and the
    // widths of the grids are set here. Hidden areas are included, so a source already has the
    // right width when it is shown.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        for (QScrollArea *area : std::as_const(areas)) {
            area->setGeometry(rect());
            // The cast gives null for an area without a grid; such an area still gets its geometry
            // but nothing more.
            auto *grid = qobject_cast<ScrollNSImageView *>(area->widget());
            if (!grid)
                continue;
            // The scroll bar's width is set aside even while the bar is hidden, so the grid keeps
            // its width when the bar appears. An area of 344 with a bar of 14 leaves 330.
            const int width = area->width() - area->verticalScrollBar()->sizeHint().width();
            // The grid never gets narrower than getW() plus a gap on both sides. Its height is
            // passed through unchanged, as only the width depends on the stack.
            grid->resize(std::max(width, grid->getW() + 2 * ScrollNSImageView::kGap), grid->height());
            grid->update(true);
        }
    }
};

// The scale multiplies the default point size, so 1.1 turns 10 pt into 11 pt and captions follow
// the application's font.
QLabel *caption(QWidget *parent, qreal scale, bool bold)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The button is checkable, so Qt flips its checked state before it emits clicked(); a handler that
// reads isChecked() sees the new state.
QToolButton *toggle(QWidget *parent, const QIcon &icon, const QString &tip, QSize size)
{
    auto *button = new QToolButton(parent);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setFixedSize(size);
    return button;
}
} // namespace LeftAminationViewLayout

void LeftAminationView::buildControls()
{
    using namespace LeftAminationViewLayout;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 4);
    layout->setSpacing(4);
    lblTitle = caption(this, 1.1, true);
    layout->addWidget(lblTitle);
    layout->addWidget(buildSourceRow());
    lblType = caption(this, 0.85, false);
    layout->addWidget(lblType);
    layout->addWidget(buildModeRow());
    // The stretch factor gives the spare height to the grids.
    layout->addWidget(buildGrids(), 1);
    layout->addWidget(buildFrameRow());
    // Nothing is shown before the first source is chosen.
    QList<int> modes;
    // This has to follow the building of all rows, since it walks over controls they create. The
    // modes are not used here: each element is hidden whatever its source.
    for (QWidget *element : modeElements(&modes))
        element->hide();
    lblTitle->setText(QStringLiteral("CLIPART"));
    lblType->setText(sourceTitle());
}

QWidget *LeftAminationView::buildSourceRow()
{
    using namespace LeftAminationViewLayout;
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    line->addStretch(1);
    const bool dark = QarUtils::isDarkMode();
    // Sized before the loop because the buttons are stored by mode, not in the order of the row:
    // kPhotos stands third in the row but goes to index 6.
    m_sourceButtons.resize(std::size(kSources));
    for (const SourceSpec &spec : kSources) {
        QToolButton *button = toggle(row, ImagePanelArtwork::sourceIcon(spec.mode, dark), tr(spec.tip),
                                     QSize(kSourceButtonWidth, kSourceButtonHeight));
        button->setObjectName(QStringLiteral("imageSource%1").arg(spec.mode));
        button->setProperty("tag", spec.mode);
        const int mode = spec.mode;
        // clicked() comes from the user and not from setChecked(), so code can update the checked
        // state without loading a source.
        connect(button, &QToolButton::clicked, this, [this, mode] { changeMode(mode); });
        m_sourceButtons[mode - 1] = button;
        line->addWidget(button);
    }
    line->addStretch(1);
    return row;
}

// Controls of different sources share this row. The layout leaves out hidden widgets, so the
// visible ones take up the width.
QWidget *LeftAminationView::buildModeRow()
{
    using namespace LeftAminationViewLayout;
    auto *row = new QWidget(this);
    row->setFixedHeight(kModeRowHeight);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 0, 8, 0);
    line->setSpacing(4);

    auto *browseButton = new QPushButton(tr("Choose Folder…"), row);
    browseButton->setObjectName(QStringLiteral("btnBrowse"));
    // Passes the button as a non-null sender, which tells browse() that the call came from the
    // panel. The member is read at the click, so it may be assigned after the connection.
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(btnBrowse); });
    btnBrowse = browseButton;
    line->addWidget(btnBrowse);

    m_btImageType = new MenuListButton(row);
    m_btImageType->setObjectName(QStringLiteral("btImageType"));
    m_btImageType->setFixedHeight(24);
    line->addWidget(m_btImageType, 1);

    viewInternet = new QWidget(row);
    auto *search = new QHBoxLayout(viewInternet);
    search->setContentsMargins(0, 0, 0, 0);
    m_tfSearch = new QLineEdit(viewInternet);
    m_tfSearch->setObjectName(QStringLiteral("tfSearch"));
    m_tfSearch->setPlaceholderText(tr("Search images"));
    m_tfSearch->setClearButtonEnabled(true);
    // editingFinished() comes on Return and also when the field loses focus, so leaving the field
    // can start a search, even with an empty text.
    connect(m_tfSearch, &QLineEdit::editingFinished, this, [this] { searchInternet(m_tfSearch->text()); });
    search->addWidget(m_tfSearch);
    line->addWidget(viewInternet, 1);

    // The category drop-down hangs below its button and fades in over the grid.
    m_btAnimationView = new ImageTypeAnimationView(this);
    m_btAnimationView->setBav(this);
    m_btImageType->setAnimationView(m_btAnimationView);
    // Lets eventFilter() see the drop-down's moves. The drop-down is a child of the panel and not
    // of the row, whose fixed height of 28 would clip it.
    m_btAnimationView->installEventFilter(this);
    m_btAnimationView->lower();
    return row;
}

QWidget *LeftAminationView::buildGrids()
{
    using namespace LeftAminationViewLayout;
    auto *stack = new GridStack(this);
    imageView = new ScrollNSImageView;
    libraryImageView = new ScrollNSImageView;
    iPhotoImgView = new iPhotoImageView;
    iApertureImgView = new ApertureImageView;
    iITunesImgView = new iTunesImageView;
    internetView = new iNternetImageView;
    PhotosImgView = new PhotosImageView;
    // Relies on the Source values being consecutive and on all seven grids existing, because
    // grid() is asked for each one.
    for (int mode = kFolder; mode <= kPhotos; ++mode) {
        auto *area = new QScrollArea(stack);
        area->setObjectName(QStringLiteral("imageSourceArea%1").arg(mode));
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setWidgetResizable(false);
        area->viewport()->setAutoFillBackground(false);
        ScrollNSImageView *sourceGrid = grid(mode);
        // Resized before setWidget(), which would otherwise give an untouched widget its size
        // hint. The 328 by 200 is only a start; GridStack sets the width later.
        sourceGrid->resize(kPanelWidth - 24, 200);
        // The grids are created without a parent; here the scroll area takes ownership.
        area->setWidget(sourceGrid);
        stack->areas << area;
    }
    return stack;
}

// This row has no layout: the buttons have fixed sizes, their height is set below, and
// rearangeButtons() places them across whenever the panel is resized.
QWidget *LeftAminationView::buildFrameRow()
{
    using namespace LeftAminationViewLayout;
    m_frameRow = new QWidget(this);
    m_frameRow->setFixedHeight(kFrameRowHeight);
    const bool dark = QarUtils::isDarkMode();
    const QSize side(kFrameButtonSide, kFrameButtonSide - 4);
    m_btnVisible = toggle(m_frameRow, ImagePanelArtwork::frameIcon(ImagePanelArtwork::kVisible, dark),
                          tr("Hide the image"), side);
    m_btnVisible->setObjectName(QStringLiteral("btnVisible"));
    connect(m_btnVisible, &QToolButton::clicked, this, [this] { hideImage(); });
    m_btnPin = toggle(m_frameRow, ImagePanelArtwork::frameIcon(ImagePanelArtwork::kPin, dark), tr("Pin the image"), side);
    m_btnPin->setObjectName(QStringLiteral("btnPin"));
    connect(m_btnPin, &QToolButton::clicked, this, [this] { pinImage(); });
    m_btnDelete = toggle(m_frameRow, ImagePanelArtwork::frameIcon(ImagePanelArtwork::kDelete, dark),
                         tr("Delete the image"), side);
    m_btnDelete->setObjectName(QStringLiteral("btnDelete"));
    connect(m_btnDelete, &QToolButton::clicked, this, [this] { deleteImage(); });
    // Neither colour button is connected here; the panel receives colours through
    // setFrameBorderColor() and setFillColor(), which take notifications.
    m_btnBorderColor = new BorderColorPalleteButton(m_frameRow);
    m_btnBorderColor->setObjectName(QStringLiteral("btnBorderColor"));
    m_btnBorderColor->setToolTip(tr("Border colour; near the edge, border width"));
    m_btnBorderColor->setFixedSize(side);
    m_btnFill = toggle(m_frameRow, ImagePanelArtwork::frameIcon(ImagePanelArtwork::kFill, dark), tr("Fill"), side);
    m_btnFill->setObjectName(QStringLiteral("btnFill"));
    connect(m_btnFill, &QToolButton::clicked, this, [this] { buttonPressedFill(); });
    m_btnColor = new FillColorPalleteButton(m_frameRow);
    m_btnColor->setObjectName(QStringLiteral("btnColor"));
    m_btnColor->setToolTip(tr("Fill colour"));
    m_btnColor->setFixedSize(side);
    // Centres the buttons vertically: they are 36 high in a row of 44, which leaves 4 above and
    // below. It must come after the last button is created.
    for (QAbstractButton *button : frameButtons())
        button->move(button->x(), 4);
    return m_frameRow;
}

void LeftAminationView::resizeEvent(QResizeEvent *event)
{
    AnimationView::resizeEvent(event);
    // The frame buttons stay centred; the grids follow their stack.
    rearangeButtons(frameButtons());
}

// Lowers the drop-down again when it is moved while closed, so that it stays behind the other
// controls. Open or in motion it is left alone, since lowering it then would put it behind the
// grid it should cover.
bool LeftAminationView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_btAnimationView && event->type() == QEvent::Move && !m_btAnimationView->opened() &&
        !m_btAnimationView->isanimating())
        m_btAnimationView->lower();
    // The move is not consumed, so the drop-down still handles it itself unless the base class
    // filters it out.
    return AnimationView::eventFilter(watched, event);
}
