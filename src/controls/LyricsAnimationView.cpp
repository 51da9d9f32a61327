/*
 * Sets up a panel that starts closed, moves down and has no valid foreground colour; a button
 * press goes on to importLyrics().
 */
#include "LyricsAnimationView.h"

#include <QTextEdit>

LyricsAnimationView::LyricsAnimationView(QWidget *parent)
    : AnimationView(parent)
{
    // A constructor does not dispatch to a subclass, so the call names this class's own version.
    LyricsAnimationView::setupView();
}

void LyricsAnimationView::setupView()
{
    setOpened(false);
    setMovement(kMoveDown);
    setBackColor(Qt::white);
    setForeColor(QColor());
}

QTextEdit *LyricsAnimationView::tv() const
{
    return m_tv;
}

void LyricsAnimationView::setTv(QTextEdit *textView)
{
    m_tv = textView;
}

void LyricsAnimationView::buttonPressed(QObject *)
{
    importLyrics();
}
