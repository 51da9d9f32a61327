#pragma once

#include "PanelServices.h"
#include "TemplateCategoryAnimationView.h"

// The sub-category list of a drum, sliding out beside it: the image
// library's sub-categories of the drum's category (types 0 background,
// 1 dark layer, 2 light layer) or the text layouts (type 3, "DEFAULT"
// first). While it is open the drum container is wider, so that the list
// fits beside the drum.
class BarabanCategoryAnimationView : public TemplateCategoryAnimationView, public BarabanCategoryChooserInterface {
    Q_OBJECT
public:
    static inline const QString kBundleCategoriesKey = QStringLiteral("BundleCategories");
    static inline const QString kDefaultLayout = QStringLiteral("DEFAULT");
    static inline const QString kLayoutCategory = QStringLiteral("Layout");

    explicit BarabanCategoryAnimationView(QWidget *parent = nullptr);

    // The face of the appearance behind the entries.
    void updateColors() override;

    // BarabanCategoryChooserInterface
    void setDocElement(DocElement *content) override { AnimationView::setDocElement(content); }
    void setType(qint64 type) override;
    void selectTitle(const QString &title) override { TemplateCategoryAnimationView::selectTitle(title); }
    void setBarabanAminationView(DocElementPanelInterface *drumPanel) override;
    qint32 getType() const { return m_type; }
    // The drum container widened while the list is open (not owned).
    QWidget *barabanAminationView() const { return m_bav; }
    void setBarabanContainer(QWidget *container) { m_bav = container; }
    // How much wider the container is while the list is open.
    int widening() const;

    // Widens or narrows the container as a slide starts, then slides.
    void animate() override;
    void addButtons() override;
    void addButtonWithTitle(const QString &title, QPoint point) override;
    // Appends a sub-category to a built list unless an entry has that name
    // in any case.
    void addOneCategoryName(const QString &name) override;
    // The names of the list; none when the library has none.
    virtual std::optional<QStringList> subCategoryNames() const;

    QString getFileKey() const override { return kBundleCategoriesKey; }
    QString userDefaultsKey() const override { return kBundleCategoriesKey + QString::number(m_type); }
    int buttonHeight() const override { return 25; }
    int buttonOffset() const override { return 15; }
    int buttonWidth() const override { return width(); }
    QString buttonTitle(const QString &title) const override { return title.toUpper(); }
    BaseHiliteButton *buttonWithFrame(const QRect &frame) override;

private:
    qint32 m_type = -1;
    QPointer<QWidget> m_bav;
    // The layouts wait for the end of the template library's scan.
    bool m_relistAfterScan = false;
};
