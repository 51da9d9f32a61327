#pragma once

#include "BarcodeTypeAnimationView.h"

// The font chooser of the text panel: the installed font families. It
// drops down from its owner, hiding the text area beneath it while open; a
// choice is remembered for the next run and sets the font of the design
// item's text.
class FontTypeAnimationView : public BarcodeTypeAnimationView {
    Q_OBJECT
public:
    static inline const QString kFontNameKey = QStringLiteral("FontName");
    // The room the open list leaves below itself in its view.
    static constexpr int kBottomRoom = 10;

    using BarcodeTypeAnimationView::BarcodeTypeAnimationView;

    // The text area hidden while the list is open (not owned).
    QWidget *tvContentsScrollView() const { return m_tvContentsScrollView; }
    void setTvContentsScrollView(QWidget *view) { m_tvContentsScrollView = view; }
    // The families listed: the given ones, else the installed ones.
    QStringList fontFamilies() const;
    void setFontFamilies(const QStringList &families) { m_families = families; }

    void awakeFromNib() override;
    void addButtons() override;
    void addButtonWithTitle(const QString &title, QPoint point) override;
    // The saved family, else the first installed of Arial and its free
    // stand-ins.
    void initTitle() override;
    void animate() override;
    void buttonPressed(BaseHiliteButton *entry) override;
    int buttonsCount() override;
    QRect openFrame() override;
    // The panel was resized while the list is open: the list takes the
    // room below its owner again.
    void resize(const QSizeF &size);

    std::optional<QStringList> listNames() const override { return fontFamilies(); }
    QString getFileName() const override { return QString(""); }
    QString getFileKey() const override { return QString(""); }
    QString userDefaultsKey() const override { return kFontNameKey; }
    int buttonHeight() const override { return 32; }
    BaseHiliteButton *buttonWithFrame(const QRect &frame) override;

private:
    // The room below the owner down to kBottomRoom above the view's bottom.
    int roomBelowOwner() const;

    QPointer<QWidget> m_tvContentsScrollView;
    QStringList m_families;
    int m_count = 0;
};
