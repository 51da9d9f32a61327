#pragma once

#include "AnimationView.h"
#include "PlistValue.h"

#include <QPointer>
#include <QString>

class BaseColoredCheckBox;
class BaseColoredTextButton_Orng_Bk;
class DataSourceITunes;
class DataSourceTracks;
class QAbstractButton;
class QTextEdit;
class QTreeView;
class TracksScrollView;
class iTunesTableHeaderView;

// The track-list panel: the music library's playlists in one outline, the
// tracks of the selected one in a second with sortable columns, four check
// boxes choosing the fields, and Import, which writes one line per track
// into the text view at its insertion point and slides the panel closed.
class iTunesAnimationView : public AnimationView {
    Q_OBJECT
public:
    // The fields of a line (the column choice is their sum).
    enum Field : int { kNumberAndTitle = 1, kTime = 2, kArtist = 4, kAlbum = 8 };
    // Tags of the controls found inside the panel.
    enum Tag : int {
        kTagTracksControl = 1, // enabled only while the playlist shown has tracks
        kTagTitleBox = 5,
        kTagTimeBox = 6,
        kTagArtistBox = 7,
        kTagAlbumBox = 8,
        kTagImport = 10,
    };

    explicit iTunesAnimationView(QWidget *parent = nullptr);
    ~iTunesAnimationView() override;

    // Whether a music-library export is set and can be read; the text
    // panel's track-list button is enabled only then.
    static bool isMusicLibraryAvailable();

    QTreeView *playlistOutlineViewOutlet() const;
    TracksScrollView *tracksOutlineViewOutlet() const;
    iTunesTableHeaderView *tableHeaderView() const { return m_header; }
    DataSourceITunes *playlistsDataSource() const { return m_playlists; }
    DataSourceTracks *tracksDataSource() const { return m_tracks; }

    // The text view the lines go into (not owned; none writes nothing).
    QTextEdit *tv() const;
    void setTv(QTextEdit *textView);

    // The current sort: key and direction; an empty key before any sort.
    QString sortKey() const { return m_sortKey; }
    bool sortAscending() const { return m_sortAscending; }

    // The control with the tag inside the panel, or null.
    QWidget *viewWithTag(int tag) const;

    void playlistSelected(QObject *sender);
    // Shows the tracks of the playlist at the row; an invalid row changes
    // nothing.
    void loadTracksForPlaylist(int row);
    // The tracks shown, in the order shown.
    PlistArray getplaylistTracks() const;
    // The column choice: the sum of the ticked fields.
    int state() const;
    // A header button: sorts by its column, the other way on a second press.
    void sortTable(QAbstractButton *sender);
    // Tag 10 imports; every button closes the panel.
    void importPressed(QAbstractButton *sender);
    void importITunes();
    // The text importITunes writes for the tracks and the field choice.
    static QString linesForTracks(const PlistArray &tracks, int fields);
    // The most characters one import adds.
    static constexpr qsizetype kMostImportCharacters = 65536;

protected:
    void setupView() override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildLayout();

    DataSourceITunes *m_playlists = nullptr;
    DataSourceTracks *m_tracks = nullptr;
    QTreeView *m_playlistOutline = nullptr;
    TracksScrollView *m_tracksOutline = nullptr;
    iTunesTableHeaderView *m_header = nullptr;
    QPointer<QTextEdit> m_tv;
    QString m_sortKey;
    bool m_sortAscending = true;
};
