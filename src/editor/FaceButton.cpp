/*
 * Draws a button from a list entry and follows that entry as its observer. The tool tip and title
 * are copied at construction and on each change notice, while the picture names and the on state
 * are read afresh at every paint. The entry is not owned: its destruction notice clears the
 * pointer, so the code here checks it before use.
 */
#include "FaceButton.h"

#include "Resources.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QPainter>

namespace {
const QSize kDefaultSize(64, 64);

QPixmap buttonPicture(const QString &name, const QSize &size, qreal ratio)
{
    if (name.isEmpty())
        return QPixmap();
    const QString path = Resources::pathForResource(name, QStringLiteral("png"), QStringLiteral("Buttons"));
    if (path.isNull())
        return QPixmap();
    // QIcon picks the "@2x" picture beside it on sharp screens.
    return QIcon(path).pixmap(size, ratio);
}
} // namespace

FaceButton::FaceButton(OnlyTextClosedButtonState *state, QWidget *parent)
    : QAbstractButton(parent), m_state(state)
{
    setCheckable(false);
    setFocusPolicy(Qt::NoFocus);
    if (m_state) {
        m_state->addObserver(this);
        setToolTip(m_state->toolTip());
        setText(m_state->title());
    }
    resize(sizeHint());
}

FaceButton::~FaceButton()
{
    if (m_state)
        m_state->removeObserver(this);
}

QSize FaceButton::sizeHint() const
{
    // A frame with a side of zero or less counts as none: 0 by 40 gives the 64 by 64 default.
    if (m_state && !m_state->frameSize().isEmpty())
        return m_state->frameSize().toSize();
    return kDefaultSize;
}

void FaceButton::listButtonStateChanged(ListButtonState &state)
{
    setToolTip(state.toolTip());
    setText(state.title());
    update();
}

void FaceButton::listButtonStateDestroyed(ListButtonState &)
{
    // The last title stays in text(), so the button now paints as the plain "off" face with that
    // title.
    m_state = nullptr;
    update();
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = m_state && m_state->state() == 1;
    const QPixmap picture =
        m_state ? buttonPicture(on ? m_state->alternateImage() : m_state->image(), size(), devicePixelRatioF())
                : QPixmap();
    if (!picture.isNull()) {
        painter.drawPixmap(rect(), picture);
    } else {
        // No picture: a rounded face with the title.
        const QRectF face = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(on ? palette().color(QPalette::Highlight) : palette().color(QPalette::Button));
        painter.drawRoundedRect(face, 6, 6);
        painter.setPen(on ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::ButtonText));
        painter.drawText(face, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
    // The pressed shade goes over picture and drawn face alike: black at alpha 40 of 255, about 16
    // percent.
    if (isDown()) {
        painter.fillRect(rect(), QColor(0, 0, 0, 40));
    }
}

void FaceButton::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_state || !m_state->offersRemoveMenu()) {
        // An ignored event goes on to the parent widget.
        event->ignore();
        return;
    }
    QMenu menu(this);
    QAction *remove = menu.addAction(tr("Remove"));
    // exec() runs its own event loop, in which the entry can go away and clear m_state, hence the
    // second check. Dismissing the menu gives null, which matches no action.
    if (menu.exec(event->globalPos()) == remove && m_state)
        m_state->rightmenu();
}
