#pragma once

#include "BarcodeTypeAnimationView.h"

class QGraphicsOpacityEffect;

// The image-category chooser of the image panel: the image library's
// categories except the background ones. It fades in below its owner and
// out again; a choice tells the image panel (its invokable
// setCategory(QString), when it has one).
class ImageTypeAnimationView : public BarcodeTypeAnimationView {
    Q_OBJECT
public:
    static inline const QString kImageCategoriesKey = QStringLiteral("ImageCategories");
    // Shared with the image panel, which writes the chosen category there.
    static inline const QString kLibraryCategoryKey = QStringLiteral("LibraryCategory");
    static inline const QString kBackgroundPrefix = QStringLiteral("Background_");

    explicit ImageTypeAnimationView(QWidget *parent = nullptr);

    void awakeFromNib() override;
    void addButtons() override;
    void addButtonWithTitle(const QString &title, QPoint point) override;
    void animate() override;
    void buttonPressed(BaseHiliteButton *entry) override;
    int buttonsCount() override;
    QRect openFrame() override;
    bool isFlipped() const override { return true; }
    // Hides or shows the entries.
    void hideButtons(bool hide);
    // How opaque the chooser is drawn (0 at rest).
    qreal alpha() const;

    // The categories listed, when given; otherwise the image library's.
    QStringList imageCategories() const { return m_imageCategories; }
    void setImageCategories(const QStringList &categories) { m_imageCategories = categories; }
    bool fromImageManager() const { return m_fromImageManager; }

    std::optional<QStringList> listNames() const override;
    std::optional<QStringList> defaultTitleNames() const override;
    QString getFileKey() const override { return kImageCategoriesKey; }
    QString userDefaultsKey() const override { return kLibraryCategoryKey; }
    int buttonHeight() const override { return 32; }
    BaseHiliteButton *buttonWithFrame(const QRect &frame) override;

protected:
    void animationDidFinish() override;

private:
    QGraphicsOpacityEffect *m_fade = nullptr;
    int m_count = 0;
    QStringList m_imageCategories;
    bool m_fromImageManager = true;
};
