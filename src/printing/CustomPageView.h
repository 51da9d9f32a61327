#pragma once

#include "DesignElement.h"
#include "ChooserServices.h"
#include "PrintingServices.h"

#include <QAbstractButton>
#include <QPointF>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DesignItem;
class FormatPreview;
class LabelElement;
class MyBezierPath;
class QColor;
class MyColor;
class MyImage;
class PageFormat;
class PrintAnimationViewInterface;
class QAbstractButton;
class QMenu;
class QPainter;
class QScrollArea;
class UndoManager;

// The Step 3 page: the shown label product of the document drawn as its
// paper at the zoom that fits the scroll area, with each position showing
// the design item printed there. The user picks a position, assigns design
// items to positions (context menu, Assign button, drag and drop), drags the
// empty page to change the print offsets and, in edit mode, changes the
// layout of the positions. The page keeps no copy of the model: it reads and
// changes the document content's selected label product.
class CustomPageView : public QWidget, public CustomPageViewInterface, public Step3PageSnapshotInterface {
    Q_OBJECT

public:
    static inline const QString kUpdateLEInfoNotification = QStringLiteral("updateLEInfoNotification");
    static inline const QString kSwitchEditModeNotification = QStringLiteral("switchEditModeNotification");
    static inline const QString kOffsetXKey = QStringLiteral("Printing OffsetX");
    static inline const QString kOffsetYKey = QStringLiteral("Printing OffsetY");
    static constexpr float kMaxOffset = 72;
    // Printing modes of a position: the default design item, or none.
    static constexpr double kDefaultMode = -1;
    static constexpr double kRemovedMode = -2;

    explicit CustomPageView(QWidget *parent = nullptr);
    ~CustomPageView() override;

    // The views beside the page (not owned).
    void setScrollArea(QScrollArea *area) { m_scrollArea = area; }
    void setModeButton(QAbstractButton *button) { modeButton = button; }
    void setFormatPreview(FormatPreview *list);
    void setPrintAnimationView(PrintAnimationViewInterface *panel) { printAnimationView = panel; }

    // CustomPageViewInterface
    void initDocElement(DocElement *content) override;
    void redraw() override;
    bool initBySelectedDesignElement() override;

    DocElement *docElement() const { return m_docElement; }
    void setDocElement(DocElement *content) { m_docElement = content; }
    DocElement *curDocElement() const { return m_docElement; }
    void initBySelectedLabelElement() override;
    LabelElement *setLabelElement(LabelElement *product);
    void setPageFormat(const PageFormat *paper);
    void selectPaperMenu(const QString &paperId);
    const PageFormat *getPageFormat() const;
    QList<DesignElement::Ptr> getDesignElements() const;
    LabelElement *labelElement() const;

    // Zoom and geometry: the whole paper with 20 points around it fits the
    // scroll area's viewport.
    void resize();
    float getZoomValue() const { return m_zoomValue; }
    // The page's drawing rectangle in points (the paper's top left corner at 0, 0).
    QRectF pageBounds() const { return m_bounds; }

    bool stopDraw() const { return m_stopDraw; }
    void setStopDraw(bool on) override;
    std::shared_ptr<MyImage> drawImage() const { return m_drawImage; }

    // Positions.
    // The last position whose outer edge holds the point (a disc with its
    // hole); -1 for none.
    qint32 designElementUnderPoint(const QPointF &pagePoint) const;
    void selectDesignElement(qint32 index);
    qint32 selectedIndex() const { return m_selectedElement; }
    DesignElement *selectedDesignElement() const;
    void paramDesignElement();

    // Printing modes and offsets (undoable).
    void changePrintingMode(DesignElement *position, double mode);
    void changePrintingMode1(double mode);
    void btnAssignClick() override;
    void changeOffsets(const QPointF &delta);
    static QPointF printOffsets();

    // The page's own context-menu commands, by title.
    void selectUnits(const QString &title);
    QMenu *buildContextMenu(const QPointF &viewPoint);
    QString units() const { return m_Units; }

    // Screen marks and rulers, drawn into the current graphics context.
    static void drawCropMarks(const MyBezierPath &path, const MyColor &color);
    static void drawTrimMarks(const MyBezierPath &path, const MyColor &color);
    static void drawHorizontalRuler(const QRectF &rect);
    static void drawVerticalRuler(const QRectF &rect);
    static void drawCalibrationRulers(const QRectF &rect);
    // The same rulers in the colour, into the painter.
    static void drawCalibrationRulers(QPainter &painter, const QRectF &rect, const QColor &color);
    // The ruler style: "Printing Measure" absent or "inch" for inches, any
    // other value for centimetres.
    static inline const QString kMeasureKey = QStringLiteral("Printing Measure");
    static inline const QString kMeasureInch = QStringLiteral("inch");
    static inline const QString kMeasureCentimetre = QStringLiteral("cm");
    static bool rulerIsInch();

    // Draws the page into the painter, whose coordinates are the view's.
    void drawPage(QPainter &painter);

    // Layout editing.
    bool getEditMode() const { return m_editMode; }
    void setEditMode(bool on);
    void setEditable(QAbstractButton *sender);
    void moveDE(float dx, float dy);
    void moveDesignElement(DesignElement *position, float dx, float dy);
    void addDesignElement(const DesignElement::Ptr &position, const QPointF &center);
    void removeDesignElement(DesignElement *position);
    void deleteDesignElement();
    void duplicateDesignElement();
    void rotateDesignElement();
    void centerHorizontalDesignElement(bool vertically);
    void roundOffsetDesignElement();
    void deleteDesignElementForDirectToDisc();
    void centerDesignElementForDirectToDisc();
    void changeDesingElement();
    void addDesingElement();
    void changeDesingElementWithDe(DesignElement *position);
    void addDesingElementWithDe(DesignElement *position);
    void addDesingItem(const std::shared_ptr<DesignItem> &item);
    void deleteDesingItem(DesignItem *item);
    // Arrow-key step: 20 points with Control (Meta), else 10 with Shift, else 1.
    float arrowStep() const;

    // The end of a drag of a design that started on this page (the result
    // of the drag): a drop outside every position removes the design from
    // the selected position; a drag given up keeps it.
    void designDragEnded(Qt::DropAction action);
    qint32 dragState() const { return m_dragged; }
    bool isUndoGroupOpen() const { return m_undoGroupOpen; }
    // Confirmation of the two "from Layout" commands and the removal of a
    // design item; replaced by tests.
    using Confirm = std::function<bool(const QString &message, const QString &button)>;
    static void setConfirm(Confirm confirm);
    static bool confirm(const QString &message, const QString &button);

    // The design item that a dragged identifier names: strictly "%.8f"-like
    // decimal text; nullopt otherwise.
    static std::optional<double> parseDraggedIdentifier(const QByteArray &data);
    static QByteArray draggedIdentifier(double id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    UndoManager *undoManager() const;
    // The shown position as its owner holds it; null for any other.
    DesignElement::Ptr holdPosition(const DesignElement *position) const;
    void registerUndo(const QString &actionKey, std::function<void()> inverse);
    void setOffsets(float x, float y);
    void setPlace(DesignElement *position, float left, float top);
    void setVerticalKeepingPlace(DesignElement *position, bool vertical, float left, float top);
    void insertPosition(const DesignElement::Ptr &position, qint64 index);
    void beginPress();
    void endPress();
    QPointF toPage(const QPointF &viewPoint) const;
    QPointF toShiftedPage(const QPointF &viewPoint) const;
    void startDesignDrag();
    void drawGudes(QPainter &painter);
    void drawOnePosition(DesignElement *position, bool cropMarks, bool trimMarks, float bleeds);
    void drawSelectionMark(QPainter &painter, const DesignElement &position) const;
    QMenu *buildEditMenu();
    void validateMenu(QMenu *menu);
    void applyDesignElement(const std::shared_ptr<DesignItem> &item, const DesignElement &shape);

    QPointer<QAbstractButton> modeButton;
    PrintAnimationViewInterface *printAnimationView = nullptr;
    QPointer<FormatPreview> formatPreview;
    QPointer<QScrollArea> m_scrollArea;
    qint32 m_selectedElement = -1;
    float m_zoomValue = 1;
    QRectF m_bounds;
    QPointF m_downPoint;
    QPointF m_lastDragPoint;
    QString m_Units = QStringLiteral("Inches");
    bool m_editMode = false;
    qint32 m_dragged = 0;
    bool isShiftPressed = false;
    bool isControlPressed = false;
    // A press on the empty page or in edit mode opened an undo group that
    // its release (or the end of the gesture) closes.
    bool m_undoGroupOpen = false;
    bool m_stopDraw = false;
    std::shared_ptr<MyImage> m_drawImage;
    DocElement *m_docElement = nullptr;
};
