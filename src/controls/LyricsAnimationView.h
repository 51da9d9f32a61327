#pragma once

#include "AnimationView.h"

class QTextEdit;

// A white panel that slides down to open, with a text view for imported
// lyrics; importing does nothing yet.
class LyricsAnimationView : public AnimationView {
    Q_OBJECT
public:
    explicit LyricsAnimationView(QWidget *parent = nullptr);

    // The text view, connected by the window layout (not owned).
    QTextEdit *tv() const;
    void setTv(QTextEdit *textView);

    void buttonPressed(QObject *sender);
    void importLyrics() {}

protected:
    void setupView() override;

private:
    QPointer<QTextEdit> m_tv;
};
