/*
 * Shows a bold title above a column of text lines and refills that column from a list of names.
 * The constructor makes an empty inner layout held at the top by a stretch; updateButtons replaces
 * its lines, unless the names are unchanged.
 */
#include "LeftHiddenAminationView.h"

#include <QLabel>
#include <QVBoxLayout>

LeftHiddenAminationView::LeftHiddenAminationView(QWidget *parent)
    : Step2AnimationView(parent)
{
    setMovement(kMoveRight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto *title = new QLabel(tr("Hidden Objects"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    m_list = new QVBoxLayout;
    layout->addLayout(m_list);
    layout->addStretch(1);
}

void LeftHiddenAminationView::updateButtons(const QStringList &names)
{
    if (names == m_names)
        return;
    m_names = names;
    // Deleting a layout item leaves its widget alive, so both are deleted.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &name : names) {
        auto *line = new QLabel(name, this);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_list->addWidget(line);
    }
}
