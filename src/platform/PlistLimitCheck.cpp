/*
 * A resumable scanner that passes over XML markup and keeps just enough state to count values,
 * entries and nesting. take runs a state machine: text is skipped to the next '<', openMarkup
 * decides what begins there, and each finished tag goes to element, which keeps the stack of open
 * elements in m_open. Positions are offsets, not pointers, so the buffer may move between calls as
 * it grows. Once refuse has run, take goes on returning false.
 */
#include "PlistLimitCheck.h"

#include "Log.h"
#include "PlistSerialization.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::string_view kCommentStart = "<!--";
constexpr std::string_view kCDataStart = "<![CDATA[";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether what has arrived of the markup may still grow into start.
bool mayBecome(std::string_view arrived, std::string_view start)
{
    // "<!-" may still become a comment. A complete start gives false here, so it has to be tested
    // for separately.
    return arrived.size() < start.size() && start.starts_with(arrived);
}
} // namespace

bool PlistLimitCheck::withinLimits(const QByteArray &data)
{
    PlistLimitCheck check;
    return check.take(data.constData(), data.size());
}

bool PlistLimitCheck::refuse()
{
    Log::write(QStringLiteral("A property list past the readers' limits was refused after %1 values").arg(m_values));
    m_refused = true;
    return false;
}

bool PlistLimitCheck::take(const char *data, qint64 size)
{
    while (!m_refused && m_at < size) {
        switch (m_state) {
        // Nothing leads out of this state, so later calls return here at once.
        case State::Unchecked:
            return true;
        case State::Start: {
            // Binary lists, any encoding but UTF-8 and data that is no XML
            // at all go to their reader: XML starts with its first tag,
            // after whitespace or a byte-order mark at most.
            const std::string_view arrived(data, size_t(size));
            const size_t first = arrived.find_first_not_of(std::string_view("\xef\xbb\xbf \t\r\n", 7));
            // Nothing but leading bytes yet: the state stays Start and the next call looks again
            // from the beginning.
            if (first == std::string_view::npos)
                return true;
            m_state = arrived[first] == '<' ? State::Text : State::Unchecked;
            break;
        }
        case State::Text: {
            const auto *open = static_cast<const char *>(std::memchr(data + m_at, '<', size_t(size - m_at)));
            if (!open) {
                m_at = size;
                return true;
            }
            // Kept because the markup is read again from its '<', perhaps in a later call.
            m_markup = open - data;
            m_at = m_markup + 1;
            m_state = State::Markup;
            break;
        }
        case State::Markup:
            if (!openMarkup(data, size))
                return true;
            break;
        case State::Skip: {
            const std::string_view rest(data + m_at, size_t(size - m_at));
            const size_t end = rest.find(m_terminator);
            if (end == std::string_view::npos) {
                // The terminator may have begun in the bytes last seen.
                m_at = std::max(m_at, size - qint64(m_terminator.size()) + 1);
                return true;
            }
            m_at += qint64(end + m_terminator.size());
            m_state = State::Text;
            break;
        }
        case State::Declaration:
        case State::Tag:
            // A '>' within quotes ends nothing, nor does one within the brackets of a declaration.
            // Quote and bracket state are members, so a tag may be split over calls.
            for (; m_at < size; ++m_at) {
                const char c = data[m_at];
                if (m_quote) {
                    if (c == m_quote)
                        m_quote = 0;
                } else if (c == '"' || c == '\'') {
                    m_quote = c;
                } else if (m_state == State::Declaration && (c == '[' || c == ']')) {
                    m_brackets += c == '[' ? 1 : -1;
                } else if (c == '>' && (m_state == State::Tag || m_brackets <= 0)) {
                    break;
                }
            }
            if (m_at == size)
                return true;
            // The tag can be viewed whole even if it arrived in pieces, since every call passes
            // the data from its start.
            if (m_state == State::Tag && !element(std::string_view(data + m_markup + 1, size_t(m_at - m_markup - 1))))
                return false;
            ++m_at;
            m_state = State::Text;
            break;
        }
    }
    return !m_refused;
}

bool PlistLimitCheck::openMarkup(const char *data, qint64 size)
{
    // Looks at no more than 9 bytes, the length of the longest start it has to recognise.
    const std::string_view arrived(data + m_markup, size_t(std::min<qint64>(size - m_markup, qint64(kCDataStart.size()))));
    if (arrived.size() < 2)
        return false;
    m_quote = 0;
    m_brackets = 0;
    if (arrived[1] == '?') {
        m_terminator = "?>";
        m_at = m_markup + 2;
        m_state = State::Skip;
    } else if (arrived[1] != '!') {
        // m_at already stands just behind the '<', where the scan of the tag begins.
        m_state = State::Tag;
    } else if (arrived.starts_with(kCommentStart)) {
        m_terminator = "-->";
        m_at = m_markup + qint64(kCommentStart.size());
        m_state = State::Skip;
    } else if (arrived.starts_with(kCDataStart)) {
        m_terminator = "]]>";
        m_at = m_markup + qint64(kCDataStart.size());
        m_state = State::Skip;
    } else if (mayBecome(arrived, kCommentStart) || mayBecome(arrived, kCDataStart)) {
        // Undecided, as with "<![": the state stays Markup and the next call tries again. "<!D"
        // fits neither start and is a declaration at once.
        return false;
    } else {
        m_state = State::Declaration;
    }
    return true;
}

bool PlistLimitCheck::element(std::string_view tag)
{
    const bool end = tag.starts_with('/');
    const bool empty = !end && tag.ends_with('/');
    if (end) {
        // End tags are not matched by name: each closes the innermost open element, and a surplus
        // one is ignored.
        if (!m_open.empty()) {
            m_containers -= m_open.back().kind == Kind::Container ? 1 : 0;
            m_open.pop_back();
        }
        return true;
    }
    const auto nameEnd = std::find_if(tag.begin(), tag.end(), [](char c) { return isSpace(c) || c == '/'; });
    const std::string_view name(tag.data(), size_t(nameEnd - tag.begin()));
    Open *parent = m_open.empty() ? nullptr : &m_open.back();
    // Only the first element can be the wrapper, which is no value and no level of nesting. A
    // plist tag met later counts as a value.
    if (!m_rootSeen && name == "plist") {
        m_rootSeen = true;
        if (!empty)
            m_open.push_back({Kind::Wrapper});
        return true;
    }
    m_rootSeen = true;
    // Nothing but text stands in a key or a scalar.
    if (parent && parent->kind == Kind::Scalar)
        return refuse();
    const bool container = name == "dict" || name == "array";
    // Keys count neither as values nor as entries, so a dictionary of three pairs has 3 entries.
    if (name != "key") {
        if (++m_values > PlistSerialization::maximumObjects)
            return refuse();
        if (parent && parent->kind == Kind::Container && ++parent->entries > PlistSerialization::maximumEntries)
            return refuse();
        // m_containers counts those already open, so 256 may nest and the 257th is refused, even
        // when it is empty.
        if (container && m_containers >= PlistSerialization::maximumDepth)
            return refuse();
    }
    // An empty element such as "dict/" has been counted but has no end tag to close it, so it is
    // not pushed.
    if (!empty) {
        m_open.push_back({container ? Kind::Container : Kind::Scalar});
        m_containers += container ? 1 : 0;
    }
    return true;
}
