/*
 * Turns one person's address card into text: a single field chosen by number, a whole card as a
 * vCard or as plain lines, or a ready string such as a mailto or tel address. The card is read
 * once, at construction, and may be missing. Both larger forms get their values through
 * contentsByType, which answers an absent card or field with an empty string, so they need no
 * check for the card themselves.
 */
#include "AddressBookController.h"

#include "VCardReader.h"

#include <QStringList>

namespace {
using Label = AddressCard::Label;

const QString kExampleWebAddress = QStringLiteral("https://www.example.com");
const QString kExampleEmail = QStringLiteral("name@example.com");
const QString kExampleVideo = QStringLiteral("https://www.youtube.com/watch?v=VIDEO_ID");
const QString kPhonePlaceholder = QStringLiteral("pnonenumber");
const QString kLineBreak = QStringLiteral("\r\n");

// The first match in list order wins. Without a match the result is null, which contentsByType
// turns into an empty string.
QString firstWithLabel(const QList<AddressCard::LabeledValue> &values, Label label)
{
    for (const auto &value : values) {
        if (value.label == label)
            return value.value;
    }
    return QString();
}

// A value made safe for a vCard line: backslash, semicolon, comma and line
// breaks escaped.
QString escaped(const QString &value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' || c == u';' || c == u',') {
            result.append(u'\\').append(c);
        } else if (c == u'\r' || c == u'\n') {
            result.append(QStringLiteral("\\n"));
            // A CR LF pair counts as one break: "A;B", CR LF, "C" becomes "A\;B\nC", with a
            // backslash and the letter n in place of the break.
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
        } else {
            result.append(c);
        }
    }
    return result;
}

// Collects the lines of a card in either form. Plain mode drops the prefixes and the escaping but
// still joins parts with semicolons. Each line begins with a line break instead of ending with
// one, so the first plain line has a break to strip at the end.
class CardWriter {
public:
    explicit CardWriter(bool vCard)
        : m_vCard(vCard)
    {
    }
    // One line of prefix and value parts joined by semicolons.
    void line(const QString &prefix, const QStringList &parts)
    {
        QStringList values;
        // Escaped before joining, so that a semicolon inside a value cannot be taken for a
        // separator: "Doe;Jr" and "Ann" give "Doe\;Jr;Ann".
        for (const QString &part : parts)
            values.append(m_vCard ? escaped(part) : part);
        m_text += kLineBreak + (m_vCard ? prefix : QString()) + values.join(u';');
    }
    void lineIfSet(const QString &prefix, const QString &value)
    {
        if (!value.isEmpty())
            line(prefix, {value});
    }
    // A modifiable reference, which lets the caller put the opening vCard lines in before any
    // other line.
    QString &text() { return m_text; }

private:
    bool m_vCard;
    QString m_text;
};
} // namespace

AddressBookController::AddressBookController()
    : _person(VCardReader::userCard())
{
}

QString AddressBookController::contentsByType(int field, int profile) const
{
    if (!_person)
        return QStringLiteral("");
    const QString value = fieldOf(*_person, field, profile);
    return value.isNull() ? QStringLiteral("") : value;
}

// Any profile other than WorkProfile selects the home entries. Fields 1 to 12 and the mobile
// number, 22, ignore the profile; numbers without a case give an empty string.
QString AddressBookController::fieldOf(const AddressCard &card, int field, int profile)
{
    const bool work = profile == WorkProfile;
    const Label label = work ? Label::Work : Label::Home;
    switch (field) {
    case 1: return card.title;
    case 2: return card.firstName;
    case 3: return card.lastName;
    case 4: return card.firstNamePhonetic;
    case 5: return card.lastNamePhonetic;
    case 6: return card.middleName;
    case 7: return card.nickname;
    case 8: return card.suffix;
    case 9: return card.organization;
    case 10: return card.jobTitle;
    case 11: return card.department;
    case 12: return card.note;
    case 14:
    case 15:
    case 16:
    case 17:
    case 19:
        // Only the first address with the wanted label is used, even if the requested part is
        // empty there, so street, city and the rest come from the same address.
        for (const auto &address : card.addresses) {
            if (address.label != label)
                continue;
            return field == 14 ? address.street
                   : field == 15 ? address.city
                   : field == 16 ? address.state
                   : field == 17 ? address.zip
                                 : address.country;
        }
        return QStringLiteral("");
    case 20: return firstWithLabel(card.phones, label);
    case 21: return firstWithLabel(card.phones, work ? Label::WorkFax : Label::HomeFax);
    case 22: return firstWithLabel(card.phones, Label::Mobile);
    case 23: return firstWithLabel(card.emails, label);
    case 24: return firstWithLabel(card.urls, label);
    default: return QStringLiteral("");
    }
}

// Mode 1 writes a vCard and any other mode plain lines. The lines marked WORK pass profile 2,
// which has to equal WorkProfile for fieldOf to choose the work entries.
QString AddressBookController::vCardRepresentationOfMode(qint64 mode) const
{
    const bool vCard = mode == 1;
    CardWriter card(vCard);
    if (vCard)
        card.text() = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0");
    const auto field = [this](int number, int profile) { return contentsByType(number, profile); };
    const QString first = field(2, 1), last = field(3, 1), title = field(1, 1), middle = field(6, 1);
    if (!first.isEmpty() || !last.isEmpty()) {
        // The order is the one vCard sets for N: family name, given name, middle name, then the
        // prefix, which is where the title goes.
        card.line(QStringLiteral("N:"), {last, first, middle, title});
        const QString fullName = (title.isEmpty() ? QString() : title + u' ') + first + u' ' + middle + u' ' + last;
        card.line(QStringLiteral("FN:"), {fullName});
    }
    card.lineIfSet(QStringLiteral("NICKNAME:"), field(7, 1));
    // The department is written only along with an organization.
    if (!field(9, 1).isEmpty())
        card.line(QStringLiteral("ORG:"), {field(9, 1), field(11, 1)});
    card.lineIfSet(QStringLiteral("TITLE:"), field(10, 1));
    card.lineIfSet(QStringLiteral("TEL;type=WORK:"), field(20, 2));
    card.lineIfSet(QStringLiteral("TEL;type=HOME:"), field(20, 3));
    card.lineIfSet(QStringLiteral("TEL;type=CELL:"), field(22, 1));
    card.lineIfSet(QStringLiteral("TEL;type=WORK;type=FAX:"), field(21, 2));
    card.lineIfSet(QStringLiteral("TEL;type=HOME;type=FAX:"), field(21, 3));
    for (int profile : {2, 3}) {
        // The two semicolons leave the post office box and extended address empty, so the parts
        // that follow begin at the street, as in "ADR;type=WORK:;;1 Main St;Springfield;...".
        const QString prefix = profile == 2 ? QStringLiteral("ADR;type=WORK:;;") : QStringLiteral("ADR;type=HOME:;;");
        card.line(prefix, {field(14, profile), field(15, profile), field(16, profile), field(17, profile),
                           field(19, profile)});
    }
    card.lineIfSet(QStringLiteral("EMAIL;type=INTERNET;type=WORK:"), field(23, 2));
    card.lineIfSet(QStringLiteral("EMAIL;type=INTERNET;type=HOME:"), field(23, 3));
    card.lineIfSet(QStringLiteral("URL;type=WORK:"), field(24, 2));
    card.lineIfSet(QStringLiteral("URL;type=HOME:"), field(24, 3));
    if (vCard)
        return card.text() + QStringLiteral("\r\nEND:VCARD");
    QString text = card.text();
    if (text.startsWith(kLineBreak))
        text.remove(0, kLineBreak.size());
    return text;
}

QString AddressBookController::templateByType(qint64 templateType, qint64 cardMode) const
{
    // Worked out before the switch because the three phone templates share it. Templates use the
    // work entries only: "555-0100" gives "smsto:555-0100:message" for type 3, and a missing value
    // is replaced by a sample one.
    const QString workPhone = contentsByType(20, WorkProfile);
    const QString phone = workPhone.isEmpty() ? kPhonePlaceholder : workPhone;
    switch (templateType) {
    case 1: {
        const QString url = contentsByType(24, WorkProfile);
        return url.isEmpty() ? kExampleWebAddress : url;
    }
    case 2: {
        const QString email = contentsByType(23, WorkProfile);
        return QStringLiteral("mailto:") + (email.isEmpty() ? kExampleEmail : email);
    }
    case 3: return QStringLiteral("smsto:%1:message").arg(phone);
    case 4: return QStringLiteral("mmsto:%1:message").arg(phone);
    case 5: return QStringLiteral("tel:") + phone;
    case 6: return vCardRepresentationOfMode(cardMode);
    case 7: return kExampleVideo;
    default: return QStringLiteral("");
    }
}
