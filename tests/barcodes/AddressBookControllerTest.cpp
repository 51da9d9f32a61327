/*
 * Exercises both directions of vCard handling: a controller turns an AddressCard into vCard text,
 * link templates and single field values, and VCardReader parses bytes back into cards. The
 * round-trip test joins the two by feeding the controller's output to the reader, so a change to
 * escaping on one side must be matched on the other. The last test goes through the shared
 * UserDefaults and a file on disk, which makes the order of its steps matter.
 */
#include "AddressBookController.h"
#include "TestSupport.h"
#include "UserDefaults.h"
#include "VCardReader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
using Label = AddressCard::Label;

// A default-constructed controller may pick up a card from the settings, so setPerson replaces it
// in every case; nullopt gives a controller with no person.
AddressBookController controllerFor(const std::optional<AddressCard> &person)
{
    AddressBookController controller;
    controller.setPerson(person);
    return controller;
}

AddressCard fullCard()
{
    AddressCard card;
    card.title = QStringLiteral("Dr.");
    card.firstName = QStringLiteral("Ada");
    card.middleName = QStringLiteral("King");
    card.lastName = QStringLiteral("Lovelace");
    card.organization = QStringLiteral("Engines; Ltd, London");
    // This is one backslash followed by N. Written unescaped, the pair would look like the vCard
    // escape for a newline.
    card.department = QStringLiteral("Analysis\\Notes");
    card.jobTitle = QStringLiteral("Analyst\nand Poet");
    card.nickname = QStringLiteral("Countess, of Lovelace");
    card.addresses = {{Label::Work, QStringLiteral("1 Main St;\nFloor 2"), QStringLiteral("London"), QString(),
                       QStringLiteral("W1"), QStringLiteral("UK")},
                      {Label::Home, QStringLiteral("2 Side Rd"), QStringLiteral("Ockham"), QStringLiteral("Surrey"),
                       QStringLiteral("GU23"), QStringLiteral("UK")}};
    // The round-trip test compares whole lists, and QList equality depends on order, so entries
    // must come back in this sequence.
    card.phones = {{Label::Work, QStringLiteral("+44 20 1234")},
                   {Label::Home, QStringLiteral("+44 20 5678")},
                   {Label::Mobile, QStringLiteral("+44 7700 900")},
                   {Label::WorkFax, QStringLiteral("+44 20 9999")},
                   {Label::HomeFax, QStringLiteral("+44 20 8888")}};
    card.emails = {{Label::Work, QStringLiteral("ada@engines.example")},
                   {Label::Home, QStringLiteral("ada@home.example")}};
    card.urls = {{Label::Work, QStringLiteral("https://engines.example/ada")}};
    return card;
}
} // namespace

TEST(AddressBookController, GoldenCards)
{
    AddressCard firstOnly;
    firstOnly.firstName = QStringLiteral("Ada");
    const auto person = controllerFor(firstOnly);
    // Empty parts keep their separators: FN ends in two spaces because the absent names after Ada
    // are still joined. Both ADR lines appear even though the card has no addresses.
    EXPECT_EQ(person.vCardRepresentationOfMode(1),
              QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Ada;;\r\nFN:Ada  \r\n"
                             "ADR;type=WORK:;;;;;;\r\nADR;type=HOME:;;;;;;\r\nEND:VCARD"));
    // Mode 2 drops the property names and the BEGIN, VERSION and END lines, and its addresses have
    // five parts (four semicolons) instead of seven.
    EXPECT_EQ(person.vCardRepresentationOfMode(2), QStringLiteral(";Ada;;\r\nAda  \r\n;;;;\r\n;;;;"));

    const auto nobody = controllerFor(std::nullopt);
    // Without a person the N and FN lines disappear, but the two blank ADR lines stay.
    EXPECT_EQ(nobody.templateByType(6, 1),
              QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nADR;type=WORK:;;;;;;\r\nADR;type=HOME:;;;;;;\r\nEND:VCARD"));
    EXPECT_EQ(nobody.templateByType(6, 2), QStringLiteral(";;;;\r\n;;;;"));
}

TEST(AddressBookController, TemplatesAndFields)
{
    AddressCard homeOnly;
    homeOnly.phones = {{Label::Home, QStringLiteral("555-1")}};
    homeOnly.emails = {{Label::Home, QStringLiteral("me@home.example")}};
    const auto home = controllerFor(homeOnly);
    // The card's sole number is labelled Home, and these templates don't fall back to it: they
    // keep the placeholder. The full card below yields its Work number.
    EXPECT_EQ(home.templateByType(3, 1), QStringLiteral("smsto:pnonenumber:message"));
    EXPECT_EQ(home.templateByType(4, 1), QStringLiteral("mmsto:pnonenumber:message"));
    EXPECT_EQ(home.templateByType(5, 1), QStringLiteral("tel:pnonenumber"));
    EXPECT_TRUE(home.templateByType(2, 1).startsWith(QStringLiteral("mailto:")));
    EXPECT_NE(home.templateByType(2, 1), QStringLiteral("mailto:me@home.example"));
    EXPECT_EQ(home.templateByType(8, 1), QString());

    const auto full = controllerFor(fullCard());
    EXPECT_EQ(full.templateByType(1, 1), QStringLiteral("https://engines.example/ada"));
    EXPECT_EQ(full.templateByType(2, 1), QStringLiteral("mailto:ada@engines.example"));
    EXPECT_EQ(full.templateByType(3, 1), QStringLiteral("smsto:+44 20 1234:message"));
    EXPECT_FALSE(full.templateByType(7, 1).isEmpty());

    // For addresses, faxes and emails, profile 2 selects the Work entry and 3 the Home one: field
    // 15 gives London, then Ockham. Field 20 returns the Home number under profile 1. Fields 0 and
    // 25 yield an empty string.
    const struct {
        int field, profile;
        QString value;
    } fields[] = {{1, 1, "Dr."},         {3, 1, "Lovelace"},    {13, 1, ""},         {18, 1, ""},
                  {0, 1, ""},            {25, 1, ""},           {15, 2, "London"},   {15, 3, "Ockham"},
                  {16, 2, ""},           {20, 2, "+44 20 1234"}, {20, 1, "+44 20 5678"}, {21, 2, "+44 20 9999"},
                  {21, 3, "+44 20 8888"}, {22, 2, "+44 7700 900"}, {23, 3, "ada@home.example"}, {24, 3, ""}};
    for (const auto &f : fields)
        EXPECT_EQ(full.contentsByType(f.field, f.profile), f.value) << f.field << "/" << f.profile;
    EXPECT_EQ(controllerFor(std::nullopt).contentsByType(2, 1), QString());
    EXPECT_FALSE(full.contentsByType(12, 1).isNull()); // an unset note is empty, not null
}

TEST(AddressBookController, EscapedValuesSurviveTheReader)
{
    const AddressCard card = fullCard();
    // The text has no break after END:VCARD, so 17 breaks mean 18 lines. A raw newline from the
    // job title or street would change the count.
    const QString text = controllerFor(card).vCardRepresentationOfMode(1);
    // Every value stays on its own line: nothing injected a property.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 17);
    const auto cards = VCardReader::readCards(text.toUtf8());
    // ASSERT rather than EXPECT, because the lines below dereference the result and take its first
    // element.
    ASSERT_TRUE(cards);
    ASSERT_EQ(cards->size(), 1);
    const AddressCard &back = cards->first();
    EXPECT_EQ(back.firstName, card.firstName);
    EXPECT_EQ(back.lastName, card.lastName);
    EXPECT_EQ(back.title, card.title);
    EXPECT_EQ(back.organization, card.organization);
    EXPECT_EQ(back.department, card.department);
    EXPECT_EQ(back.jobTitle, card.jobTitle);
    EXPECT_EQ(back.nickname, card.nickname);
    EXPECT_EQ(back.addresses, card.addresses);
    EXPECT_EQ(back.phones, card.phones);
    EXPECT_EQ(back.emails, card.emails);
    EXPECT_EQ(back.urls, card.urls);
}

TEST(VCardReader, UnfoldsAndReadsTypes)
{
    // Covers a folded name, a group prefix, a quoted type list, bare parameters, a PHOTO property,
    // a blank line between cards, and a second card with a lowercase begin and bare LF endings.
    const QByteArray text = "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Smith;Jo\r\n hn;;Mr.;\r\n"
                            "item1.EMAIL;TYPE=\"work,internet\":js@work.example\r\n"
                            "TEL;TYPE=cell:+1 555\r\nTEL;WORK;FAX:+1 556\r\nTEL;type=HOME:+1 557\r\n"
                            "NOTE:line one\\nline two\\, more\r\n"
                            "ADR;TYPE=home:;;12 Elm\\; Apt 3;Springfield;IL;62701;USA\r\n"
                            "PHOTO;ENCODING=b;TYPE=JPEG:AAAA\r\nEND:VCARD\r\n"
                            "\r\nbegin:vcard\nFN:Second\nEND:VCARD\n";
    const auto cards = VCardReader::readCards(text);
    ASSERT_TRUE(cards);
    ASSERT_EQ(cards->size(), 2);
    const AddressCard &card = cards->first();
    EXPECT_EQ(card.lastName, QStringLiteral("Smith"));
    // Unfolding removes the line break and the one space after it, so "Jo" and "hn" join without a
    // gap.
    EXPECT_EQ(card.firstName, QStringLiteral("John"));
    EXPECT_EQ(card.title, QStringLiteral("Mr."));
    EXPECT_EQ(card.emails, (QList<AddressCard::LabeledValue>{{Label::Work, "js@work.example"}}));
    // WORK and FAX combine into the single label WorkFax, and cell maps to Mobile.
    EXPECT_EQ(card.phones, (QList<AddressCard::LabeledValue>{
                               {Label::Mobile, "+1 555"}, {Label::WorkFax, "+1 556"}, {Label::Home, "+1 557"}}));
    EXPECT_EQ(card.note, QStringLiteral("line one\nline two, more"));
    ASSERT_EQ(card.addresses.size(), 1);
    EXPECT_EQ(card.addresses[0].street, QStringLiteral("12 Elm; Apt 3"));
    // Components must be split before unescaping. Splitting at the escaped semicolon in the street
    // would shift the rest by one and put IL here.
    EXPECT_EQ(card.addresses[0].zip, QStringLiteral("62701"));
}

TEST(VCardReader, RefusesMalformedCards)
{
    // One bad line makes the whole text fail; no partial list is returned. The last entry holds
    // nothing but newlines, so its size is what gets it refused.
    const QByteArray bad[] = {
        "BEGIN:VCARD\r\nFN:No end\r\n",
        "FN:Outside\r\n",
        "BEGIN:VCARD\r\nBEGIN:VCARD\r\nEND:VCARD\r\nEND:VCARD\r\n",
        "END:VCARD\r\n",
        "BEGIN:VCARD\r\nno colon here\r\nEND:VCARD\r\n",
        " folded first line\r\n",
        "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n",
        "BEGIN:VCARD\r\nNOTE:" + QByteArray(VCardReader::MaxLineBytes + 1, 'x') + "\r\nEND:VCARD\r\n",
        QByteArray(VCardReader::MaxFileBytes + 1, '\n'),
    };
    for (const QByteArray &text : bad)
        EXPECT_FALSE(VCardReader::readCards(text)) << text.left(40).toStdString();
    // Empty input is a success with zero cards, distinct from the failures above.
    EXPECT_EQ(VCardReader::readCards(QByteArray())->size(), 0);
}

TEST(VCardReader, UserCardComesFromTheFileInTheSettings)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The settings object is shared by the process, so a leftover path has to be cleared before
    // testing the case with no card.
    defaults.removeObjectForKey(QStringLiteral("AddressCardPath"));
    EXPECT_FALSE(VCardReader::userCard());
    EXPECT_FALSE(AddressBookController().person());

    const QString path = QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("me.vcf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;;;\r\nURL;type=WORK:https://jane.example\r\nEND:VCARD\r\n");
    // Closing flushes the buffered bytes, so the controller reads a complete card.
    file.close();
    defaults.setObject(PlistValue(path), QStringLiteral("AddressCardPath"));
    const AddressBookController controller;
    // Removed before the next ASSERT can leave the test early, so the path doesn't leak into other
    // tests. The checks below therefore rely on what the constructor already took in.
    defaults.removeObjectForKey(QStringLiteral("AddressCardPath"));
    ASSERT_TRUE(controller.person());
    EXPECT_EQ(controller.contentsByType(2, 1), QStringLiteral("Jane"));
    EXPECT_EQ(controller.templateByType(1, 1), QStringLiteral("https://jane.example"));

    // The capture must exist before the call, since a missing file has to give both an empty
    // result and a log message.
    LogCapture log;
    EXPECT_FALSE(VCardReader::readFirstCard(path + QStringLiteral(".missing")));
    EXPECT_TRUE(log.contains(QStringLiteral("address card")));
}
