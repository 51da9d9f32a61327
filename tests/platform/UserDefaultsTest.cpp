/*
 * Checks that UserDefaults stores typed values, converts them on reading and falls back on
 * registered defaults. All tests share the one standard instance, so each keeps to its own key
 * prefix. Writing, synchronizing and then reloading stands for a new run of the program, since
 * what is read afterwards must come from the stored settings. One test puts unreadable entries in
 * through QSettings directly, and the last reads from several threads during writes.
 */
#include "UserDefaults.h"

#include "TestSupport.h"

#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {
UserDefaults &defaults()
{
    return UserDefaults::standardUserDefaults();
}
} // namespace

TEST(UserDefaults, EveryKindSurvivesANewRun)
{
    const QDateTime date(QDate(2024, 2, 29), QTime(13, 45, 10), QTimeZone::utc());
    // The rows are chosen to be easy to confuse in a settings file: text that looks like a number
    // or like the QSettings notation for byte arrays, empty text beside empty data, and a whole
    // real beside integers. The byte array gives its length because it starts with a zero byte,
    // where a plain C string would end; 15 also takes in the literal's closing zero. The last two
    // keys hold slashes and a backslash, which QSettings treats specially.
    const std::pair<QString, PlistValue> values[] = {
        {"kinds.string", PlistValue("Label")},
        {"kinds.emptyString", PlistValue(QString(""))},
        {"kinds.numericString", PlistValue("42")},
        {"kinds.atString", PlistValue("@ByteArray(x)")},
        {"kinds.unicode \u00e9\u4e2d", PlistValue(QString::fromUtf8("\u00e9t\u00e9 \U0001F4BF"))},
        {"kinds.true", PlistValue(true)},
        {"kinds.false", PlistValue(false)},
        {"kinds.integer", PlistValue::integer(-1234567890123)},
        {"kinds.zero", PlistValue::integer(0)},
        {"kinds.real", PlistValue::real(0.1)},
        {"kinds.wholeReal", PlistValue::real(3.0)},
        {"kinds.data", PlistValue(QByteArray("\x00\x01@ByteArray(\xff", 15))},
        {"kinds.emptyData", PlistValue(QByteArray())},
        {"kinds.date", PlistValue(date)},
        {"kinds.array", PlistValue(PlistArray{1, "two", PlistValue::real(3.5), PlistArray{}})},
        {"kinds.dictionary",
         PlistValue(PlistDictionary{{"size", PlistArray{PlistValue::real(12.5), 3}}, {"name", "Disc"}})},
        {"kinds/with/slashes", PlistValue::integer(7)},
        {"kinds\\back%slash", PlistValue::integer(8)},
    };
    for (const auto &[key, value] : values)
        defaults().setObject(value, key);
    // This has to come before the reload, so that the values are in the settings file when they
    // are read back.
    defaults().synchronize();
    defaults().reloadForTesting();

    for (const auto &[key, value] : values) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(defaults().objectForKey(key), value);
    }
    // The file is in the private configuration folder the tests run with.
    QSettings settings;
    EXPECT_TRUE(settings.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_TRUE(QFileInfo::exists(settings.fileName()));
}

TEST(UserDefaults, TypedReadsFallBackOnOtherKinds)
{
    defaults().setObject(PlistValue::real(2.75), "typed.real");
    defaults().setObject(PlistValue("12"), "typed.string");
    defaults().setObject(PlistValue(true), "typed.bool");

    // Numbers convert among themselves, with 2.75 cut to 2 and true read as 1. Text is not parsed,
    // so "12" reads as 0, and a number read as text gives an empty string.
    EXPECT_EQ(defaults().integerForKey("typed.real"), 2);
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("typed.real"), 2.75);
    EXPECT_TRUE(defaults().boolForKey("typed.real"));
    EXPECT_EQ(defaults().integerForKey("typed.bool"), 1);
    EXPECT_EQ(defaults().integerForKey("typed.string"), 0);
    EXPECT_EQ(defaults().stringForKey("typed.string"), "12");
    EXPECT_EQ(defaults().stringForKey("typed.real"), QString());
    EXPECT_TRUE(defaults().arrayForKey("typed.string").isEmpty());
    EXPECT_TRUE(defaults().dictionaryForKey("typed.missing").isEmpty());
    EXPECT_TRUE(defaults().dataForKey("typed.bool").isEmpty());
}

TEST(UserDefaults, RegisteredDefaultsAnswerForMissingKeys)
{
    defaults().removeObjectForKey("registered.scale");
    defaults().registerDefaults({{"registered.scale", PlistValue::real(1.5)}, {"registered.unit", "mm"}});
    // A second registration adds to the first: it replaces the unit, while the scale of 1.5 stays.
    defaults().registerDefaults({{"registered.unit", "in"}});
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("registered.scale"), 1.5);
    EXPECT_EQ(defaults().stringForKey("registered.unit"), "in");

    defaults().setObject(PlistValue::real(2.0), "registered.scale");
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("registered.scale"), 2.0);
    defaults().removeObjectForKey("registered.scale");
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("registered.scale"), 1.5);
    defaults().setObject(PlistValue::real(3.0), "registered.scale");
    defaults().setObject(PlistValue(), "registered.scale"); // a null value removes
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("registered.scale"), 1.5);

    // Registered values are not written out; removals are.
    defaults().setObject(PlistValue("kept"), "registered.stored");
    defaults().setObject(PlistValue("gone"), "registered.removed");
    defaults().removeObjectForKey("registered.removed");
    defaults().synchronize();
    defaults().reloadForTesting();
    // The reload forgets registered defaults, so a null here shows that the unit was not written
    // to the settings.
    EXPECT_TRUE(defaults().objectForKey("registered.unit").isNull());
    EXPECT_TRUE(defaults().objectForKey("registered.removed").isNull());
    EXPECT_EQ(defaults().stringForKey("registered.stored"), "kept");
}

TEST(UserDefaults, RemovingAKeyLeavesKeysThatExtendIt)
{
    defaults().setObject(PlistValue::integer(1), "nest");
    // In QSettings a slash separates groups, and removing a key there also removes the keys below
    // it. Removing "nest" here must leave this one in place.
    defaults().setObject(PlistValue::integer(2), "nest/inner");
    defaults().removeObjectForKey("nest");
    defaults().synchronize();
    defaults().reloadForTesting();
    EXPECT_TRUE(defaults().objectForKey("nest").isNull());
    EXPECT_EQ(defaults().integerForKey("nest/inner"), 2);
}

TEST(UserDefaults, AStoredValueThatCannotBeReadIsMissing)
{
    {
        // What a damaged or hand-edited settings file may hold.
        QSettings settings;
        settings.setValue("corrupt.bytes", QByteArray("bplist00 this is not one"));
        settings.setValue("corrupt.truncated", QByteArray("bplist00\xd1\x01\x02", 11));
        settings.setValue("corrupt.list", QStringList{"a", "b"});
        settings.setValue("corrupt.withDefault", QByteArray("\x00\x01"));
        settings.sync();
    }
    defaults().reloadForTesting();
    // Registered after the reload, which would have dropped it. The unreadable bytes stored under
    // this key then count as missing, and the read gives 5.
    defaults().registerDefaults({{"corrupt.withDefault", PlistValue::integer(5)}});
    // Capturing starts after the reload, so the message about "corrupt.bytes" has to come from the
    // reads below.
    LogCapture log;
    for (const char *key : {"corrupt.bytes", "corrupt.truncated", "corrupt.list"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(defaults().objectForKey(key).isNull());
    }
    EXPECT_EQ(defaults().integerForKey("corrupt.withDefault"), 5);
    EXPECT_TRUE(log.contains("corrupt.bytes"));
    // A new value replaces the damaged one.
    defaults().setObject(PlistValue::integer(3), "corrupt.bytes");
    EXPECT_EQ(defaults().integerForKey("corrupt.bytes"), 3);
}

TEST(UserDefaults, ReadsFromSeveralThreadsWhileWriting)
{
    // Stored before the threads start, so that a reader never finds the key missing. From then on
    // each read must give an integer from 0 to 500, the full range of values written.
    defaults().setObject(PlistValue::integer(0), "threads.counter");
    std::atomic<bool> stop = false, sawForeignValue = false;
    std::vector<std::unique_ptr<QThread>> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back(QThread::create([&] {
            while (!stop) {
                const PlistValue value = defaults().objectForKey("threads.counter");
                if (!value.isInteger() || value.toInteger() < 0 || value.toInteger() > 500)
                    sawForeignValue = true;
            }
        }));
        readers.back()->start();
    }
    for (int i = 1; i <= 500; ++i)
        defaults().setObject(PlistValue::integer(i), "threads.counter");
    stop = true;
    // The readers use this function's locals by reference, and a QThread must not be destroyed
    // while it runs, so all of them have to finish before the test returns.
    for (const auto &reader : readers)
        reader->wait();
    EXPECT_FALSE(sawForeignValue);
    EXPECT_EQ(defaults().integerForKey("threads.counter"), 500);
}
