/*
 * Builds the thumbnail list, the page, the buttons and the print options, and connects them to
 * each other in the constructor. The list and the page each hold the other, so a choice in one can
 * act on the other, while button clicks go straight to the page. Afterwards the area itself
 * handles only size changes of the page's viewport, which it passes on to the page.
 */
#include "Step3PageArea.h"

#include "CustomPageView.h"
#include "DesignItem.h"
#include "DesignItemView.h"
#include "FormatPreview.h"
#include "BaseColoredTextButton_Orng_Bk.h"
#include "NotificationCenter.h"
#include "PrintAnimationView.h"
#include "PrintingView.h"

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
    // The areas do not resize their contents, so the list and the page set their own sizes and the
    // alignment places them when there is room to spare.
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
    // Replaces the centring from makeScrollArea, so a short list starts at the top.
    m_listArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_list = new FormatPreview;
    // The scroll area takes ownership, which is why the list, like the page below, is created
    // without a parent.
    m_listArea->setWidget(m_list);
    m_list->setScrollArea(m_listArea);
    // Room for the vertical bar is added up front, since a list cut off at the side would have no
    // horizontal bar to reach the rest.
    m_listArea->setFixedWidth(FormatPreview::kListWidth + m_listArea->verticalScrollBar()->sizeHint().width());
    row->addWidget(m_listArea);

    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    m_pageArea = makeScrollArea(this, "customPageScrollView");
    m_page = new CustomPageView;
    m_pageArea->setWidget(m_page);
    m_page->setScrollArea(m_pageArea);
    // The viewport is watched, not the scroll area, because it also changes size when scroll bars
    // come and go. The filter uses m_page, so the page must exist first.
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
    // With the page as context object, the connection ends when the page is destroyed.
    connect(m_modeButton, &QPushButton::clicked, m_page, [this] { m_page->setEditable(m_modeButton); });
    connect(m_assignButton, &QPushButton::clicked, m_page, [this] { m_page->btnAssignClick(); });

    // The print options slide in over the right of the area; their owner
    // button stands beside Assign and hides while they are open.
    m_printOptions = new PrintAnimationView(this);
    m_printOptions->setCustomPageView(m_page);
    m_printingView = new PrintingView(m_page, this);
    m_printOptions->setPrintingView(m_printingView);
    m_printButton = new BaseColoredTextButton_Orng_Bk(this);
    m_printButton->setObjectName(QStringLiteral("printOptionsButton"));
    m_printButton->setText(tr("Print Options"));
    m_printButton->setFixedSize(110, 24);
    m_printButton->setAnimationView(m_printOptions);
    buttons->addWidget(m_printButton);
    // No layout here holds the panel, so it is positioned by this call, after the page, printing
    // view and button are connected.
    m_printOptions->place();
}

Step3PageArea::~Step3PageArea()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

bool Step3PageArea::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class result lets it travel on to the viewport.
    if (watched == m_pageArea->viewport() && event->type() == QEvent::Resize)
        m_page->resize();
    return QWidget::eventFilter(watched, event);
}
