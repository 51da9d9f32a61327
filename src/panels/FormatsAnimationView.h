#pragma once

#include "TemplateCategoryAnimationView.h"

// The Step 1 project-format chooser: its entries are the project formats of
// the resource "formattypes", and the preview is the picture of the format
// under the mouse.
class FormatsAnimationView : public TemplateCategoryAnimationView {
    Q_OBJECT
public:
    static inline const QString kFormatResource = QStringLiteral("formattypes");
    static inline const QString kFormatListKey = QStringLiteral("FormatTypes");
    static inline const QString kFormatDefaultsKey = QStringLiteral("Formats");

    using TemplateCategoryAnimationView::TemplateCategoryAnimationView;

    // Walks the formats in order (a missing title is the first format's) up
    // to the format of that title and shows its picture; the title shown is
    // that format's, or the last format's when none has the title (the
    // picture then stays). Null without the list.
    QString changeTitle(const QString &title) override;

    QString getFileName() const override { return kFormatResource; }
    QString getFileKey() const override { return kFormatListKey; }
    QString userDefaultsKey() const override { return kFormatDefaultsKey; }
    int topOffset() const override { return 190; }
};
