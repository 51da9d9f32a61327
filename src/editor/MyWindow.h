#pragma once

#include "SpinAnimation.h"

#include <QMainWindow>
#include <QMargins>
#include <QSize>
#include <QString>

#include <functional>

class MySpinView;
class UndoManager;

// The document window. Undo and redo reach the window, which runs them on
// the document's undo manager and then has the document refresh its
// information panels and canvas. The window hosts the busy indicator,
// shown from the first startSpin() to the matching last stopSpin(), and
// can keep its frame in the user defaults under a name.
class MyWindow : public QMainWindow, public SpinAnimation::Target {
    Q_OBJECT
public:
    explicit MyWindow(QWidget *parent = nullptr);
    ~MyWindow() override;

    // The undo manager of the document shown (not owned; null: undo and
    // redo do nothing), and what refreshes the document's information
    // panels and canvas after an undo or redo.
    void setUndoManager(UndoManager *undoManager) { m_undoManager = undoManager; }
    UndoManager *undoManager() const { return m_undoManager; }
    void setRefreshHandler(std::function<void()> refresh) { m_refresh = std::move(refresh); }
    // Asked before the window closes; false keeps it open. None: it closes.
    void setCloseHandler(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }

    // A document window's size on the first start, and its minimum size,
    // where the screen has room for it.
    static constexpr QSize kDefaultWindowSize{1300, 800};
    // What the window manager's frame (title bar and borders) is taken to
    // add around a window until the window system reports the real one.
    static constexpr QMargins kAssumedFrameMargins{4, 36, 4, 4};
    // The default size cut down so that the window with its frame fits the
    // room a screen leaves for windows (invalid: no screen, the default
    // size); and for the window on its screen, with its frame.
    static QSize startWindowSize(const QSize &available, const QMargins &frame = {});
    static QSize startWindowSize(const QWidget *window);
    // The frame around the window: the real one once the window system has
    // reported it, else kAssumedFrameMargins.
    QMargins windowFrameMargins() const;
    // The frame the window system reports around the shown window (its
    // frame geometry around its geometry); null while it reports none.
    virtual QMargins reportedFrameMargins() const;
    // Takes the frame saved under the name; when none is saved and the
    // window is smaller than the start size, gives it that size as its size
    // and minimum size, measured again against the real frame when the
    // window is shown. Later moves and resizes are saved under the name.
    void restoreFrameOrStartSize(const QString &name);
    // Makes the window with its frame fit its screen's available area:
    // shrinks its size and minimum size where they exceed it, and moves the
    // window into the area where it sticks out.
    void fitToScreen();

    // Undoes (redoes) one step, then refreshes with undo registration off,
    // so that the refresh itself leaves nothing to undo.
    void undo();
    void redo();

    void startSpin() override;
    // Hides the indicator after the current event has been handled, unless
    // a new busy period has started by then. Extra calls do nothing.
    void stopSpin() override;
    void updateSpin() override;
    bool isUpdateSpin() const override { return spinStart > 0; }
    MySpinView *spinIndicator() const { return spinImageView; }
    int spinCount() const { return spinStart; }

    // Takes the frame saved under the name; false (and the frame unchanged)
    // when none is saved or the saved one is unreadable. A frame that lies
    // on no screen is moved onto the primary one.
    bool setFrameUsingName(const QString &name);
    void saveFrameUsingName(const QString &name) const;
    // While the window is shown, every move and resize saves its frame under
    // the name (empty: none).
    void setFrameAutosaveName(const QString &name) { m_frameAutosaveName = name; }
    QString frameAutosaveName() const { return m_frameAutosaveName; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void afterUndoOrRedo();
    void hideSpinWhenIdle();
    void autosaveFrame() const;
    // Once shown, for a few seconds: the start size measured again, or the
    // window fitted, whenever the window system reports a new frame (at the
    // end with the assumed frame when it reported none).
    void fitWhileFrameSettles(int ticksLeft);
    void fitStartSize();
    bool hasReportedFrame() const;
    static constexpr int kFrameWatchTick = 100;
    static constexpr int kFrameWatchTicks = 30;

    MySpinView *spinImageView = nullptr;
    int spinStart = 0;
    UndoManager *m_undoManager = nullptr;
    std::function<void()> m_refresh;
    std::function<bool()> m_mayClose;
    QString m_frameAutosaveName;
    // The start size given before the window was shown (invalid: none), and
    // whether the fit after showing is still to come.
    QSize m_startSize;
    bool m_fitPending = false;
    // The reported frame the window was last fitted to (null: none yet).
    QMargins m_fittedFrame;
};
