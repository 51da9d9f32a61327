#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class BaseColoredTextButton_Orng_Bk;
class DesignItem;
class DocElement;
class QAbstractButton;
class TemplatesManagerInterface;

// The base of every panel that slides in and out of the document window and
// of every drop-down chooser. A panel rests at the closed position its window
// layout gives it; animate slides it to its open position or back, and at
// the end of every slide it sends its action to its target (its owner
// button, once one is connected).
class AnimationView : public QWidget {
    Q_OBJECT
public:
    // The slide directions: where the panel moves when it opens (it moves
    // back when it closes); h and w are its height and width.
    enum Movement : qint32 {
        kMoveUp = 0,    // y − (h + 50)
        kMoveDown = 1,  // y + h
        kMoveRight = 2, // x + w
        kMoveLeft = 3,  // x − w
    };
    static constexpr int kDefaultSlideMilliseconds = 200;

    explicit AnimationView(QWidget *parent = nullptr);
    ~AnimationView() override;

    // How long every slide of every panel takes (0.2 s unless changed; tests
    // use 0). A slide of 0 ms still ends on a later turn of the event loop.
    static int slideDuration();
    static void setSlideDuration(int milliseconds);

    // Starts a slide towards the other position; nothing while one runs (a
    // slide is never queued, reversed or restarted). Subclasses prepare and
    // then call the base.
    virtual void animate();
    // YES when the panel is open and no slide runs.
    bool canAnimate() const { return m_opened && !m_isanimating; }

    // The owner button, or null; its title, null without one.
    BaseColoredTextButton_Orng_Bk *getButton() const;
    QString buttonTitle() const;
    // Called by the owner button as it connects (null disconnects): the
    // owner becomes the target, with animationFinished as the action.
    void setOwnerButton(BaseColoredTextButton_Orng_Bk *owner);

    // Centres the enabled buttons in a row: from (width − their widths) / 2
    // + 32, in the given order, each shown; the disabled ones are hidden.
    void rearangeButtons(const QList<QAbstractButton *> &buttons);

    DocElement *curDocElement() const { return m_docElement; }
    // The design item shown on the canvas; null without document content.
    DesignItem *curDesignItem() const;

    // Action hook of the panels' own controls; nothing here.
    virtual void browse(QObject *sender);

    // The receiver of the action at the end of a slide (held weakly) and the
    // action: the name of one of its slots or invokable methods without
    // arguments. A target without that method is left alone.
    QObject *target() const { return m_target; }
    void setTarget(QObject *target) { m_target = target; }
    QByteArray action() const { return m_action; }
    void setAction(const QByteArray &action) { m_action = action; }
    // The background fill and the one-point outline; an invalid colour draws
    // none.
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color) { m_backColor = color; }
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color) { m_foreColor = color; }
    qint32 movement() const { return m_movement; }
    void setMovement(qint32 movement) { m_movement = movement; }
    // NO at the closed position, YES at the open one; changes when a slide
    // ends, so during a slide it holds the state the slide started from.
    bool opened() const { return m_opened; }
    void setOpened(bool opened) { m_opened = opened; }
    bool isanimating() const { return m_isanimating; }
    void setIsanimating(bool animating) { m_isanimating = animating; }
    DocElement *docElement() const { return m_docElement; }
    void setDocElement(DocElement *content) { m_docElement = content; }
    TemplatesManagerInterface *templImageManager() const { return m_templImageManager; }
    void setTemplImageManager(TemplatesManagerInterface *library) { m_templImageManager = library; }
    // Set by subclasses while they fill their controls from the model; the
    // base never reads it.
    bool initing() const { return m_initing; }
    void setIniting(bool initing) { m_initing = initing; }

    // The frame origin the panel slides to from the origin, by the movement
    // and the open state (unchanged for a movement outside 0 to 3).
    QPoint slideTarget(QPoint origin) const;

    static QColor defaultBackColor();

signals:
    // A slide has ended and the action has gone to the target.
    void slideFinished();

protected:
    // The defaults: closed, movement 0, the default grey background, no
    // outline, no document content or library. Each constructor runs its
    // own class's set-up; a subclass's calls the base's first.
    virtual void setupView();
    // Once at the start of every slide, after isanimating became YES and
    // before the panel moves.
    virtual void animationDidStart() {}
    // Once when a slide has ended: opened inverted, isanimating NO, then the
    // action sent to the target. Subclasses call the base first.
    virtual void animationDidFinish();

    void paintEvent(QPaintEvent *event) override;
    // Clicks on the background never reach the views beneath.
    void mousePressEvent(QMouseEvent *event) override;
    // Fill and outline of the rectangle (the panel's own drawing).
    void drawBackground(QPainter &painter, const QRectF &rect) const;

private:
    QPointer<QObject> m_target;
    QByteArray m_action;
    bool m_opened = false;
    QColor m_backColor;
    QColor m_foreColor;
    QPointer<BaseColoredTextButton_Orng_Bk> m_button;
    bool m_isanimating = false;
    DocElement *m_docElement = nullptr;
    TemplatesManagerInterface *m_templImageManager = nullptr;
    bool m_initing = false;
    qint32 m_movement = kMoveUp;
};
