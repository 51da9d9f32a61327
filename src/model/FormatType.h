#pragma once

#include "PlistValue.h"

#include <QString>
#include <QStringList>

// A project format of Step 1 (a CD project, a DVD project ...): its name,
// the images that dress its template cards, the shape previewed on each
// card, a preview parameter and the design-item names of a project of this
// format. Read from the resource "formattypes".
class FormatType {
public:
    // The resource's top-level dictionary, or null without a readable
    // property-list dictionary. Read once per resource file and kept.
    static PlistValue getFormatTypeDictionary();
    // The first entry of that name (the first entry at all for no name);
    // all fields empty when there is none.
    static FormatType getFormatType(const QString &name = QString());
    // The name of the first entry; null when there is none.
    static QString get1FormatType();

    QString title() const { return _title; }
    void setTitle(const QString &value) { _title = value; }
    QString imagePath() const { return _imagePath; }
    void setImagePath(const QString &value) { _imagePath = value; }
    QString imgBackPath() const { return _imgBackPath; }
    void setImgBackPath(const QString &value) { _imgBackPath = value; }
    QString imgForePath() const { return _imgForePath; }
    void setImgForePath(const QString &value) { _imgForePath = value; }
    QString previewType() const { return _previewType; }
    void setPreviewType(const QString &value) { _previewType = value; }
    QString previewParam() const { return _previewParam; }
    void setPreviewParam(const QString &value) { _previewParam = value; }
    QStringList de() const { return _de; }
    void setDe(const QStringList &value) { _de = value; }

private:
    QString _title;
    QString _imagePath;
    QString _imgBackPath;
    QString _imgForePath;
    QString _previewType;
    QString _previewParam;
    QStringList _de;
};
