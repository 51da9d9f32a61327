#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;

// A toolbar grid of radio cells, one of which is chosen; each cell carries a
// tag. While disabled it is veiled in grey.
class RightToolbarMatrix : public QWidget {
    Q_OBJECT
public:
    explicit RightToolbarMatrix(QWidget *parent = nullptr);

    // Adds a radio cell with the title at the row and column.
    QAbstractButton *addCell(const QString &title, int row, int column, int tag);
    QAbstractButton *selectedCell() const;
    // The chosen cell's tag, or -1 when none is chosen.
    int selectedTag() const;
    // Chooses the cell with the tag; false when no cell has it.
    bool selectCellWithTag(int tag);

signals:
    // The user chose the cell with the tag.
    void cellChosen(int tag);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QGridLayout *m_grid;
    QButtonGroup *m_cells;
    QWidget *m_veil;
};
