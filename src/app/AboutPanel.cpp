/*
 * Builds a frameless, fixed-size modal dialog whose own paint handler draws nothing, leaving the
 * background and labels to a child plate widget. Translucency is settled once, at construction,
 * and decides the margin, the shadow and the window mask together. While shown, the dialog holds
 * the mouse grab and runs a single-shot idle timer, which near clicks and key presses restart. The
 * timeout, a far click and Return all end in accept(); hiding the dialog by whichever route stops
 * the timer and gives the mouse back.
 */
#include "AboutPanel.h"

#include "DesktopCompositor.h"
#include "VersionTextField.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The shadow is drawn inside the window, around the plate.
constexpr int kShadowMargin = 24;
// Used for both the painted plate and the window mask, so the cut corners follow the drawn ones.
constexpr qreal kCorner = 14.0;

// The plate the panel's content sits on; the shadow falls around it.
class AboutPlate : public QWidget {
public:
    explicit AboutPlate(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, QColor(58, 64, 78));
        fill.setColorAt(1, QColor(24, 27, 34));
        painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
        painter.setBrush(fill);
        // The half-pixel inset keeps the 1-wide border wholly inside the widget, where it would
        // otherwise be clipped to half its width. A plate 420 wide is outlined from 0.5 to 419.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCorner, kCorner);
    }
};

QLabel *makeLabel(const QString &text, QWidget *parent, int pointSize, bool bold)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: rgb(235, 238, 245);"));
    return label;
}

} // namespace

AboutPanel::AboutPanel(QWidget *parent)
    : AboutPanel(parent, DesktopCompositor::isRunning())
{
}

AboutPanel::AboutPanel(QWidget *parent, bool translucent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_translucent(translucent)
{
    // Borderless whatever was asked for, fully opaque where it draws.
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setWindowOpacity(1.0);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("About"));

    auto *outer = new QVBoxLayout(this);
    const int margin = translucent ? kShadowMargin : 0;
    outer->setContentsMargins(margin, margin, margin, margin);
    auto *plate = new AboutPlate(this);
    if (translucent) {
        auto *shadow = new QGraphicsDropShadowEffect(plate);
        shadow->setBlurRadius(kShadowMargin);
        shadow->setOffset(0, 4);
        shadow->setColor(QColor(0, 0, 0, 160));
        plate->setGraphicsEffect(shadow);
    }
    outer->addWidget(plate);

    auto *content = new QVBoxLayout(plate);
    content->setContentsMargins(36, 28, 36, 24);
    content->setSpacing(8);
    content->addWidget(makeLabel(QStringLiteral("Tessaly Labels Pro"), plate, 20, true));
    auto *version = new VersionTextField(plate);
    version->setAlignment(Qt::AlignCenter);
    version->setStyleSheet(QStringLiteral("color: rgb(180, 190, 210);"));
    content->addWidget(version);
    content->addSpacing(10);
    content->addWidget(makeLabel(QStringLiteral("Design and print labels, inserts and covers for your discs."),
                                 plate, 10, false));
    content->addWidget(makeLabel(QStringLiteral("\u00a9 Tessaly"), plate, 9, false));
    // The size hint counts only what is already in the layouts, so this follows the last label,
    // and it precedes the mask, which reads rect(). Each dimension takes the larger value: a hint
    // of 450 x 200 gives 450 x 220.
    setFixedSize(sizeHint().expandedTo(QSize(420, 220)));
    m_idle.setSingleShot(true);
    m_idle.setInterval(kIdleMilliseconds);
    connect(&m_idle, &QTimer::timeout, this, &QDialog::accept);
    if (!translucent) {
        // Without a compositor the corners are cut off by the window's shape.
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), kCorner, kCorner);
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }
}

void AboutPanel::runAbout(QWidget *window)
{
    AboutPanel panel(window, DesktopCompositor::isRunning());
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = panel.frameGeometry();
        // Given a window, the panel centres on that window's frame, and the screen serves only as
        // the condition for moving at all.
        frame.moveCenter(window ? window->frameGeometry().center() : screen->availableGeometry().center());
        panel.move(frame.topLeft());
    }
    panel.exec();
}

bool AboutPanel::isOutside(const QPoint &globalPoint) const
{
    // A frame whose left edge is at 100 gives a region starting at 70, so x = 70 still counts as
    // inside and 69 as outside. With the shadow margin in the frame, that is 54 from the plate.
    const QRect region =
        frameGeometry().adjusted(-kOutsideMargin, -kOutsideMargin, kOutsideMargin, kOutsideMargin);
    return !region.contains(globalPoint);
}

void AboutPanel::paintEvent(QPaintEvent *)
{
    // Nothing outside the plate: the background stays clear.
}

void AboutPanel::mousePressEvent(QMouseEvent *event)
{
    // The panel holds the mouse while it is shown, so clicks elsewhere on
    // the screen reach it too.
    if (isOutside(event->globalPosition().toPoint())) {
        accept();
        return;
    }
    m_idle.start();
}

void AboutPanel::keyPressEvent(QKeyEvent *event)
{
    // Restarted before the key is examined, so keys the panel ignores also count as activity.
    // Escape reaches QDialog below, which rejects the dialog.
    m_idle.start();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutPanel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a visible widget can grab the mouse, so the grab belongs here and not in the
    // constructor.
    grabMouse();
    m_idle.start();
}

void AboutPanel::hideEvent(QHideEvent *event)
{
    m_idle.stop();
    releaseMouse();
    QDialog::hideEvent(event);
}
