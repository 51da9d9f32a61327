/*
 * Checks the music track list from its parts up to the whole panel: clock times, the text written
 * for the ticked fields, the reader of the library export, and then selecting, sorting and
 * importing through real widgets. The helpers build track dictionaries, read back the titles the
 * panel holds and find a header button by its text. Panel and export meet through one user
 * setting, so a WithExport object is created before the panel and outlives it.
 */
#include "DataSourceITunes.h"
#include "DataSourceTracks.h"
#include "TestSupport.h"
#include "TracksScrollView.h"
#include "UserDefaults.h"
#include "iTunesAnimationView.h"
#include "iTunesReaderNew.h"
#include "iTunesTableHeaderView.h"

#include "BaseColoredTextButton_Orng_Bk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {
const QString kExportKey = QStringLiteral("MusicLibraryExportPath");

// An empty QString still inserts its entry, so the cases with no album or artist test an empty
// string, not an absent key.
PlistValue track(const QString &name, qint64 milliseconds, const QString &artist, const QString &album)
{
    PlistDictionary dictionary;
    dictionary.insert(QStringLiteral("Name"), PlistValue(name));
    dictionary.insert(QStringLiteral("Total Time"), PlistValue::integer(milliseconds));
    dictionary.insert(QStringLiteral("Artist"), PlistValue(artist));
    dictionary.insert(QStringLiteral("Album"), PlistValue(album));
    return PlistValue(dictionary);
}

QStringList titlesShown(const iTunesAnimationView &panel)
{
    QStringList titles;
    for (const PlistValue &shown : panel.getplaylistTracks())
        titles.append(shown.value(QStringLiteral("Name")).toString());
    return titles;
}

// Points the setting at the fixture export for the life of the test.
class WithExport {
public:
    explicit WithExport(const QString &path)
    {
        // The destructor removes the key instead of restoring an earlier value. Two of these must
        // not overlap, as the first to end would take the setting away from the other.
        UserDefaults::standardUserDefaults().setObject(PlistValue(path), kExportKey);
    }
    ~WithExport() { UserDefaults::standardUserDefaults().removeObjectForKey(kExportKey); }
};

// Compares the whole text, case included, and gives null when no button matches, so a caller has
// to check the result before clicking.
QAbstractButton *headerButton(const iTunesAnimationView &panel, const QString &title)
{
    for (BaseColoredTextButton_Orng_Bk *button : panel.tableHeaderView()->sortButtons()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}
} // namespace

TEST(TrackList, DurationsReadAsClockTimes)
{
    // Milliseconds are cut, not rounded, to whole seconds: 245999 gives 245 s, so 4:05. Hours
    // appear from 3600000 on, and the minutes then take two digits: 3903000 is 3903 s, which is 1
    // h, 5 min and 3 s. Digits held as text count as a number; negative values and other text read
    // as 0:00.
    const struct {
        PlistValue value;
        const char *text;
    } cases[] = {
        {PlistValue::integer(5000), "0:05"},        {PlistValue::integer(245000), "4:05"},
        {PlistValue::integer(3903000), "1:05:03"},  {PlistValue(QStringLiteral("245999")), "4:05"},
        {PlistValue::integer(0), "0:00"},           {PlistValue::integer(59999), "0:59"},
        {PlistValue::integer(3600000), "1:00:00"},  {PlistValue::integer(-5000), "0:00"},
        {PlistValue(QStringLiteral("abc")), "0:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DataSourceTracks::convertTime(c.value), QLatin1String(c.text)) << c.value.debugString().toStdString();
}

TEST(TrackList, LinesHoldTheTickedFieldsOnly)
{
    using V = iTunesAnimationView;
    const PlistArray tracks{track(QStringLiteral("Intro"), 5000, QStringLiteral("Ann"), QString()),
                            track(QStringLiteral("Song"), 245000, QString(), QStringLiteral("Blue")),
                            track(QString(), 1000, QStringLiteral("Nobody"), QStringLiteral("Gone"))};
    // The fields are bits joined with |. Title, time and artist each bring a tab after them, while
    // the album ends the line without one, so "Intro" with its empty album still ends in the tab
    // of its time.
    const struct {
        int fields;
        const char *text;
    } cases[] = {
        // Time and album ticked, artist not; an empty album or artist is
        // skipped with its tab; a track without a title writes nothing.
        {V::kNumberAndTitle | V::kTime | V::kAlbum, "1. Intro\t0:05\t\n2. Song\t4:05\tBlue\n"},
        {V::kNumberAndTitle, "1. Intro\t\n2. Song\t\n"},
        {V::kNumberAndTitle | V::kArtist, "1. Intro\tAnn\t\n2. Song\t\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(V::linesForTracks(tracks, c.fields), QString::fromUtf8(c.text)) << c.fields;

    // A hostile export: one enormous title listed many times. The import
    // stops at its bound however much the export holds.
    const PlistValue huge = track(QString(900000, u'x'), 1000, QString(), QString());
    // Written out in full this would be 50,000 × 900,000, or 45 billion characters, so
    // linesForTracks has to stop while it builds the text; trimming a finished one would need far
    // too much memory.
    const PlistArray many(50000, huge);
    const QString text = V::linesForTracks(many, V::kNumberAndTitle);
    EXPECT_EQ(text.size(), V::kMostImportCharacters);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1. xxx")));
}

TEST(TrackList, TheExportReaderFollowsItsPlaylistRules)
{
    const iTunesReaderNew reader(iTunesPlaylistReader::initWithPath(TestSupport::fixturePath("music-library-export.xml")));
    ASSERT_NE(reader.library(), nullptr);
    // The library's own playlists are left out; two of one name stay two rows.
    EXPECT_EQ(reader.playlists(), QStringList({"Road", "Road", "Empty"}));

    // Either "Road" shows the tracks of both; an item without a track is
    // skipped.
    const PlistArray road = reader.tracksForPlaylist(QStringLiteral("Road"));
    QStringList names;
    for (const PlistValue &shown : road)
        names.append(shown.value(QStringLiteral("Name")).toString());
    EXPECT_EQ(names, QStringList({"Morning", "Song", "Anthem", "Episode 1"}));
    // Every track dictionary holds its twelve entries, empty or zero where
    // the export has none.
    const PlistValue song = road.at(1);
    EXPECT_EQ(song.toDictionary().size(), 12);
    EXPECT_EQ(song.value(QStringLiteral("Artist")).toString(), QString());
    EXPECT_EQ(song.value(QStringLiteral("Total Time")).toInteger(), 245000);
    EXPECT_TRUE(song.value(QStringLiteral("Date Added")).isDate());
    EXPECT_TRUE(reader.tracksForPlaylist(QStringLiteral("Empty")).isEmpty());
    // "Podcasts" is not among the names playlists() returned above, yet asking for it by name
    // still finds its track.
    EXPECT_TRUE(reader.tracksForPlaylist(QStringLiteral("Podcasts")).size() == 1);

    // Damaged, missing, not a dictionary: an empty library.
    for (const QByteArray &bytes : {QByteArray("<plist><dict><key>Playlists"), QByteArray(),
                                    QByteArray("<?xml version=\"1.0\"?><plist><array/></plist>")}) {
        // Cut-off XML, no bytes at all, and a well-formed plist with an array at its root.
        // playlists() must stay callable although library() is null.
        const iTunesReaderNew damaged(iTunesPlaylistReader::initWithData(bytes));
        EXPECT_EQ(damaged.library(), nullptr);
        EXPECT_TRUE(damaged.playlists().isEmpty());
    }
    EXPECT_EQ(iTunesReaderNew(iTunesPlaylistReader::initWithPath(QStringLiteral("/nonexistent/export.xml"))).library(),
              nullptr);
}

TEST(TrackList, ThePanelLoadsSortsAndImportsAsOneUndoStep)
{
    // The duration is set on the class, not on one panel, and nothing here sets it back, so it
    // also holds for tests that run later in this process.
    AnimationView::setSlideDuration(0);
    // Holds only if no earlier test left the setting behind, which is why WithExport clears it on
    // the way out.
    EXPECT_FALSE(iTunesAnimationView::isMusicLibraryAvailable());
    const WithExport setting(TestSupport::fixturePath("music-library-export.xml"));
    EXPECT_TRUE(iTunesAnimationView::isMusicLibraryAvailable());

    iTunesAnimationView panel;
    QTextEdit text;
    text.setPlainText(QStringLiteral("Tracks: XX"));
    // Import writes into this editor, at the selection it has when the button is clicked.
    panel.setTv(&text);
    EXPECT_EQ(panel.playlistsDataSource()->rowCount(), 3);
    EXPECT_FALSE(panel.viewWithTag(iTunesAnimationView::kTagTracksControl)->isEnabled());

    // An invalid row changes nothing; the empty playlist keeps the control off.
    panel.loadTracksForPlaylist(7);
    EXPECT_TRUE(panel.getplaylistTracks().isEmpty());
    // Rows follow playlists(): 0 and 1 are "Road", 2 is "Empty". Changing the current index is
    // enough to load the row's tracks.
    panel.playlistOutlineViewOutlet()->setCurrentIndex(panel.playlistsDataSource()->index(2));
    EXPECT_FALSE(panel.viewWithTag(iTunesAnimationView::kTagTracksControl)->isEnabled());
    panel.playlistOutlineViewOutlet()->setCurrentIndex(panel.playlistsDataSource()->index(0));
    EXPECT_TRUE(panel.viewWithTag(iTunesAnimationView::kTagTracksControl)->isEnabled());
    EXPECT_EQ(titlesShown(panel), QStringList({"Morning", "Song", "Anthem", "Episode 1"}));

    // Time twice: up, then down; then Title: by name, up.
    QAbstractButton *time = headerButton(panel, QStringLiteral("Time"));
    QAbstractButton *title = headerButton(panel, QStringLiteral("Title"));
    ASSERT_TRUE(time && title);
    // Sorting goes by duration: 3:05, 4:05, 30:00, 1:05:03. Compared as text, 1:05:03 would come
    // first.
    time->click();
    EXPECT_EQ(titlesShown(panel), QStringList({"Morning", "Song", "Episode 1", "Anthem"}));
    time->click();
    EXPECT_EQ(titlesShown(panel), QStringList({"Anthem", "Episode 1", "Song", "Morning"}));
    // Time was last sorted down, yet Title starts upwards: the direction does not carry over to
    // another column. This order is also the one imported below.
    title->click();
    EXPECT_EQ(titlesShown(panel), QStringList({"Anthem", "Episode 1", "Morning", "Song"}));

    // The number and title box is always on and cannot be changed.
    auto *titleBox = qobject_cast<QAbstractButton *>(panel.viewWithTag(iTunesAnimationView::kTagTitleBox));
    ASSERT_TRUE(titleBox);
    EXPECT_TRUE(titleBox->isChecked());
    EXPECT_FALSE(titleBox->isEnabled());
    qobject_cast<QAbstractButton *>(panel.viewWithTag(iTunesAnimationView::kTagTimeBox))->setChecked(true);
    // Equality with exactly these two bits also shows that the artist and album boxes start
    // unticked.
    EXPECT_EQ(panel.state(), iTunesAnimationView::kNumberAndTitle | iTunesAnimationView::kTime);

    // Cancel closes and writes nothing.
    panel.setOpened(true);
    auto *import = qobject_cast<QAbstractButton *>(panel.viewWithTag(iTunesAnimationView::kTagImport));
    QAbstractButton *cancel = nullptr;
    for (QAbstractButton *button : panel.findChildren<QAbstractButton *>()) {
        if (button->text() == QLatin1String("Cancel"))
            cancel = button;
    }
    ASSERT_TRUE(import && cancel);
    cancel->click();
    QTRY_VERIFY(!panel.opened());
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Tracks: XX"));

    // Import replaces the selection at the insertion point, in one undo step.
    QTextCursor cursor = text.textCursor();
    // "Tracks: " is 8 characters long, so 8 to 10 selects "XX". textCursor() returns a copy, and
    // the selection takes effect only through setTextCursor().
    cursor.setPosition(8);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
    panel.setOpened(true);
    import->click();
    QTRY_VERIFY(!panel.opened());
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Tracks: 1. Anthem\t1:05:03\t\n2. Episode 1\t30:00\t\n"
                                                 "3. Morning\t3:05\t\n4. Song\t4:05\t\n"));
    // A single undo has to bring "XX" back as well as take the lines out; removal and insertion as
    // two steps would leave "Tracks: " here.
    text.undo();
    EXPECT_EQ(text.toPlainText(), QStringLiteral("Tracks: XX"));
}

TEST(TrackList, PanelPictures)
{
    const WithExport setting(TestSupport::fixturePath("music-library-export.xml"));
    // The palette belongs to the whole application, so it is put back at the end. The loop uses
    // EXPECT, as a failing ASSERT would return before that.
    const QPalette original = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : original);
        // Built anew in each round, after the palette is set, so no colours carry over from the
        // light panel to the dark one.
        iTunesAnimationView panel;
        panel.playlistOutlineViewOutlet()->setCurrentIndex(panel.playlistsDataSource()->index(0));
        panel.show();
        const QImage picture = panel.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        TestSupport::keepPicture(picture, dark ? QStringLiteral("track-list-dark.png") : QStringLiteral("track-list-light.png"));
    }
    QApplication::setPalette(original);
}
