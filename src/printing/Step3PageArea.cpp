#include "Step3PageArea.h"

#include "CustomPageView.h"
#include "DesignItem.h"
#include "DesignItemView.h"
#include "FormatPreview.h"
#include "NotificationCenter.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace Step3PageAreaDetail {
QScrollArea *makeScrollArea(QWidget *parent, const char *name)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setFrameShape(QFrame::NoFrame);
    area->setAlignment(Qt::AlignCenter);
    // The well behind shows around the page and the thumbnails.
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    return area;
}
} // namespace Step3PageAreaDetail

Step3PageArea::Step3PageArea(QWidget *parent)
    : QWidget(parent)
{
    using namespace Step3PageAreaDetail;
    setObjectName(QStringLiteral("step3PageArea"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);

    m_listArea = makeScrollArea(this, "formatPreviewScrollView");
    m_listArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_list = new FormatPreview;
    m_listArea->setWidget(m_list);
    m_list->setScrollArea(m_listArea);
    m_listArea->setFixedWidth(FormatPreview::kListWidth + m_listArea->verticalScrollBar()->sizeHint().width());
    row->addWidget(m_listArea);

    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    m_pageArea = makeScrollArea(this, "customPageScrollView");
    m_page = new CustomPageView;
    m_pageArea->setWidget(m_page);
    m_page->setScrollArea(m_pageArea);
    m_pageArea->viewport()->installEventFilter(this);
    column->addWidget(m_pageArea, 1);

    auto *buttons = new QHBoxLayout;
    m_modeButton = new QPushButton(tr("Edit Layout"), this);
    m_modeButton->setObjectName(QStringLiteral("modeButton"));
    m_modeButton->setCheckable(true);
    m_modeButton->setToolTip(tr("Move, turn, add and remove the label positions"));
    m_assignButton = new QPushButton(tr("Assign"), this);
    m_assignButton->setObjectName(QStringLiteral("assignButton"));
    m_assignButton->setToolTip(tr("Print the selected design on the selected position, or on all of them"));
    buttons->addWidget(m_modeButton);
    buttons->addStretch(1);
    buttons->addWidget(m_assignButton);
    column->addLayout(buttons);
    row->addLayout(column, 1);

    m_page->setModeButton(m_modeButton);
    m_page->setFormatPreview(m_list);
    m_list->setCustomPageView(m_page);
    connect(m_modeButton, &QPushButton::clicked, m_page, [this] { m_page->setEditable(m_modeButton); });
    connect(m_assignButton, &QPushButton::clicked, m_page, [this] { m_page->btnAssignClick(); });
    // Until the document's Step 3 controller answers it, the area shows the
    // label product of a double-clicked design item itself.
    NotificationCenter::defaultCenter().addObserver(
        this, DesignItemView::kDoubleClickDINotification, [this](const Notification &notification) {
            const auto *item = notification.objectAs<DesignItem *>();
            if (!item || !*item || !m_page->docElement())
                return;
            m_page->initBySelectedDesignElement();
            m_list->fillDesignItemsView();
        });
}

Step3PageArea::~Step3PageArea()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

bool Step3PageArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pageArea->viewport() && event->type() == QEvent::Resize)
        m_page->resize();
    return QWidget::eventFilter(watched, event);
}
