#include "LeftHiddenAminationView.h"

#include "BaseFrame.h"
#include "BaseHiliteButton.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "QarUtils.h"

#include <QPainter>

namespace LeftHiddenPanel {
constexpr int kDarkFace = 50;
constexpr int kBarFontSize = 14;
const QString kBarImage = QStringLiteral("HidBar");
const QString kPressedBarImage = QStringLiteral("HidBar_click");
} // namespace LeftHiddenPanel

LeftHiddenAminationView::LeftHiddenAminationView(QWidget *parent)
    : TemplateCategoryAnimationView(parent)
{
    setMovement(kMoveRight);
    setBackColor(QColor());
    setForeColor(QColor());
}

void LeftHiddenAminationView::awakeFromNib()
{
    setIniting(true);
    setIniting(false);
}

void LeftHiddenAminationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int grey = QarUtils::isDarkMode() ? LeftHiddenPanel::kDarkFace : 255;
    painter.fillRect(rect(), QColor(grey, grey, grey));
}

void LeftHiddenAminationView::updateButtons(const std::optional<QStringList> &names)
{
    clearHilite();
    QWidget *container = entryContainer();
    removeEntries();
    if (!names)
        return;
    int y = kFirstBarY;
    for (qsizetype i = 0; i < names->size(); ++i) {
        if (names->at(i).isEmpty())
            continue;
        m_index = i;
        addButtonWithTitle(names->at(i), QPoint(0, y));
        y += kBarHeight + kBarGap;
    }
    container->resize(container->width(), y);
}

void LeftHiddenAminationView::addButtonWithTitle(const QString &title, QPoint point)
{
    auto *bar = new BaseHiliteButton(entryContainer());
    bar->setGeometry(0, point.y(), kBarWidth, kBarHeight);
    bar->setAnimationSuperView(this);
    bar->setText(title.toUpper());
    bar->setRawTitle(title);
    QFont font = bar->font();
    font.setPixelSize(LeftHiddenPanel::kBarFontSize);
    bar->setFont(font);
    bar->setImageNamed(LeftHiddenPanel::kBarImage);
    bar->setAlternateImageNamed(LeftHiddenPanel::kPressedBarImage);
    bar->setFitToFrame(true);
    bar->setHiliteColor(Qt::black);
    bar->setAllowsMixedState(true);
    bar->setTag(int(m_index));
    const QPointer<BaseHiliteButton> pressed(bar);
    connect(bar, &QAbstractButton::clicked, this, [this, pressed] {
        if (pressed)
            buttonPressed(pressed);
    });
    bar->show();
}

void LeftHiddenAminationView::buttonPressed(BaseHiliteButton *entry)
{
    clearHilite();
    DesignItem *item = curDesignItem();
    if (!entry || !item)
        return;
    const QList<BaseFrame::Ptr> hidden = item->getHiddenSelectedLayerFrames(false);
    const int index = entry->tag();
    qsizetype left = hidden.size();
    if (index >= 0 && index < hidden.size()) {
        hidden.at(index)->setVisible(true);
        if (DocElement *content = docElement())
            content->refreshWorkView();
        const QStringList names = item->getHiddenSelectedLayerFramesName();
        updateButtons(names);
        left = names.size();
    }
    if (left == 0)
        animate();
}
