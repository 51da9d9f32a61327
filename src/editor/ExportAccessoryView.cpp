/*
 * Lays out the labelled format pop-up and the check box in one row; the pop-up gets no entries
 * here and is reached through formatPopup().
 */
#include "ExportAccessoryView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

ExportAccessoryView::ExportAccessoryView(QWidget *parent)
    : QWidget(parent)
    , m_formatPopup(new QComboBox(this))
    , m_backgroundOnly(new QCheckBox(tr("Background only"), this))
{
    setObjectName(QStringLiteral("exportAccessoryView"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    auto *label = new QLabel(tr("Format:"), this);
    label->setBuddy(m_formatPopup);
    layout->addWidget(label);
    layout->addWidget(m_formatPopup);
    layout->addSpacing(16);
    layout->addWidget(m_backgroundOnly);
    // The stretch takes the spare width, so the controls stay together at the leading edge.
    layout->addStretch(1);
    m_backgroundOnly->setToolTip(tr("Export the Background layer alone"));
}
