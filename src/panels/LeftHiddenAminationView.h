#pragma once

#include "PanelServices.h"
#include "Step2AnimationView.h"

class QVBoxLayout;

// The hidden-frame panel: the names of the hidden frames of the selected
// layer, one line each.
class LeftHiddenAminationView : public Step2AnimationView, public HiddenFramesPanelInterface {
    Q_OBJECT
public:
    explicit LeftHiddenAminationView(QWidget *parent = nullptr);

    void setDocElement(DocElement *content) override { AnimationView::setDocElement(content); }
    void updateButtons(const QStringList &names) override;
    QStringList names() const { return m_names; }

private:
    QVBoxLayout *m_list = nullptr;
    QStringList m_names;
};
