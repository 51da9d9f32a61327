#pragma once

#include "OneTemplate.h"
#include "PreviewPictures.h"

#include <QImage>
#include <QMutex>
#include <QWidget>

// What a template card is made of: the card images of the project format,
// the design element whose preview the card shows and the template. A copy
// of it is all the background pass needs to compose a card off the main
// thread.
struct Step1CardLook {
    QString backgroundName;
    QImage background;
    QImage foreground;
    QString previewType;
    QString previewParam; // null, "half" or "halfl"
    OneTemplate::Ptr item;
    bool selected = false;
    bool dark = false;
};

// One card of the template page: the card background of the format, the
// template's preview inset into it, the template's title under it and the
// foreground over it. The composed picture is kept until refresh().
class Step1TemplateItemView : public QWidget {
    Q_OBJECT
public:
    explicit Step1TemplateItemView(QWidget *parent = nullptr);
    static Step1TemplateItemView *initWithBackround(const QImage &background, const QRectF &rect,
                                                    QWidget *parent = nullptr);

    // The card's picture of that size (any thread; a template preview that
    // is missing is made on the way). Null without a background image.
    static QImage composeCard(const Step1CardLook &look, const QSizeF &size);
    // The same with the template's preview decoded already (null: none).
    static QImage composeCard(const Step1CardLook &look, const QSizeF &size, const QImage &preview);
    // Where the preview goes inside the background image's rectangle (card
    // coordinates, y downwards), by the background image's name.
    static QRectF insetRect(const QString &backgroundName, const QRectF &backgroundRect);

    // Composes the card picture for the size; false without a background
    // image or when one is composed already.
    bool createPreviewWithBounds(const QRectF &bounds);
    bool createPreview();
    // Takes a picture composed elsewhere, unless one is there already.
    void setComposedImage(const QImage &image);
    bool hasComposedImage() const;
    // A picture is composed, or the template has a stored preview.
    bool isHasPreview() const;
    // The template has a stored main preview: its card's picture is decoded
    // off the main thread and composed when it arrives.
    bool hasStoredPreview() const;
    // What the card asks for its template's preview: the picture for its
    // well in the composed card's pixels.
    PreviewPictures::Request pictureRequest() const;
    // The key of the request on its way (empty: none).
    QString pictureOnTheWay() const { return m_pictureOnTheWay; }
    void setPictureOnTheWay(const QString &key) { m_pictureOnTheWay = key; }
    // Drops the composed picture and asks for a redraw.
    void refresh();

    Step1CardLook look() const;
    void setLook(const Step1CardLook &look);
    OneTemplate::Ptr item() const { return _item; }
    void setItem(const OneTemplate::Ptr &item) { _item = item; }
    bool isSelected() const { return _selected; }
    void setSelected(bool selected) { _selected = selected; }
    QImage previewImage() const;

    // The context menu of the user's own templates ("Remove"); none for
    // templates of the library.
    bool hasRemoveMenu() const;
    void rightmenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void passClick(int clicks);

    OneTemplate::Ptr _item;
    QString _backgroundName;
    QImage _background;
    QImage _foreground;
    QString _previewType;
    QString _previewParam;
    bool _selected = false;
    mutable QMutex m_imageLock;
    QImage m_previewImage;
    QString m_pictureOnTheWay;
};
