/*
 * Lays a row of buttons over a table header and sends their clicks to the panel's sortTable, which
 * reads the clicked button's text. The header's own clicking and sort arrow are switched off. The
 * header needs its model before setAnimview, which builds the buttons; after that they are placed
 * again whenever a section or the header changes size.
 */
#include "iTunesTableHeaderView.h"

#include "BaseColoredTextButton_Orng_Bk.h"
#include "TrackListFonts.h"
#include "iTunesAnimationView.h"

#include <QPainter>

iTunesTableHeaderView::iTunesTableHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setSortIndicatorShown(false);
    connect(this, &QHeaderView::sectionResized, this, &iTunesTableHeaderView::placeButtons);
    connect(this, &QHeaderView::geometriesChanged, this, &iTunesTableHeaderView::placeButtons);
}

void iTunesTableHeaderView::setAnimview(iTunesAnimationView *panel)
{
    m_animview = panel;
    buildButtons();
}

void iTunesTableHeaderView::buildButtons()
{
    // The old buttons go first, so a second setAnimview leaves no duplicates.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column) {
        auto *button = new BaseColoredTextButton_Orng_Bk(viewport());
        button->setText(model()->headerData(column, Qt::Horizontal).toString());
        button->setFont(TrackListFonts::headerFont());
        button->setCheckable(false);
        button->setFlat(true);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // The panel is held through a QPointer, so a click after it is destroyed does nothing.
            if (m_animview)
                m_animview->sortTable(button);
        });
        button->show();
        m_buttons.append(button);
    }
    placeButtons();
}

// Left to right from x = 0, each as wide as its column + 3.
void iTunesTableHeaderView::placeButtons()
{
    int x = 0;
    for (int column = 0; column < m_buttons.size(); ++column) {
        const int width = sectionSize(column);
        // Columns of 190, 110, 110 and 50 put the buttons at 0, 193, 306 and 419. The header's
        // scroll offset is taken off because the buttons sit in its viewport.
        m_buttons[column]->setGeometry(x - offset(), 0, width + 3, height());
        x += width + 3;
    }
}

void iTunesTableHeaderView::resizeEvent(QResizeEvent *event)
{
    QHeaderView::resizeEvent(event);
    placeButtons();
}

void iTunesTableHeaderView::paintSection(QPainter *painter, const QRect &rect, int) const
{
    painter->fillRect(rect, palette().color(QPalette::Button));
}

void iTunesTableHeaderView::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    // The corner square above a vertical scroller.
    QPainter painter(viewport());
    // Painted after the base class so that it covers the sections beneath it.
    painter.fillRect(QRect(width() - 16, 0, 15, 15), palette().color(QPalette::Window));
}
