#pragma once

#include <QByteArray>

#include <string_view>
#include <vector>

// Checks the data of an XML property list against the readers' limits
// (PlistSerialization: values, entries of one container, nesting) while it
// arrives, before anything is read from it: only its tags are passed over,
// and the values they open are counted, so that data far past a limit is
// refused without being read, or even held whole. Binary property lists are
// left to their reader, which checks every count before it makes room; so
// is XML in an encoding other than UTF-8, and data that is no XML at all.
//
// It counts as the readers do, and refuses only data they refuse too:
// beyond a limit, or an element inside a scalar.
class PlistLimitCheck {
public:
    // Passes the data from where the last call stopped up to size: each call
    // gives the same data, grown. False once the data is refused; true while
    // it may still be read.
    bool take(const char *data, qint64 size);
    // Whether the whole data may be read.
    static bool withinLimits(const QByteArray &data);

private:
    enum class State { Start, Text, Markup, Tag, Skip, Declaration, Unchecked };
    enum class Kind { Wrapper, Container, Scalar };
    struct Open {
        Kind kind;
        qint64 entries = 0;
    };

    // Decides what the markup at m_markup is; false while too little of it
    // has arrived.
    bool openMarkup(const char *data, qint64 size);
    // A whole start or end tag (without its angle brackets).
    bool element(std::string_view tag);
    bool refuse();

    State m_state = State::Start;
    qint64 m_at = 0;
    // Where the markup being passed starts, at its '<'.
    qint64 m_markup = 0;
    std::string_view m_terminator;
    char m_quote = 0;
    int m_brackets = 0;
    qint64 m_values = 0;
    int m_containers = 0;
    bool m_rootSeen = false;
    bool m_refused = false;
    std::vector<Open> m_open;
};
