#pragma once

#include "ActionTarget.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointer>

#include <memory>

class QMenu;
struct Notification;

// A compact colour control of the panels: a swatch of the current colour
// at the left, the user's own colour list at the right in two rows of 13
// squares that a stepper scrolls row by row. A click on a square picks its
// colour, a click on the swatch opens the colour picker on it; the swatch's
// context menu adds the current colour, a square's removes it; colours are
// dragged out of the swatch and dropped in. The list is kept in the user
// defaults and shared by every such control: a change in one is announced
// under kColorListChanged and the others reload.
class RightToolbarColorView : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QString kColorListChanged = QStringLiteral("RightToolbarColorKey");
    static inline const QString kColorTypeKey = QStringLiteral("RightToolbarColorTypeKey");
    static inline const QString kFillColorTypeKey = QStringLiteral("RightToolbarFillColorTypeKey");
    static inline const QString kShadowColorTypeKey = QStringLiteral("RightToolbarShadowColorTypeKey");
    static inline const QString kTextColorTypeKey = QStringLiteral("RightToolbarTextColorTypeKey");

    static constexpr int kColumns = 13;
    static constexpr int kShownColors = 2 * kColumns;
    static constexpr qreal kSwatchWidth = 44;
    static constexpr qreal kListLeft = 58;
    static constexpr qreal kSquare = 12;

    // Red, the shared list loaded.
    explicit RightToolbarColorView(QWidget *parent = nullptr);
    ~RightToolbarColorView() override;

    // The stepper that scrolls the list (not owned); its value is the first
    // row shown.
    void setStepper(QAbstractSlider *stepper);
    QAbstractSlider *stepper() const { return m_stepper; }

    QColor getColor() const { return color; }
    // Stores the colour and tells the receiver when it differs; always redraws.
    void setColor(const QColor &value);
    void changeColor(const QColor &value) { setColor(value); }
    void setActionTarget(QObject *target, const char *operation) { m_action.set(target, operation); }
    void sendColorChanges();
    // Shows the current colour in the shared colour picker; each colour the
    // user makes there becomes the current colour.
    void pickColor();

    qint32 colorType() const { return m_colorType; }
    // Shows the list stored for the type.
    void setColorType(qint32 type);
    QString colorTypeKey() const;

    const QList<QColor> &colorList() const { return colors; }
    bool isScrollable() const { return colors.size() > kShownColors; }
    // Appends the colour to the list, stores it and tells the other controls.
    void insertColor(const QColor &value);
    // Removes the colour whose context menu is open (selected, 1-based).
    void removeSelectedColor();
    qint64 selectedIndex() const { return selected; }
    // Reloads the stored list, unless this control posted the notification.
    void updateColors(const Notification *notification);
    void writeColors();

    // The first list index shown (13 × the stepper's value).
    qsizetype firstShown() const;
    // The list index whose square takes a click at the point, or -1.
    qsizetype indexAt(const QPointF &point) const;
    // Where the square of a shown list index is drawn.
    QRectF squareRect(qsizetype index) const;
    // The colour as drawn: its alpha 0.3 while the control is disabled.
    QColor colorForDrawing(const QColor &value) const;
    // The context menu for a right click at the point, or null where none
    // opens ("Add Color" on the swatch, "Remove Color" on a square).
    std::unique_ptr<QMenu> menuForPoint(const QPointF &point);

    // The stored form of a list: the keyed archive of an array of colours.
    // Data that does not decode gives an empty list; elements that are not
    // colours are skipped.
    static QByteArray archivedColors(const QList<QColor> &list);
    static QList<QColor> colorsWithData(const QByteArray &data);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The stepper follows the list: on only when it scrolls, its range the
    // rows that can come first, its value within that range.
    void updateStepper();
    void listChanged();
    void drawFrameLines(QPainter &painter) const;
    void drawSwatch(QPainter &painter) const;
    void startColorDrag(const QPointF &point);

    qint32 m_colorType = 0;
    qint64 selected = 0;
    QColor color = Qt::red;
    QList<QColor> colors;
    QPointer<QAbstractSlider> m_stepper;
    ActionTarget m_action;
    QPointF m_pressPoint;
    bool m_pressInSwatch = false;
};
