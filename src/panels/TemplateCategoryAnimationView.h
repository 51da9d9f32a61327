#pragma once

#include "AnimationView.h"
#include "PanelServices.h"
#include "PlistValue.h"

#include <QLabel>
#include <QPointer>

#include <optional>

#include "BaseHiliteButton.h"

// A drop-down chooser: a slide-in panel listing named entries, whose owner
// button shows the chosen title. This class is the base of every list
// chooser and is itself the Step 1 template-category chooser. It fills
// itself once from a property-list resource (a dictionary holding, under
// its key, a list of dictionaries or of strings), shows the preview image of
// the entry under the mouse, and hands the choice to the document through
// its owner button once it has slid closed.
class TemplateCategoryAnimationView : public AnimationView, public TemplateCategoryChooserInterface {
    Q_OBJECT
public:
    static inline const QString kCategoryResource = QStringLiteral("formatcategories");
    static inline const QString kCategoryListKey = QStringLiteral("FormatCategories");
    static inline const QString kCategoryDefaultsKey = QStringLiteral("Category");
    // The project format whose previews a chooser without content shows.
    static inline const QString kDefaultProjectTitle = QStringLiteral("CD Disc Jewel Box");
    static inline const QString kSeparatorTitle = QStringLiteral("-");

    explicit TemplateCategoryAnimationView(QWidget *parent = nullptr);

    // The container of the entries (null: the chooser itself) and the
    // preview image view (optional); neither is owned.
    QWidget *buttonView() const { return m_buttonView; }
    void setButtonView(QWidget *view) { m_buttonView = view; }
    QLabel *imgView() const { return m_imgView; }
    void setImgView(QLabel *view) { m_imgView = view; }
    // Where entries go: the container, or the chooser without one.
    QWidget *entryContainer();
    // The entries of the list, in order.
    QList<BaseHiliteButton *> entries();

    // The entry highlighted last by the mouse; null after clearHilite.
    BaseHiliteButton *selectedButton() const { return m_selectedButton; }
    void setSelectedButton(BaseHiliteButton *entry) { m_selectedButton = entry; }
    // Whether the chooser fills its list when its window has been built.
    bool initWhenAwakeFromNib() const { return m_initWhenAwakeFromNib; }
    void setInitWhenAwakeFromNib(bool init) { m_initWhenAwakeFromNib = init; }

    // What its window does once built: the owner loses its highlight and
    // takes the list image of the appearance.
    virtual void awakeFromNib();
    // The owner's image for the appearance.
    virtual void updateColors();

    // TemplateCategoryChooserInterface
    void setDocElement(DocElement *content) override { AnimationView::setDocElement(content); }
    // addButtons, initTitle, then the owner loses its highlight.
    void initButtons() override;
    // Shows the title on the owner, without opening the list or changing the
    // preview; a null title does nothing.
    void selectTitle(const QString &title) override;

    // The saved title (under userDefaultsKey) through changeTitle, onto the
    // owner.
    virtual void initTitle();
    // Completes a missing (null) title with the list's first entry, shows
    // the preview of the title and returns the title shown.
    virtual QString changeTitle(const QString &title);
    // The name of the category's preview image for the document's project
    // format; null when the list has no such category.
    QString imageForCategory(const QString &title) const;
    // The owner's title.
    QString selectedTitle() const { return buttonTitle(); }

    // Builds the entries once; later calls leave the list alone.
    virtual void addButtons();
    // One entry (or a separator for "-") at the point's y.
    virtual void addButtonWithTitle(const QString &title, QPoint point);
    // The action of every entry: the chooser slides closed and the owner
    // takes the entry's title.
    virtual void buttonPressed(BaseHiliteButton *entry);
    // Stores the value under userDefaultsKey.
    virtual void saveDefaults(const QString &value);
    // Takes the highlight from the entry that has it.
    virtual void clearHilite();

    // The list's parameters.
    virtual QString getFileName() const { return kCategoryResource; }
    virtual QString getFileKey() const { return kCategoryListKey; }
    virtual QString userDefaultsKey() const { return kCategoryDefaultsKey; }
    virtual int topOffset() const { return 20; }
    // The container's width (the chooser's without one).
    virtual int buttonWidth() const { return m_buttonView ? m_buttonView->width() : width(); }
    virtual int buttonHeight() const { return 32; }
    virtual int buttonOffset() const { return 0; }
    using AnimationView::buttonTitle;
    virtual QString buttonTitle(const QString &title) const { return title; }
    virtual BaseHiliteButton *buttonWithFrame(const QRect &frame);

    // The list under the file key of the resource; none without the file,
    // a dictionary in it or the list.
    std::optional<PlistArray> resourceList() const;
    // The file of the list: the resource getFileName of type "xml"; null
    // when there is none.
    virtual QString resourcePath() const;
    // An image of the program's resources by name (the project-format and
    // category previews, the control images); null when there is none.
    static QPixmap imageNamed(const QString &name);
    // Takes every subview out of the view at once (deleted later).
    static void removeSubviews(QWidget *view);
    // Takes every entry out of the list: all of the container's subviews,
    // or the entries of the chooser without a container.
    void removeEntries();

protected:
    void animationDidFinish() override;
    void changeEvent(QEvent *event) override;
    // Shows the named image as the preview; false without such an image.
    bool showPreview(const QString &imageName);
    // Gives a new entry its frame, action, chooser and title.
    void setupEntry(BaseHiliteButton *entry, const QString &title, float textleftOffset, int pixelSize);

private:
    QPointer<QWidget> m_buttonView;
    QPointer<BaseHiliteButton> m_selectedButton;
    QPointer<QLabel> m_imgView;
    bool m_initWhenAwakeFromNib = true;
};
