/*
 * Takes its colour from the wheel passed along with a notification, then repaints itself and that
 * wheel on a later main-queue turn.
 */
#include "DK_SelectedColor.h"

#include "DK_ColorWheelView.h"
#include "MainQueue.h"
#include "NotificationCenter.h"

#include <QPainter>
#include <QPointer>

namespace {
const QString kDKSelectedColorChanged = QStringLiteral("ColorPickerColorChanged");
} // namespace

DK_SelectedColor::DK_SelectedColor(QWidget *parent)
    : QWidget(parent)
{
    NotificationCenter::defaultCenter().addObserver(this, kDKSelectedColorChanged, [this](const Notification &note) {
        DK_ColorWheelView *const *wheel = note.objectAs<DK_ColorWheelView *>();
        if (!wheel || !*wheel)
            return;
        setColor((*wheel)->getColor());
        QPointer<DK_SelectedColor> self(this);
        // Both are guarded, as either widget may be destroyed before the queue runs.
        QPointer<DK_ColorWheelView> source(*wheel);
        MainQueue::dispatchAsync([self, source] {
            if (self)
                self->update();
            if (source)
                source->update();
        });
    });
}

DK_SelectedColor::~DK_SelectedColor()
{
    // The observer's lambda holds this, so it must not outlive the swatch.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void DK_SelectedColor::setColor(const std::optional<MyColor> &color)
{
    mcolor = color;
    update();
}

void DK_SelectedColor::paintEvent(QPaintEvent *)
{
    // Without a colour nothing is painted and the background shows.
    if (!mcolor)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), mcolor->color());
}
