#pragma once

#include "BarabanItem.h"
#include "PanelServices.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BarabanClock;
class DesignItem;
class DocElement;
class QAbstractButton;
class QLabel;
class SelectedBarabanView;

// A drum: a column of small pictures around a larger centre cell that steps
// with its arrows, the wheel or a click, spins like a slot-machine reel and
// applies its centre item to the design item shown. Types: 0 background,
// 1 dark layer, 2 light layer (library images), 3 the design item's layers.
//
// The drum's geometry is worked out with y growing upwards from the bottom
// of its bounds; it is turned the right way up where it meets Qt.
class BarabanListView : public QWidget, public BarabanListViewInterface {
    Q_OBJECT
public:
    static constexpr int kCellSide = 50;
    static constexpr int kCellStep = 60;
    // Lists shorter than this show no ring at rest.
    static constexpr int kRingMinimum = 9;
    static constexpr int kAnimationTicks = 10;
    static constexpr float kSlotShift = 40;
    // The side of a layer preview.
    static constexpr int kPreviewSide = 80;
    // The bands at the top (switch, category, lock, up arrow) and the
    // bottom (down arrow) that the column runs under.
    static constexpr int kTopBand = 46;
    static constexpr int kBottomBand = 22;

    explicit BarabanListView(QWidget *parent = nullptr);
    ~BarabanListView() override;

    // ---- set-up (BarabanListViewInterface)
    void setDocElement(DocElement *content) override;
    void setCurDocElement(DocElement *content) override;
    void setType(qint64 type) override;
    qint64 type() const { return _type; }
    DocElement *curDocElement() const { return _docElement; }
    DesignItem *curDesignItem() const;
    void awakeFromNib();

    // ---- the list
    // Stores the list (none: nullopt), puts item 0 in the centre and redraws.
    void setItemsArray(std::optional<QList<BarabanItem>> items);
    void dropItems() override { setItemsArray(std::nullopt); }
    // The previews of the library's images of the category and sub-category.
    void loadLibraryItems(TemplatesManagerInterface *library, const QString &category,
                          const QString &subCategory) override;
    const std::optional<QList<BarabanItem>> &itemsArray() const { return _itemsArray; }
    void setItemsArrayFilter(const QString &filter) override { _itemsArrayFilter = filter; }
    QString itemsArrayFilter() const override { return _itemsArrayFilter; }
    bool hasItems() const override { return _itemsArray.has_value(); }
    qint32 selectedIdx() const { return _selectedIdx; }
    void setSelectedIdx(qint32 index) { _selectedIdx = index; }
    QImage getImage(qint32 index) const;
    // The path of the item, a "doc" or "docz" entry cut back to its package.
    QString getImagePathFromIndex(qint32 index) const;

    // ---- following the design item
    void updateBorderState() override;
    void updateOnOffBtnState() override;
    void updateIndexByPath() override;
    // Moves to the first item whose path holds the text; true when a move
    // started or was made.
    bool selectItemByPath(const QString &path) override;
    bool selectItemByPath2(const QString &path);
    void setImageToDI() override;
    void updateSelectedImage() override;
    void updateAllLayersImage() override;
    void refreshBaraban(bool withCanvas) override;
    void selectBorder() override;
    void unselectBorder() override;
    bool isSelectBorder() const;
    void runPubSlotInterval(double seconds) override;
    void stopTimer();
    QString addCustomImages(TemplatesManagerInterface *library, const QString &category, const QStringList &files,
                            const QByteArray &data) override;

    // ---- the drum's own controls
    void UpPressed();
    void DownPressed();
    void onOffPressed();
    void lock_slot(bool locked);
    // A vertical wheel delta: negative steps back with natural scrolling,
    // forward without; zero does nothing.
    void scrollWheel(double deltaY, bool natural);
    // A click at the point, in the drum's upward coordinates.
    void clickAt(QPointF point);

    // ---- other operations
    bool isON() const;
    bool isLocked() const { return _lock_slot; }
    // The centre cell asks for its frame to be selected or unselected.
    void selectFrame();
    void mouseIdxChangedTo(qint32 index);
    qint32 getSelectedLayerIdx() const;
    QImage getLayerPreviewImage() const;
    // Renders one layer of the design item alone; no layer's visibility or
    // selection changes.
    QImage layerPreviewImage(const LayerItem *layer) const;
    QList<QImage> layerPreviewImages(const QList<const LayerItem *> &layers) const;
    QColor getBackItemColor() const;
    void setActionTarget(std::function<void(qint32)> action) { _action = std::move(action); }
    void sendChanges();

    // ---- state, for the panels and tests
    bool isAnimated() const { return _animated; }
    bool isSpinning() const { return _pub_slot; }
    float animOffset() const { return _anim_offset; }
    float selectedOffset() const { return _selected_offset; }
    qint32 slotCount() const { return _slot_count; }
    bool applayImageToDI() const { return _applayImageToDI; }
    QWidget *selectedView() const { return m_selectedView; }
    SelectedBarabanView *selectedBorderImage() const { return m_selectedBorderImage; }
    QAbstractButton *onOffButton() const { return m_selectedOnOffBtn; }
    QAbstractButton *lockButton() const { return m_lockBtn; }
    QAbstractButton *categoryButton() const { return m_categoryBtn; }
    // Puts the owner button of the drum's sub-category chooser, placed by
    // the panel, in the place of the drum's own category button.
    void setCategoryButton(QAbstractButton *button);
    bool ownsCategoryButton() const { return m_ownCategoryBtn; }
    QAbstractButton *upButton() const { return m_upBtn; }
    QAbstractButton *downButton() const { return m_downBtn; }
    QWidget *widget() override { return this; }

    // The drum's picture: the background, then the spin or resting column.
    void drawBaraban(QPainter &painter);

signals:
    // The category button was pressed: the drum's chooser opens.
    void categoryPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Geometry, upwards.
    QRectF selectedViewRect() const;
    QRectF centreCellRect() const;
    qreal cellX() const;
    QRectF toQt(const QRectF &rect) const;
    void layoutControls();
    void drawRestingPicture(QPainter &painter);
    void drawPubSlot(QPainter &painter);
    // The runs above and below the centre cell, each going on around the
    // ring when allowed and room is left.
    void drawRuns(QPainter &painter, qreal upStart, qreal downStart, bool ringUp, bool ringDown, bool pictures);
    void drawCell(QPainter &painter, qint32 index, const QRectF &rect, bool withPicture);
    void drawBadge(QPainter &painter, qint32 index, const QRectF &rect);
    // The index of the cell under the point, -1 for none.
    qint32 hitCell(QPointF point) const;
    // Moves; user moves are refused during a spin and while locked.
    void changeFrameImageTo(qint32 index);
    void changeSelectedLayerTo(qint32 index);
    void startStepAnimation(qint32 target, qint32 steps);
    void animationTick();
    void finishStepAnimation();
    // Stops the step animation where it is, its target untaken.
    void dropStepAnimation();
    void spinTick();
    void endSpin();
    void showHideViews();
    float nextRandom();
    bool isBackgroundDrum() const { return _type >= 0 && _type <= 2; }
    qint32 count() const { return _itemsArray ? qint32(_itemsArray->size()) : 0; }
    void moveByUser(qint32 index);
    LayerItem *itemLayer(qint32 index) const;

    QWidget *m_selectedView = nullptr;
    QLabel *m_selectedTitle = nullptr;
    QAbstractButton *m_selectedOnOffBtn = nullptr;
    QAbstractButton *m_categoryBtn = nullptr;
    bool m_ownCategoryBtn = true;
    QAbstractButton *m_lockBtn = nullptr;
    SelectedBarabanView *m_selectedBorderImage = nullptr;
    QAbstractButton *m_upBtn = nullptr;
    QAbstractButton *m_downBtn = nullptr;
    DocElement *_docElement = nullptr;
    qint32 _selectedIdx = -1;
    std::function<void(qint32)> _action;
    qint32 _type = 0;
    int _timer = 0;
    qint32 _repeatTime = 0;
    std::optional<QList<BarabanItem>> _itemsArray;
    QString _itemsArrayFilter;
    bool _pub_slot = false;
    qint32 _slot_count = 0;
    bool _lock_slot = false;
    bool _animated = false;
    float _anim_offset = 0;
    float _selected_offset = 0;
    qint32 _afterAniomeIndex = -1;
    int _timer_anime = 0;
    qint32 _repeatTime_anime = 0;
    bool _applayImageToDI = true;
    // The running step animation follows the design item: at its end the
    // flag that applies items is set again.
    bool m_followMove = false;
    bool m_redrawQueued = false;
    bool m_canvasRedrawQueued = false;
    std::shared_ptr<BarabanClock> m_clock;
    std::function<quint32()> m_random;
};
