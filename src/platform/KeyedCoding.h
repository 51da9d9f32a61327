#pragma once

#include <QString>
#include <QStringList>

class KeyedArchiver;

// A class whose objects write themselves into keyed archives. Each such class
// also registers a decoder with KeyedUnarchiver::registerClass under the same
// class name; only registered classes are ever decoded.
class KeyedCoding {
public:
    virtual ~KeyedCoding() = default;

    // The class name written under "$classname".
    virtual QString archiveClassName() const = 0;
    // The class chain written under "$classes"; by default the class name and "NSObject".
    virtual QStringList archiveClassHierarchy() const
    {
        return {archiveClassName(), QStringLiteral("NSObject")};
    }
    virtual void encodeWithCoder(KeyedArchiver &coder) const = 0;
};
