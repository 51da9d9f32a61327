#pragma once

#include "TemplateCategoryAnimationView.h"

#include <functional>

// The barcode-type chooser of the barcode panel, and the base of the
// drop-downs inside the Step 2 panels: at rest it lies exactly over its
// owner button, with the owner's frame; opening grows it below the owner to
// the height of its list, closing shrinks it back onto the owner. Its list
// is a list of names of the category lists.
class BarcodeTypeAnimationView : public TemplateCategoryAnimationView {
    Q_OBJECT
public:
    static inline const QString kBarcodeTypesKey = QStringLiteral("BarcodeTypes");
    static inline const QString kBarcodeTypeDefaultsKey = QStringLiteral("BarcodeType");

    explicit BarcodeTypeAnimationView(QWidget *parent = nullptr);

    // The Step 2 panel the chooser belongs to (not owned): told before every
    // slide of the barcode-type list (its invokable openBarcodeTypePopup(bool),
    // when it has one).
    AnimationView *bav() const { return m_bav; }
    void setBav(AnimationView *panel) { m_bav = panel; }

    // initButtons when the chooser fills itself on loading.
    void awakeFromNib() override;
    // The entries, built with the chooser at its open frame.
    void addButtons() override;
    void addButtonWithTitle(const QString &title, QPoint point) override;
    // The saved title, else the list's first name; the owner keeps its
    // title when there is no list.
    void initTitle() override;
    // Grows below the owner or shrinks back onto it.
    void animate() override;

    // The number of entries: the list's.
    virtual int buttonsCount();
    // The names of the list (the category lists under getFileKey); none
    // when the lists cannot be read.
    virtual std::optional<QStringList> listNames() const;
    // The names whose first is the title when none was saved: the list's.
    virtual std::optional<QStringList> defaultTitleNames() const { return listNames(); }
    // The owner's frame in the chooser's parent (empty without an owner).
    QRect ownerFrame() const;
    // The frame of the open list.
    virtual QRect openFrame();
    // Whether the entries run down from the top (else up from the bottom).
    virtual bool isFlipped() const { return false; }

    QString getFileKey() const override { return kBarcodeTypesKey; }
    QString userDefaultsKey() const override { return kBarcodeTypeDefaultsKey; }
    int buttonWidth() const override { return ownerFrame().width(); }
    int buttonHeight() const override { return ownerFrame().height(); }
    int buttonOffset() const override { return 0; }
    BaseHiliteButton *buttonWithFrame(const QRect &frame) override;

protected:
    // The y of an entry of the height at the list's y (measured from the
    // list's bottom unless flipped), in the chooser's own top-down
    // coordinates.
    int entryY(int y, int height) const;
    // Slides the frame to the target in the time, then ends the slide and
    // runs the follow-up.
    void slideFrame(const QRect &target, int milliseconds, const std::function<void()> &after = {});
    // Runs the body with the chooser hidden and at its open frame, then
    // back at the owner's frame with its hidden state restored.
    void atOpenFrame(const QRect &frame, const std::function<void()> &body);
    // Back at the owner's frame, beneath the owner.
    void restOnOwner();
    // The number of names, counted once and kept while not 0.
    int countOnce(int &count, const std::function<int()> &counter);

private:
    QPointer<AnimationView> m_bav;
};
