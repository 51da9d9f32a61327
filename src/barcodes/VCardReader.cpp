/*
 * Turns vCard text into address cards. readCards unfolds the text into whole lines, parses each
 * into a name, types and a still escaped value, and lets BEGIN and END open and close the current
 * card, which the properties between them fill. A failure at any stage rejects the whole text,
 * while properties with unknown names are passed over. readFirstCard feeds it a file, and userCard
 * takes that file's path from the user defaults.
 */
#include "VCardReader.h"

#include "Log.h"
#include "UserDefaults.h"

#include <QFile>

namespace {
const QString kAddressCardPathKey = QStringLiteral("AddressCardPath");

// One parsed line: the name in upper case without its group, the types in lower case, the value
// still escaped.
struct Property {
    QString name;
    QStringList types;
    QString value;
};

// A line starting with a space or tab continues the one before and loses that one character:
// "NOTE:ab" followed by " cd" gives "NOTE:abcd". As the first line it has nothing to continue, so
// the text is rejected.
std::optional<QStringList> unfoldLines(const QString &text)
{
    QStringList lines;
    for (QStringView raw : QStringView(text).split(u'\n')) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        if (!raw.isEmpty() && (raw.front() == u' ' || raw.front() == u'\t')) {
            if (lines.isEmpty())
                return std::nullopt;
            lines.last().append(raw.mid(1));
        } else {
            lines.append(raw.toString());
        }
        // Checked after each join, so many short continuations cannot build an overlong line. The
        // size counts UTF-16 units, not bytes.
        if (lines.last().size() > VCardReader::MaxLineBytes)
            return std::nullopt;
    }
    return lines;
}

// Splits at separators outside double quotes.
QStringList splitOutsideQuotes(const QString &text, QChar separator)
{
    // Starting with one empty part means the result is never empty, which parseLine relies on when
    // it takes the first.
    QStringList parts{QString()};
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            parts.append(QString());
        else
            parts.last().append(c);
    }
    return parts;
}

// "item1.TEL;TYPE=cell:123" gives the name TEL, the type cell and the value 123. The first colon
// outside quotes ends the head, so a quoted parameter may contain one. A line with no such colon
// or no name gives none, which makes readCards reject the text.
std::optional<Property> parseLine(const QString &line)
{
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"') {
            quoted = !quoted;
        } else if (line[i] == u':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon <= 0)
        return std::nullopt;
    const QStringList head = splitOutsideQuotes(line.left(colon), u';');
    Property property;
    property.name = head.first().section(u'.', -1).trimmed().toUpper();
    if (property.name.isEmpty())
        return std::nullopt;
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QString &parameter = head[i];
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals < 0) {
            property.types.append(parameter.trimmed().toLower()); // a bare type of older cards
            continue;
        }
        const QString name = parameter.left(equals).trimmed().toUpper();
        // The result has an empty name, not none: apply matches it to nothing, so the property is
        // skipped and the card goes on.
        if (name == u"ENCODING")
            return Property{}; // quoted-printable and binary values are not read
        if (name != u"TYPE")
            continue;
        // The first split already removed the quotes, so a quoted list "work,voice" also yields
        // two types.
        for (const QString &type : splitOutsideQuotes(parameter.mid(equals + 1), u','))
            property.types.append(type.trimmed().toLower());
    }
    property.value = line.mid(colon + 1);
    return property;
}

// The order of the tests decides between several types: cell wins over fax, and work over home.
// Types work and fax give WorkFax, fax alone gives Other; outside phones, cell and fax are
// ignored.
AddressCard::Label labelOf(const QStringList &types, bool phone)
{
    const bool work = types.contains(u"work"), home = types.contains(u"home");
    if (phone && types.contains(u"cell"))
        return AddressCard::Label::Mobile;
    if (phone && types.contains(u"fax"))
        return work ? AddressCard::Label::WorkFax : home ? AddressCard::Label::HomeFax : AddressCard::Label::Other;
    return work ? AddressCard::Label::Work : home ? AddressCard::Label::Home : AddressCard::Label::Other;
}

// A repeated N, ORG or single-text property overwrites the earlier one, while addresses, phones,
// emails and URLs accumulate. Missing parts come out as empty strings, so "N:A;B" clears the other
// three name fields.
void apply(const Property &property, AddressCard &card)
{
    const QString &name = property.name;
    if (name == u"N") {
        const QStringList parts = VCardReader::splitValue(property.value, u';');
        card.lastName = parts.value(0);
        card.firstName = parts.value(1);
        card.middleName = parts.value(2);
        card.title = parts.value(3);
        card.suffix = parts.value(4);
    } else if (name == u"ORG") {
        const QStringList parts = VCardReader::splitValue(property.value, u';');
        card.organization = parts.value(0);
        card.department = parts.value(1);
    } else if (name == u"ADR") {
        const QStringList parts = VCardReader::splitValue(property.value, u';');
        // The first two parts of an address are not kept.
        card.addresses.append(AddressCard::Address{labelOf(property.types, false), parts.value(2), parts.value(3),
                                                   parts.value(4), parts.value(5), parts.value(6)});
    } else if (name == u"TEL") {
        card.phones.append({labelOf(property.types, true), VCardReader::unescapeValue(property.value)});
    } else if (name == u"EMAIL") {
        card.emails.append({labelOf(property.types, false), VCardReader::unescapeValue(property.value)});
    } else if (name == u"URL") {
        card.urls.append({labelOf(property.types, false), VCardReader::unescapeValue(property.value)});
    } else {
        static const struct {
            const char16_t *name;
            QString AddressCard::*field;
        } singles[] = {{u"NICKNAME", &AddressCard::nickname},
                       {u"TITLE", &AddressCard::jobTitle},
                       {u"NOTE", &AddressCard::note},
                       {u"X-PHONETIC-FIRST-NAME", &AddressCard::firstNamePhonetic},
                       {u"X-PHONETIC-LAST-NAME", &AddressCard::lastNamePhonetic}};
        for (const auto &single : singles) {
            if (name == single.name)
                card.*single.field = VCardReader::unescapeValue(property.value);
        }
    }
}
} // namespace

QString VCardReader::unescapeValue(const QString &value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and stays as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result.append(value[i]);
            continue;
        }
        // Taking the pair in one step matters: two backslashes and an n give a backslash and an n,
        // not a newline. An unknown pair keeps its backslash.
        const QChar next = value[++i];
        if (next == u'n' || next == u'N')
            result.append(u'\n');
        else if (next == u'\\' || next == u',' || next == u';' || next == u':')
            result.append(next);
        else
            result.append(u'\\').append(next);
    }
    return result;
}

QStringList VCardReader::splitValue(const QString &value, QChar separator)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            // Escape pairs are copied whole and resolved only after the split. Unescaping first
            // would make an escaped separator look like a real one: "a\;b;c" must give "a;b" and
            // "c".
            parts.last().append(value[i]).append(value[i + 1]);
            ++i;
        } else if (value[i] == separator) {
            parts.append(QString());
        } else {
            parts.last().append(value[i]);
        }
    }
    for (QString &part : parts)
        part = unescapeValue(part);
    return parts;
}

std::optional<QList<AddressCard>> VCardReader::readCards(const QByteArray &text)
{
    if (text.size() > MaxFileBytes)
        return std::nullopt;
    const auto lines = unfoldLines(QString::fromUtf8(text));
    if (!lines)
        return std::nullopt;
    QList<AddressCard> cards;
    // Set only between BEGIN and END. A nested BEGIN, a stray END, a property outside a card or a
    // card left open at the end rejects the text. Text of blank lines alone gives an empty list,
    // not none.
    std::optional<AddressCard> current;
    int properties = 0;
    for (const QString &line : *lines) {
        if (line.trimmed().isEmpty())
            continue;
        const auto property = parseLine(line);
        if (!property)
            return std::nullopt;
        const bool isBegin = property->name == u"BEGIN", isEnd = property->name == u"END";
        if ((isBegin || isEnd) && property->value.trimmed().compare(u"VCARD", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        if (isBegin) {
            if (current || cards.size() >= MaxCards)
                return std::nullopt;
            current = AddressCard();
            properties = 0;
        } else if (isEnd) {
            if (!current)
                return std::nullopt;
            cards.append(*current);
            current.reset();
        } else {
            // BEGIN and END are not counted; the 501st property of a card rejects the text.
            if (!current || ++properties > MaxPropertiesPerCard)
                return std::nullopt;
            apply(*property, *current);
        }
    }
    if (current)
        return std::nullopt;
    return cards;
}

std::optional<AddressCard> VCardReader::readFirstCard(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Log::write(QStringLiteral("Cannot open the address card file %1").arg(path));
        return std::nullopt;
    }
    // One byte more than the limit is read so that readCards sees an oversized file as too large
    // instead of parsing its cut-off start. The whole file must be well formed, though only its
    // first card is used.
    const auto cards = readCards(file.read(MaxFileBytes + 1));
    if (!cards || cards->isEmpty()) {
        Log::write(QStringLiteral("No address card in %1").arg(path));
        return std::nullopt;
    }
    return cards->first();
}

std::optional<AddressCard> VCardReader::userCard()
{
    const QString path = UserDefaults::standardUserDefaults().stringForKey(kAddressCardPathKey);
    // Returns before readFirstCard, so an unset path is not logged as a file that cannot be
    // opened.
    if (path.isEmpty())
        return std::nullopt;
    return readFirstCard(path);
}
