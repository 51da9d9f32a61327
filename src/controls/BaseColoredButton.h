#pragma once

#include <QPixmap>
#include <QPushButton>

class QPainter;

// The program's own drawn push button: it draws the image of its state (the
// alternate image while selected), dimmed while disabled, placed by its
// image position or fitted to its bounds. Without an image the platform
// draws the button.
class BaseColoredButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
public:
    // How the image is sized before it is drawn.
    enum class ImageScaling { None, AxesIndependently, ProportionallyDown, ProportionallyUpOrDown };
    // Where the image goes when it is not fitted to the bounds.
    enum class ImagePosition { NoImage, ImageOnly, ImageLeft, ImageRight, ImageBelow, ImageAbove, ImageOverlaps };

    static constexpr int kStateOff = 0;
    static constexpr int kStateOn = 1;
    static constexpr int kStateMixed = -1;
    // How opaque a disabled button's drawing is.
    static constexpr qreal kDisabledOpacity = 0.3;

    explicit BaseColoredButton(QWidget *parent = nullptr);

    // Images by name from the resource folder "Buttons" (an empty name
    // removes the image), or given as they are.
    void setImageNamed(const QString &name);
    void setAlternateImageNamed(const QString &name);
    void setImage(const QPixmap &image);
    void setAlternateImage(const QPixmap &image);
    QPixmap image() const { return m_image; }
    QPixmap alternateImage() const { return m_alternateImage; }
    // The size the images are drawn at when not scaled; an empty size is
    // each image's own.
    void setImageSize(const QSizeF &size);
    QSizeF imageSize() const { return m_imageSize; }
    void setImageScaling(ImageScaling scaling);
    ImageScaling imageScaling() const { return m_imageScaling; }
    void setImagePosition(ImagePosition position);
    ImagePosition imagePosition() const { return m_imagePosition; }

    // The button's state: off, on or mixed.
    int state() const { return m_state; }
    void setState(int state);
    bool allowsMixedState() const { return m_allowsMixedState; }
    void setAllowsMixedState(bool allows) { m_allowsMixedState = allows; }
    // The cell's highlight, shown as selected.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // True while pressed or highlighted, or while on when no mixed state is
    // allowed.
    bool isSelected() const;

    // A number the owner gives the button (an edit mode, an index).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    bool isFitToFrame() const { return m_fitToFrame; }
    void setFitToFrame(bool fit);
    bool isDragEnable() const { return m_dragEnable; }
    void setDragEnable(bool enable) { m_dragEnable = enable; }
    // Names the image a disabled button shows in the light appearance
    // (the variants that have a disabled look).
    QString alternateTitle() const { return m_alternateTitle; }
    void setAlternateTitle(const QString &title);
    bool showsBorderOnlyWhileMouseInside() const { return m_borderOnHover; }
    void setShowsBorderOnlyWhileMouseInside(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

    // The image of the current state, or null.
    QPixmap currentImage() const;
    // The rectangle the image is drawn into for these bounds.
    QRectF imageRect(const QPixmap &image, const QRectF &bounds) const;
    // The image of the current state at full or, while disabled, 0.3
    // opacity; false when there is none.
    bool drawImage(QPainter &painter);
    // The light look of the variants with a disabled image: the alternate
    // image while selected, else the image when enabled, else the image the
    // alternate title names.
    QPixmap imageOrDisabledImage() const;
    // The image fitted to the bounds, or at the origin at its size (the
    // bounds' size unless there is no scaling), at full opacity; with a veil
    // of the grey level at alpha 0.3 over it when veiled.
    void drawImageAtOrigin(QPainter &painter, const QPixmap &image, bool veiled, qreal veilGrey = 0);
    // The dark look: the plain image and, while selected, a veil of the grey
    // level over it (over the alternate image, when asked for and there is
    // one), faded while disabled; false without an image.
    bool drawPlainImageWithVeil(QPainter &painter, qreal veilGrey, bool alternateWhileSelected = false);
    // The size the image is drawn at for these bounds.
    QSizeF scaledSize(const QPixmap &image, const QSizeF &bounds) const;
    // The border shown while the mouse is inside, when asked for.
    void drawHoverBorder(QPainter &painter);
    // The platform's own push button, with or without its title.
    void drawPlatformButton(bool withTitle);

private:
    QSizeF drawnSize(const QPixmap &image) const;

    QString m_alternateTitle;
    QString m_imageName;
    QString m_alternateImageName;
    QPixmap m_image;
    QPixmap m_alternateImage;
    QSizeF m_imageSize;
    ImageScaling m_imageScaling = ImageScaling::None;
    ImagePosition m_imagePosition = ImagePosition::ImageOnly;
    int m_state = kStateOff;
    int m_tag = 0;
    bool m_allowsMixedState = false;
    bool m_highlighted = false;
    bool m_fitToFrame = false;
    bool m_dragEnable = false;
    bool m_borderOnHover = false;
};
