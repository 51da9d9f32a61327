#include "ViewClear.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
QList<QWidget *> directSubviews(const QWidget *view)
{
    return view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

// The widgets a user works: the ones that are switched on and off. A plain
// container is left as it is, so that its own state never hides what was
// done to the controls inside it.
bool isSwitchableControl(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QAbstractSlider *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget);
}

void setControlsEnabled(QWidget *view, bool enabled)
{
    if (!view)
        return;
    for (QWidget *subview : directSubviews(view)) {
        if (isSwitchableControl(subview))
            subview->setEnabled(enabled);
        setControlsEnabled(subview, enabled);
    }
}
} // namespace

void ViewClear::clearSubviews(QWidget *view, QWidget *keeper)
{
    if (!view)
        return;
    for (QWidget *subview : directSubviews(view)) {
        subview->hide();
        subview->setParent(keeper);
        if (!keeper)
            subview->deleteLater();
    }
}

void ViewClear::disableSubviews(QWidget *view)
{
    setControlsEnabled(view, false);
}

void ViewClear::enableSubviews(QWidget *view)
{
    setControlsEnabled(view, true);
}
