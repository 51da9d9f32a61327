#pragma once

#include "PanelServices.h"
#include "TemplateCategoryAnimationView.h"

// The Step 2 panel listing the hidden frames of the selected layer, one bar
// per frame named by its frame type; pressing a bar shows that frame again
// (undoably) and rebuilds the list, and the panel slides closed once no
// hidden frame is left. It slides in from the left.
class LeftHiddenAminationView : public TemplateCategoryAnimationView, public HiddenFramesPanelInterface {
    Q_OBJECT
public:
    static constexpr int kBarWidth = 230;
    static constexpr int kBarHeight = 31;
    static constexpr int kBarGap = 4;
    // The room below the first bar.
    static constexpr int kFirstBarY = 5;

    explicit LeftHiddenAminationView(QWidget *parent = nullptr);

    void awakeFromNib() override;
    // Rebuilds the list from the names (none: the list is only emptied).
    void updateButtons(const std::optional<QStringList> &names);
    void updateButtons(const QStringList &names) override { updateButtons(std::optional<QStringList>(names)); }
    void setDocElement(DocElement *content) override { TemplateCategoryAnimationView::setDocElement(content); }
    void addButtonWithTitle(const QString &title, QPoint point) override;
    // Shows the bar's frame.
    void buttonPressed(BaseHiliteButton *entry) override;
    // The list comes only from updateButtons.
    void addButtons() override {}
    // Forgets the highlighted bar.
    void clearHilite() override { setSelectedButton(nullptr); }
    // No preview.
    QString changeTitle(const QString &title) override { return title; }
    void updateColors() override {}

    int buttonWidth() const override { return kBarWidth; }
    int buttonHeight() const override { return kBarHeight; }
    int buttonOffset() const override { return kBarGap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_index = 0;
};
