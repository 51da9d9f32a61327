#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <functional>

// The state of one entry of the document window's lists (a layer, a label
// item, a design item). Models keep this plain state only, since they are
// also read on worker threads where no widget may be made; the list widgets
// of the editor are bound to it and show it.
class ListButtonState {
public:
    // How the images fill the button.
    enum class ImageScaling { None, AxesIndependently };

    virtual ~ListButtonState() = default;

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }
    // 1 is on (selected), 0 off.
    qint64 state() const { return m_state; }
    void setState(qint64 state) { m_state = state; }

    QString image() const { return m_image; }
    void setImage(const QString &name) { m_image = name; }
    QString alternateImage() const { return m_alternateImage; }
    void setAlternateImage(const QString &name) { m_alternateImage = name; }
    QSizeF imageSize() const { return m_imageSize; }
    void setImageSize(const QSizeF &size) { m_imageSize = size; }
    ImageScaling imageScaling() const { return m_imageScaling; }
    void setImageScaling(ImageScaling scaling) { m_imageScaling = scaling; }
    // An empty size leaves the widget its own.
    QSizeF frameSize() const { return m_frameSize; }
    void setFrameSize(const QSizeF &size) { m_frameSize = size; }
    // Where the list widget placed the entry, in the list's coordinates.
    QPointF frameOrigin() const { return m_frameOrigin; }
    void setFrameOrigin(const QPointF &origin) { m_frameOrigin = origin; }
    bool showsBorderOnlyWhileMouseInside() const { return m_borderOnHover; }
    void setShowsBorderOnlyWhileMouseInside(bool on) { m_borderOnHover = on; }
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool on) { m_draggable = on; }

    // Asks the widget bound to the state to redraw; counts the requests.
    void setNeedsDisplay() { ++m_redraws; }
    int redrawRequests() const { return m_redraws; }

    // On while the mouse button is held down on any list button.
    static bool listButtonTracking() { return s_tracking.load(); }
    static void setListButtonTracking(bool on) { s_tracking.store(on); }

private:
    QString m_title;
    QString m_toolTip;
    qint64 m_state = 0;
    QString m_image;
    QString m_alternateImage;
    QSizeF m_imageSize;
    ImageScaling m_imageScaling = ImageScaling::None;
    QSizeF m_frameSize;
    QPointF m_frameOrigin;
    bool m_borderOnHover = false;
    bool m_draggable = false;
    int m_redraws = 0;

    static inline std::atomic<bool> s_tracking{false};
};

// A layer's entry: its visibility and whether the user may edit its title.
class OnlyTextEditButtonState : public ListButtonState {
public:
    bool isVisibleBtn() const { return m_visible; }
    void setVisibleBtn(bool visible) { m_visible = visible; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    // Accepted for the widget's sake; the state keeps nothing.
    void setMousableBtn(bool) {}

private:
    bool m_visible = false;
    bool m_editable = false;
};

// A label item's or design item's entry, which may offer "Remove" on a
// right click.
class OnlyTextClosedButtonState : public ListButtonState {
public:
    using RemoveAction = std::function<void(OnlyTextClosedButtonState &)>;

    bool removable() const { return m_removable; }
    void setRemovable(bool removable) { m_removable = removable; }
    // What "Remove" does, with this entry as argument.
    const RemoveAction &sel() const { return m_sel; }
    void setSel(RemoveAction action) { m_sel = std::move(action); }
    // Whether a right click offers the menu with "Remove".
    bool offersRemoveMenu() const { return m_removable && m_sel != nullptr; }
    // The menu's "Remove" item.
    void rightmenu()
    {
        if (m_sel)
            m_sel(*this);
    }

private:
    bool m_removable = false;
    RemoveAction m_sel;
};
