// The text panel's views and button images, built in code.
#include "LeftTextAnimationView.h"

#include "BaseColoredButton.h"
#include "ColorPalleteButton.h"
#include "FontTypeAnimationView.h"
#include "MenuListButton.h"
#include "QarUtils.h"
#include "RightToolbarTextButton.h"
#include "TextTypeAnimationView.h"
#include "TextViewContents.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace LeftTextPanelLayout {
// All sizes are in logical pixels. A 28-pixel button in a 32-pixel row leaves 2 pixels above and
// below it.
constexpr int kButtonWidth = 34;
constexpr int kButtonHeight = 28;
constexpr int kRowHeight = 32;
constexpr int kMargin = 12;
constexpr int kMenuHeight = 26;
constexpr int kTitleHeight = 24;

// Each value needs a case in drawIcon and an entry in the table in updateIcons. The switch has no
// default, so a value without a case would give a button with no drawing on it.
enum class Icon {
    Bigger, Smaller, Visible, Pin, AlignLeft, AlignCenter, AlignRight, AlignJustify, LineDown, LineUp,
    Folder, Music, File, RectText, OvalText
};

// One button image, ink on clear or on the accent face when on.
QPixmap drawIcon(Icon icon, bool dark, bool on)
{
    // The pixmap holds 68 by 56 real pixels, but with the ratio of 2 the painter works in 34 by 28
    // units, so all coordinates below are button coordinates. The ratio has to be set before the
    // painter is opened, and the fill is needed because a new pixmap's content is undefined.
    QPixmap pixmap(kButtonWidth * 2, kButtonHeight * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent(240, 130, 20);
    // On the accent face the ink is white in both modes; dark only matters for the clear image.
    const QColor ink = on ? QColor(Qt::white) : (dark ? QColor(225, 225, 225) : QColor(60, 60, 60));
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(2, 1, kButtonWidth - 4, kButtonHeight - 2), 4, 4);
    }
    // This replaces the pen and brush used for the face. With the accent brush still set, the
    // outline shapes below would be filled with it.
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    const QPointF c(kButtonWidth / 2.0, kButtonHeight / 2.0);
    // Draws one text line for each span, given as its left and right x. The first lies at y 14 - 6
    // = 8 and the next ones 4 lower each, so four spans end at y 20.
    const auto lines = [&](const QList<std::pair<qreal, qreal>> &spans) {
        qreal y = c.y() - 6;
        for (const auto &span : spans) {
            painter.drawLine(QPointF(span.first, y), QPointF(span.second, y));
            y += 4;
        }
    };
    switch (icon) {
    case Icon::Bigger:
    case Icon::Smaller:
        // Both sizes share the letter and the horizontal stroke, which reads as a minus; Bigger
        // adds the upright stroke through its middle at x 25.5 to make a plus.
        font.setPixelSize(icon == Icon::Bigger ? 17 : 12);
        painter.setFont(font);
        painter.drawText(QRectF(4, 2, 18, kButtonHeight - 4), Qt::AlignCenter, QStringLiteral("A"));
        painter.drawLine(QPointF(22, c.y()), QPointF(29, c.y()));
        if (icon == Icon::Bigger)
            painter.drawLine(QPointF(25.5, c.y() - 3.5), QPointF(25.5, c.y() + 3.5));
        break;
    case Icon::Visible:
        painter.drawEllipse(QRectF(c.x() - 9, c.y() - 5, 18, 10));
        painter.setBrush(ink);
        painter.drawEllipse(c, 2.5, 2.5);
        break;
    case Icon::Pin:
        // The head is centred at y 9 with radius 4, so it ends at y 13, exactly where the stem
        // starts.
        painter.drawEllipse(QPointF(c.x(), c.y() - 5), 4, 4);
        painter.drawLine(QPointF(c.x(), c.y() - 1), QPointF(c.x(), c.y() + 8));
        break;
    case Icon::AlignLeft: lines({{8, 26}, {8, 20}, {8, 26}, {8, 18}}); break;
    case Icon::AlignCenter: lines({{8, 26}, {11, 23}, {8, 26}, {12, 22}}); break;
    case Icon::AlignRight: lines({{8, 26}, {14, 26}, {8, 26}, {16, 26}}); break;
    case Icon::AlignJustify: lines({{8, 26}, {8, 26}, {8, 26}, {8, 20}}); break;
    case Icon::LineDown:
    case Icon::LineUp: {
        // The gap spreads the three lines about the middle: 5 puts them at y 9, 14 and 19, while 3
        // puts them at 11, 14 and 17. The sign of tip then turns the arrowhead to the matching end
        // of the shaft, y 21 for LineDown and y 7 for LineUp.
        const qreal gap = icon == Icon::LineDown ? 5 : 3;
        for (int i = 0; i < 3; ++i)
            painter.drawLine(QPointF(14, c.y() - gap + i * gap), QPointF(27, c.y() - gap + i * gap));
        painter.drawLine(QPointF(9, c.y() - 7), QPointF(9, c.y() + 7));
        const qreal tip = icon == Icon::LineDown ? 7 : -7;
        painter.drawLine(QPointF(6, c.y() + tip * 0.55), QPointF(9, c.y() + tip));
        painter.drawLine(QPointF(12, c.y() + tip * 0.55), QPointF(9, c.y() + tip));
        break;
    }
    case Icon::Folder: {
        QPainterPath folder;
        folder.moveTo(8, 8);
        folder.lineTo(14, 8);
        folder.lineTo(16, 10);
        folder.lineTo(26, 10);
        folder.lineTo(26, 21);
        folder.lineTo(8, 21);
        folder.closeSubpath();
        painter.drawPath(folder);
        break;
    }
    case Icon::Music:
        painter.setBrush(ink);
        // The heads are 3 wide on each side of x 12 and x 23, so their right edges are at 15 and
        // 26, where the stems of the polyline below begin and end.
        painter.drawEllipse(QPointF(12, 20), 3, 2.3);
        painter.drawEllipse(QPointF(23, 18), 3, 2.3);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({QPointF(15, 20), QPointF(15, 7), QPointF(26, 5), QPointF(26, 18)}));
        break;
    case Icon::File: {
        QPainterPath page;
        page.moveTo(11, 5);
        page.lineTo(20, 5);
        page.lineTo(24, 9);
        page.lineTo(24, 23);
        page.lineTo(11, 23);
        page.closeSubpath();
        painter.drawPath(page);
        painter.drawLine(QPointF(14, 13), QPointF(21, 13));
        painter.drawLine(QPointF(14, 17), QPointF(21, 17));
        break;
    }
    case Icon::RectText:
    case Icon::OvalText:
        if (icon == Icon::RectText)
            painter.drawRect(QRectF(c.x() - 10, c.y() - 9, 20, 18));
        else
            painter.drawEllipse(QRectF(c.x() - 11, c.y() - 10, 22, 20));
        // The letter's box is the same 20 by 18 area as the rectangle outline, so T sits in the
        // same place in both images; the oval is 2 larger each way to leave room around it.
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QRectF(c.x() - 10, c.y() - 9, 20, 18), Qt::AlignCenter, QStringLiteral("T"));
        break;
    }
    return pixmap;
}

// The row becomes the button's parent, which both deletes it and lets layoutViews find it. The x
// of 0 is only a start, as rearangeButtons arranges the row later. Without focus, a click on the
// button leaves the keyboard focus where it was, for example in the text box. Clicks are not
// connected here.
BaseColoredButton *makeButton(QWidget *row, const QString &name, const QString &tip)
{
    auto *button = new BaseColoredButton(row);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setGeometry(0, (kRowHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
    button->setImagePosition(BaseColoredButton::ImagePosition::ImageOnly);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Takes the panel's current width, so buildLayout sizes the panel first; layoutViews sets the
// final place.
QWidget *makeRow(QWidget *panel)
{
    auto *row = new QWidget(panel);
    row->resize(panel->width(), kRowHeight);
    return row;
}
} // namespace LeftTextPanelLayout

// Creation order matters here: later siblings lie above earlier ones, layoutViews needs all four
// rows, and the drop-downs can only be laid on their owners once those have been placed.
void LeftTextAnimationView::buildLayout()
{
    using namespace LeftTextPanelLayout;
    // The width is fixed and the height is at least 500. A resize event arriving before the rows
    // exist does nothing, because layoutViews returns while m_rows is empty.
    QWidget::resize(kPanelWidth, std::max(height(), 500));

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.1);
    lblTitle->setFont(titleFont);
    // It shares the title's rectangle in layoutViews, so it starts hidden to keep the two texts
    // from overlapping.
    lblTextNotSelected = new QLabel(tr("No text selected"), this);
    lblTextNotSelected->hide();

    btnFontMenu = new MenuListButton(this);
    btnFontMenu->setObjectName(QStringLiteral("btnFontMenu"));
    btnFontMenu->setHilite(false);
    // Lies in the same rectangle as btnFontMenu and btnTextTypeMenu. Being made after btnFontMenu,
    // it covers that one when both are shown.
    btnFontMenu2 = new RightToolbarTextButton(this);
    btnFontMenu2->setObjectName(QStringLiteral("btnFontMenu2"));
    btnFontMenu2->setToolTip(tr("Font"));
    btnFontMenu2->setCropTitle(true);
    connect(btnFontMenu2, &QAbstractButton::clicked, this, &LeftTextAnimationView::buttonFontPressed);

    btnTextTypeMenu = new MenuListButton(this);
    btnTextTypeMenu->setObjectName(QStringLiteral("btnTextTypeMenu"));
    btnTextTypeMenu->setHilite(false);

    QWidget *one = makeRow(this);
    btnBigger = makeButton(one, QStringLiteral("btnBigger"), tr("Bigger"));
    btnSmaller = makeButton(one, QStringLiteral("btnSmaller"), tr("Smaller"));
    btnVisible = makeButton(one, QStringLiteral("btnVisible"), tr("Visibility"));
    btnPin = makeButton(one, QStringLiteral("btnPin"), tr("Pin"));
    // Not a BaseColoredButton made by makeButton, so the same geometry is repeated by hand. It
    // also has no entry in updateIcons.
    btnColor = new ColorPalleteButton(one);
    btnColor->setObjectName(QStringLiteral("btnColor"));
    btnColor->setToolTip(tr("Text Color"));
    btnColor->setGeometry(0, (kRowHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight);

    QWidget *two = makeRow(this);
    btnTextAlignLeft = makeButton(two, QStringLiteral("btnTextAlignLeft"), tr("Align Left"));
    btnTextAlignCenter = makeButton(two, QStringLiteral("btnTextAlignCenter"), tr("Center"));
    btnTextAlignRight = makeButton(two, QStringLiteral("btnTextAlignRight"), tr("Align Right"));
    btnTextAlignJustify = makeButton(two, QStringLiteral("btnTextAlignJustify"), tr("Justify"));
    btnTextDown = makeButton(two, QStringLiteral("btnTextDown"), tr("More Line Spacing"));
    btnTextUp = makeButton(two, QStringLiteral("btnTextUp"), tr("Less Line Spacing"));

    // A plain container, not a scroll area; the layout without margins makes tvContents fill it at
    // any size.
    tvContentsScrollView = new QWidget(this);
    tvContentsScrollView->setObjectName(QStringLiteral("tvContentsScrollView"));
    auto *box = new QVBoxLayout(tvContentsScrollView);
    box->setContentsMargins(0, 0, 0, 0);
    tvContents = new TextViewContents(tvContentsScrollView);
    tvContents->setObjectName(QStringLiteral("tvContents"));
    box->addWidget(tvContents);

    // Made after the text box's container and so stacked above it, which matters because
    // layoutViews places this row over the text box's area.
    QWidget *four = makeRow(this);
    btnAddRectText = makeButton(four, QStringLiteral("btnAddRectText"), tr("Add Text Box"));
    btnAddOvalText = makeButton(four, QStringLiteral("btnAddOvalText"), tr("Add Circular Text Box"));

    QWidget *three = makeRow(this);
    btnFolder = makeButton(three, QStringLiteral("btnFolder"), tr("Insert Folder Listing"));
    btnITunes = makeButton(three, QStringLiteral("btnITunes"), tr("Insert Track List"));
    btnBrowse = makeButton(three, QStringLiteral("btnBrowse"), tr("Insert Text File"));
    // The positions count, not the creation order: layoutViews puts index 2 at the bottom edge and
    // index 3 over the text box.
    m_rows = {one, two, three, four};

    // The drop-downs lie over their owners and open below them.
    textTypeAnimationView = new TextTypeAnimationView(this);
    textTypeAnimationView->setObjectName(QStringLiteral("textTypeAnimationView"));
    textTypeAnimationView->setBav(this);
    btFontAnimationView = new FontTypeAnimationView(this);
    btFontAnimationView->setObjectName(QStringLiteral("btFontAnimationView"));
    btFontAnimationView->setBav(this);
    btFontAnimationView->setTvContentsScrollView(tvContentsScrollView);
    auto *fontScroller = new QScrollArea(btFontAnimationView);
    fontScroller->setFrameShape(QFrame::NoFrame);
    fontScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it. The
    // scroll area is not set to resize its widget, so the list has to be given its size by the
    // code that fills it.
    auto *fontList = new QWidget;
    fontScroller->setWidget(fontList);
    auto *fontBox = new QVBoxLayout(btFontAnimationView);
    fontBox->setContentsMargins(0, 0, 0, 0);
    fontBox->addWidget(fontScroller);
    btFontAnimationView->setButtonView(fontList);

    // Must come before the setGeometry calls below, which copy the owners' geometry to the
    // drop-downs.
    layoutViews();
    btnTextTypeMenu->setAnimationView(textTypeAnimationView);
    btnFontMenu->setAnimationView(btFontAnimationView);
    textTypeAnimationView->setGeometry(btnTextTypeMenu->geometry());
    btFontAnimationView->setGeometry(btnFontMenu->geometry());
    // At rest a drop-down lies beneath its owner.
    textTypeAnimationView->stackUnder(btnTextTypeMenu);
    btFontAnimationView->stackUnder(btnFontMenu);
    btFontAnimationView->hide();
    // Uses every button in its table without a null check, so it can only run once all rows are
    // filled.
    updateIcons();
}

// Places everything from the top down with y as the running edge, except the insert row, which is
// fixed to the bottom; the text box takes what is left between. It runs again on every resize, so
// it must give the same result when repeated.
void LeftTextAnimationView::layoutViews()
{
    using namespace LeftTextPanelLayout;
    // Resize events can come before buildLayout has filled the rows, when the widgets used below
    // may still be null.
    if (m_rows.size() != 4)
        return;
    const int w = width();
    const int inner = w - 2 * kMargin;
    int y = kMargin;
    lblTitle->setGeometry(kMargin, y, inner, kTitleHeight);
    lblTextNotSelected->setGeometry(kMargin, y, inner, kTitleHeight);
    y += kTitleHeight + 6;
    // One rectangle serves all three menu owners, so which of them is seen depends on their
    // visibility and stacking, not on this method.
    const QRect menu(kMargin, y, inner, kMenuHeight);
    for (QWidget *owner : {static_cast<QWidget *>(btnFontMenu), static_cast<QWidget *>(btnFontMenu2),
                           static_cast<QWidget *>(btnTextTypeMenu)})
        owner->setGeometry(menu);
    // A drop-down at rest lies on its owner.
    if (textTypeAnimationView && !textTypeAnimationView->opened() && !textTypeAnimationView->isanimating())
        textTypeAnimationView->setGeometry(menu);
    // A list that is open or still moving keeps its own geometry; resetting it here would snap it
    // shut in the middle of a window resize.
    if (btFontAnimationView && !btFontAnimationView->opened() && !btFontAnimationView->isanimating())
        btFontAnimationView->setGeometry(menu);
    y += kMenuHeight + 8;
    m_rows[0]->setGeometry(0, y, w, kRowHeight);
    y += kRowHeight;
    m_rows[1]->setGeometry(0, y, w, kRowHeight);
    y += kRowHeight + 8;
    // For a panel 500 high, y is 148 at this point and bottom is 500 - 12 - 32 = 456, so the text
    // box gets 456 - 8 - 148 = 300. Under a height of 260 the minimum of 60 applies, and the box
    // then grows into the gap and the row below it.
    const int bottom = height() - kMargin - kRowHeight;
    tvContentsScrollView->setGeometry(kMargin, y, inner, std::max(60, bottom - 8 - y));
    // The add buttons take the text box's place.
    m_rows[3]->setGeometry(0, y + 40, w, kRowHeight);
    m_rows[2]->setGeometry(0, bottom, w, kRowHeight);
    // Only y is set here; x is kept for rearangeButtons. Looking at direct children only leaves
    // any button nested inside another one in its place.
    for (QWidget *row : m_rows)
        for (QAbstractButton *button : row->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            button->move(button->x(), (row->height() - button->height()) / 2);
    rearangeButtons(rowOne());
    rearangeButtons(rowTwo());
    rearangeButtons(rowThree());
    rearangeButtons(rowFour());
}

// The ink colour is baked into the pixmaps, so both images of each button must be redrawn whenever
// the mode changes: the clear one as the normal image and the accent one as the alternate.
void LeftTextAnimationView::updateIcons()
{
    using namespace LeftTextPanelLayout;
    const bool dark = QarUtils::isDarkMode();
    const std::pair<BaseColoredButton *, Icon> icons[] = {
        {btnBigger, Icon::Bigger},           {btnSmaller, Icon::Smaller},         {btnVisible, Icon::Visible},
        {btnPin, Icon::Pin},                 {btnTextAlignLeft, Icon::AlignLeft}, {btnTextAlignCenter, Icon::AlignCenter},
        {btnTextAlignRight, Icon::AlignRight}, {btnTextAlignJustify, Icon::AlignJustify},
        {btnTextDown, Icon::LineDown},       {btnTextUp, Icon::LineUp},           {btnFolder, Icon::Folder},
        {btnITunes, Icon::Music},            {btnBrowse, Icon::File},             {btnAddRectText, Icon::RectText},
        {btnAddOvalText, Icon::OvalText}};
    for (const auto &entry : icons) {
        BaseColoredButton *button = entry.first;
        button->setImage(drawIcon(entry.second, dark, false));
        button->setAlternateImage(drawIcon(entry.second, dark, true));
    }
}

// The lists in these four methods decide what rearangeButtons gets. A button added to a row but
// not to its list would be centred vertically, yet never arranged with the others.
QList<QAbstractButton *> LeftTextAnimationView::rowOne() const
{
    return {btnBigger, btnSmaller, btnVisible, btnPin, btnColor};
}

QList<QAbstractButton *> LeftTextAnimationView::rowTwo() const
{
    return {btnTextAlignLeft, btnTextAlignCenter, btnTextAlignRight, btnTextAlignJustify, btnTextDown, btnTextUp};
}

// Goes with m_rows[2], the row at the bottom edge.
QList<QAbstractButton *> LeftTextAnimationView::rowThree() const
{
    return {btnFolder, btnITunes, btnBrowse};
}

QList<QAbstractButton *> LeftTextAnimationView::rowFour() const
{
    return {btnAddRectText, btnAddOvalText};
}

void LeftTextAnimationView::resizeEvent(QResizeEvent *event)
{
    AnimationView::resizeEvent(event);
    layoutViews();
}

// A palette change can arrive before buildLayout has run; btnBigger, null until then, stands for
// the whole set of buttons that updateIcons uses.
void LeftTextAnimationView::changeEvent(QEvent *event)
{
    AnimationView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && btnBigger)
        updateIcons();
}

// Fills the whole panel with an opaque colour and does not call the base class. The mode is read
// at each paint, so unlike the icons the background needs no refresh of its own. The dark grey is
// 50 of 255 in each channel.
void LeftTextAnimationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QarUtils::isDarkMode() ? QColor::fromRgbF(0.19607843f, 0.19607843f, 0.19607843f)
                                                    : QColor(Qt::white));
}
