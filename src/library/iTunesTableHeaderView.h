#pragma once

#include <QHeaderView>
#include <QList>
#include <QPointer>

class BaseColoredTextButton_Orng_Bk;
class iTunesAnimationView;

// The tracks outline's header: one sort button per column, over the
// column's title, each sending sortTable to the panel.
class iTunesTableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit iTunesTableHeaderView(QWidget *parent = nullptr);

    iTunesAnimationView *animview() const { return m_animview; }
    // Connects the panel and builds the buttons (again) for the columns.
    void setAnimview(iTunesAnimationView *panel);

    QList<BaseColoredTextButton_Orng_Bk *> sortButtons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The buttons show the titles: a section draws its background only.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void buildButtons();
    void placeButtons();

    QPointer<iTunesAnimationView> m_animview;
    QList<BaseColoredTextButton_Orng_Bk *> m_buttons;
};
