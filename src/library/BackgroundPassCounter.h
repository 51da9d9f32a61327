#pragma once

#include <atomic>

// The counter of a background pass that runs on a thread of its own while
// the main thread may ask for it again: 0 idle, 1 a pass running, 2 a pass
// running that must run once more. Every change is one atomic step, so a
// request never crosses the end of a pass: either the pass sees it and runs
// once more, or it has ended and the request starts a new one.
class BackgroundPassCounter {
public:
    // Asks for a pass: true when none was running and the caller is to start
    // one (the counter is then 1); otherwise the running pass runs once more.
    bool request();
    // Asks the running pass, when there is one, to run once more; starts
    // nothing.
    void askAgain();
    // The end of one run of the pass: true when it must run once more (the
    // counter is 1 again), false when the pass has ended (the counter is 0).
    bool finishRun();
    // Ends the pass: one that found nothing to do, or one whose results
    // have nowhere to go, which stops at its next check and runs no more.
    void end();
    // Whether the run at hand may go on: nothing asked for another meanwhile.
    bool runGoesOn() const { return m_value.load() == 1; }
    int value() const { return m_value.load(); }

private:
    std::atomic<int> m_value = 0;
};
