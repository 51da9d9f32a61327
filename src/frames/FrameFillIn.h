#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>

// What a view leaves out of a drawing while it is made away from the main
// thread (see GraphicsContext::mayFillInLater): each piece is made on a
// worker thread and handed over on the main thread; once the last piece
// pending has arrived, filledIn() asks the views to draw again, once for all
// of the pieces. Used on the main thread only.
class FrameFillIn : public QObject {
    Q_OBJECT
public:
    // Runs on a worker thread and answers what the main thread then does
    // with what it made (nothing when it answers an empty function).
    using Make = std::function<std::function<void()>()>;

    // The program's one, made on first use; it goes with the application.
    static FrameFillIn &shared();
    ~FrameFillIn() override;

    void start(Make make);
    // Pieces started and not handed over yet.
    int pending() const { return m_pending; }
    // Waits until every piece started has been handed over (filledIn()
    // included); false when the time ran out first.
    bool waitForAll(int timeoutMs);

signals:
    void filledIn();

private:
    explicit FrameFillIn(QObject *parent);
    void handOver(const std::function<void()> &hand);

    QThreadPool m_workers;
    int m_pending = 0;
};
