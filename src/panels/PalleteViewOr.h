#pragma once

#include "PalleteView.h"

// The text-colour palette ("256_Color.aaa"): a click on a cell posts its
// colour as the text colour.
class PalleteViewOr : public PalleteView {
    Q_OBJECT
public:
    explicit PalleteViewOr(const QSize &size, QWidget *parent = nullptr);

    static QString swatchPath();

protected:
    QString pathOfColors() const override { return swatchPath(); }
    SmallColorBtn *makeCell(const QPoint &origin) override;
};
