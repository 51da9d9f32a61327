#include "BackgroundPassCounter.h"

bool BackgroundPassCounter::request()
{
    // Idle becomes running, running becomes "once more", in one exchange.
    int seen = m_value.load();
    while (!m_value.compare_exchange_weak(seen, seen == 0 ? 1 : 2)) {
    }
    return seen == 0;
}

void BackgroundPassCounter::askAgain()
{
    int running = 1;
    m_value.compare_exchange_strong(running, 2);
}

bool BackgroundPassCounter::finishRun()
{
    // "Once more" becomes running, running becomes idle; an ended pass
    // stays idle.
    int seen = m_value.load();
    while (seen > 0 && !m_value.compare_exchange_weak(seen, seen - 1)) {
    }
    return seen > 1;
}

void BackgroundPassCounter::end()
{
    m_value.store(0);
}
