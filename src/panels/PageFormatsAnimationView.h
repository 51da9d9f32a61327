#pragma once

#include "ChooserServices.h"
#include "TemplateCategoryAnimationView.h"

// The Step 3 label-format chooser: one entry per label product (sheet or
// printable disc) holding design items of the document, the product of the
// selected design item highlighted; beside the list a drawing of the
// product's page, its identifier and its paper size in the user's unit.
// While it is open the Step 3 page shows a still image of itself and the
// Step 3 buttons are hidden.
class PageFormatsAnimationView : public TemplateCategoryAnimationView, public PageFormatsChooserInterface {
    Q_OBJECT
public:
    static constexpr int kEntryHeight = 24;

    using TemplateCategoryAnimationView::TemplateCategoryAnimationView;

    // The product text and the paper text (not owned).
    QLabel *text1() const { return m_text1; }
    void setText1(QLabel *label) { m_text1 = label; }
    QLabel *text2() const { return m_text2; }
    void setText2(QLabel *label) { m_text2 = label; }
    // The row of Step 3 buttons hidden while the chooser is open.
    QWidget *step3ButtonsView() const { return m_step3ButtonsView; }
    void setStep3ButtonsView(QWidget *view) { m_step3ButtonsView = view; }

    // PageFormatsChooserInterface
    void setDocElement(DocElement *content) override { AnimationView::setDocElement(content); }
    void addButtons() override;
    void setSelectedTitle() override;
    void setStep3Page(Step3PageSnapshotInterface *page) override { m_step3Page = page; }

    void addButtonWithTitle(const QString &title, QPoint point) override;
    // Shows the page drawing and the two texts of the product; the
    // identifier comes back unchanged.
    QString changeTitle(const QString &title) override;
    // A length in points in the unit of the user's preferences.
    static float convertToInch(float points);
    void animate() override;

    // No saved title of its own.
    void initTitle() override {}
    void saveDefaults(const QString &) override {}
    int topOffset() const override { return 20; }
    int buttonHeight() const override { return kEntryHeight; }

protected:
    void animationDidFinish() override;

private:
    QPointer<QLabel> m_text1;
    QPointer<QLabel> m_text2;
    QPointer<QWidget> m_step3ButtonsView;
    Step3PageSnapshotInterface *m_step3Page = nullptr;
};
