/*
 * Arranges radio buttons in a grid and puts them in one button group, which keeps them exclusive
 * and finds them by tag. A click is passed on as cellChosen(); selectCellWithTag() changes the
 * choice without that signal. The veil is a child outside the layout, so its geometry and stacking
 * are kept up by hand.
 */
#include "RightToolbarMatrix.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>

namespace {
// Lies over the cells of a disabled matrix: grey 0.6 at alpha 0.5.
class MatrixVeil : public QWidget {
public:
    explicit MatrixVeil(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgbF(0.6f, 0.6f, 0.6f, 0.5f));
    }
};
} // namespace

RightToolbarMatrix::RightToolbarMatrix(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
    , m_cells(new QButtonGroup(this))
    , m_veil(new MatrixVeil(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_veil->hide();
    connect(m_cells, &QButtonGroup::idClicked, this, &RightToolbarMatrix::cellChosen);
}

QAbstractButton *RightToolbarMatrix::addCell(const QString &title, int row, int column, int tag)
{
    auto *cell = new QRadioButton(title, this);
    // The tag becomes the button's id. Keep tags distinct and avoid -1, which makes Qt assign an
    // id of its own.
    m_cells->addButton(cell, tag);
    m_grid->addWidget(cell, row, column);
    // A new child is stacked on top, so the veil must be raised again after each cell.
    m_veil->raise();
    return cell;
}

QAbstractButton *RightToolbarMatrix::selectedCell() const
{
    return m_cells->checkedButton();
}

int RightToolbarMatrix::selectedTag() const
{
    return m_cells->checkedId();
}

bool RightToolbarMatrix::selectCellWithTag(int tag)
{
    QAbstractButton *cell = m_cells->button(tag);
    if (!cell)
        return false;
    cell->setChecked(true);
    return true;
}

void RightToolbarMatrix::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_veil->setGeometry(rect());
        // This event also arrives when a parent is disabled, and isEnabled() takes that into
        // account.
        m_veil->setVisible(!isEnabled());
        m_veil->raise();
    }
    QWidget::changeEvent(event);
}

void RightToolbarMatrix::resizeEvent(QResizeEvent *event)
{
    m_veil->setGeometry(rect());
    QWidget::resizeEvent(event);
}
