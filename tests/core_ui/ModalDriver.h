#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs the step once the modal loop that follows is turning.
inline void whenShown(std::function<void()> step)
{
    QTimer::singleShot(0, std::move(step));
}

inline void pressKey(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// A failing test must not hang in a modal loop: while the guard lives, any
// dialog still up after a few seconds is hidden, which ends its loop.
class ModalGuard {
public:
    ModalGuard()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget *window : windows) {
                if (qobject_cast<QDialog *>(window) && window->isVisible())
                    window->hide();
            }
        });
        m_timer.start(5000);
    }

private:
    QTimer m_timer;
};
