#pragma once

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

// The receiver and operation a control reports its changes to: an invokable
// method (a slot or Q_INVOKABLE) of the receiver, named by the operation and
// taking the control as its only argument. Nothing is sent when the receiver
// is gone or has no such method.
class ActionTarget {
public:
    void set(QObject *target, const char *operation)
    {
        m_target = target;
        m_operation = operation ? QByteArray(operation) : QByteArray();
    }
    QObject *target() const { return m_target; }
    QByteArray operation() const { return m_operation; }

    // True when the receiver answered.
    template <class Control>
    bool send(Control *control) const
    {
        if (!m_target || m_operation.isEmpty())
            return false;
        const QByteArray signature = QMetaObject::normalizedSignature(
            m_operation + '(' + Control::staticMetaObject.className() + "*)");
        const int index = m_target->metaObject()->indexOfMethod(signature.constData());
        if (index < 0)
            return false;
        return m_target->metaObject()->method(index).invoke(m_target.data(), Qt::DirectConnection,
                                                             Q_ARG(Control *, control));
    }

private:
    QPointer<QObject> m_target;
    QByteArray m_operation;
};
