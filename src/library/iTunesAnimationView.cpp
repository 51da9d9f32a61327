/*
 * Builds the track-list panel and carries a choice from playlist to text. Selecting a playlist row
 * opens the library, fills the tracks model and switches the field boxes on or off; Import turns
 * that model's tracks and the ticked boxes into lines and inserts them at the text view's cursor.
 * Controls are looked up by a "tag" property, so the tags set while the layout is built must match
 * those asked for later. The layout has to exist before setupView runs, since setupView sets the
 * check boxes it finds there.
 */
#include "iTunesAnimationView.h"

#include "BaseColoredCheckBox.h"
#include "BaseColoredTextButton_Orng_Bk.h"
#include "DataSourceITunes.h"
#include "DataSourceTracks.h"
#include "QarUtils.h"
#include "TracksScrollView.h"
#include "iTunesReaderNew.h"
#include "iTunesTableHeaderView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const char *const kTagProperty = "tag";

QString trackText(const PlistValue &track, const char *key)
{
    return track.value(QLatin1String(key)).toString();
}
} // namespace

iTunesAnimationView::iTunesAnimationView(QWidget *parent)
    : AnimationView(parent)
{
    buildLayout();
    iTunesAnimationView::setupView();
}

iTunesAnimationView::~iTunesAnimationView() = default;

bool iTunesAnimationView::isMusicLibraryAvailable()
{
    return iTunesPlaylistReader().isValid();
}

void iTunesAnimationView::buildLayout()
{
    m_playlists = new DataSourceITunes(this);
    m_tracks = new DataSourceTracks(this);

    m_playlistOutline = new QTreeView(this);
    m_playlistOutline->setModel(m_playlists);
    m_playlistOutline->setRootIsDecorated(false);
    m_playlistOutline->setItemsExpandable(false);
    m_playlistOutline->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_playlistOutline->setSelectionMode(QAbstractItemView::SingleSelection);
    m_playlistOutline->setFixedWidth(170);
    // Setting a model gives the view a new selection model, so this connection has to follow
    // setModel. A later setModel would leave it attached to the old selection.
    connect(m_playlistOutline->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { playlistSelected(m_playlistOutline); });

    m_tracksOutline = new TracksScrollView(this);
    m_header = new iTunesTableHeaderView(m_tracksOutline);
    m_tracksOutline->setHeader(m_header);
    m_tracksOutline->setModel(m_tracks);
    m_header->setStretchLastSection(false);
    m_header->resizeSection(0, 190);
    m_header->resizeSection(1, 110);
    m_header->resizeSection(2, 110);
    m_header->resizeSection(3, 50);
    // Comes after the model is set: setAnimview makes one sort button per column of the header's
    // model and makes none while there is no model.
    m_header->setAnimview(this);

    auto *outlines = new QHBoxLayout;
    outlines->setSpacing(6);
    outlines->addWidget(m_playlistOutline);
    outlines->addWidget(m_tracksOutline, 1);

    // The field boxes sit in the control that is enabled only while there
    // are tracks to import.
    auto *fields = new QWidget(this);
    fields->setProperty(kTagProperty, int(kTagTracksControl));
    // Disabled until loadTracksForPlaylist finds tracks; the boxes inside are disabled with their
    // parent.
    fields->setEnabled(false);
    auto *fieldRow = new QHBoxLayout(fields);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    const struct {
        Tag tag;
        const char *title;
    } boxes[] = {{kTagTitleBox, "Number and Title"}, {kTagTimeBox, "Time"}, {kTagArtistBox, "Artist"},
                 {kTagAlbumBox, "Album"}};
    for (const auto &box : boxes) {
        auto *check = new BaseColoredCheckBox(fields);
        check->setText(tr(box.title));
        check->setProperty(kTagProperty, int(box.tag));
        fieldRow->addWidget(check);
    }
    fieldRow->addStretch(1);

    auto *cancel = new QPushButton(tr("Cancel"), this);
    auto *import = new QPushButton(tr("Import"), this);
    import->setProperty(kTagProperty, int(kTagImport));
    import->setDefault(true);
    // Both buttons share one handler. Cancel carries no tag, so its property reads as 0 and
    // importPressed skips the import.
    for (QPushButton *button : {cancel, import})
        connect(button, &QAbstractButton::clicked, this, [this, button] { importPressed(button); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fields, 1);
    bottom->addWidget(cancel);
    bottom->addWidget(import);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addLayout(outlines, 1);
    column->addLayout(bottom);
    resize(680, 300);
}

// Puts the panel back to its starting state: closed, no sort key, ascending, and only the title
// box ticked, which makes state() return 1.
void iTunesAnimationView::setupView()
{
    setOpened(false);
    setMovement(kMoveDown);
    setBackColor(QarUtils::isDarkMode() ? palette().color(QPalette::Window) : QColor(Qt::white));
    setForeColor(QColor());
    m_sortKey.clear();
    m_sortAscending = true;
    for (const int tag : {kTagTitleBox, kTagTimeBox, kTagArtistBox, kTagAlbumBox}) {
        if (auto *box = qobject_cast<QAbstractButton *>(viewWithTag(tag)))
            box->setChecked(tag == kTagTitleBox);
    }
    // The number and the title are always written.
    if (QWidget *titleBox = viewWithTag(kTagTitleBox))
        titleBox->setEnabled(false);
}

QTreeView *iTunesAnimationView::playlistOutlineViewOutlet() const
{
    return m_playlistOutline;
}

TracksScrollView *iTunesAnimationView::tracksOutlineViewOutlet() const
{
    return m_tracksOutline;
}

// Tests the panel itself first, then its descendants at any depth, and returns the first match. An
// unset property converts to 0, so the isValid test keeps untagged children from matching tag 0.
QWidget *iTunesAnimationView::viewWithTag(int tag) const
{
    if (property(kTagProperty).toInt() == tag)
        return const_cast<iTunesAnimationView *>(this);
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child->property(kTagProperty).isValid() && child->property(kTagProperty).toInt() == tag)
            return child;
    }
    return nullptr;
}

// Ignores its argument and reads the outline's selection. With nothing selected it passes -1,
// which loadTracksForPlaylist rejects, so the tracks already shown stay.
void iTunesAnimationView::playlistSelected(QObject *)
{
    const QModelIndexList rows = m_playlistOutline->selectionModel()->selectedRows();
    loadTracksForPlaylist(rows.isEmpty() ? -1 : rows.first().row());
}

void iTunesAnimationView::loadTracksForPlaylist(int row)
{
    // The library is read again on each call. The row is an index into this fresh name list, so
    // the outline must show the same names in the same order.
    const iTunesReaderNew reader;
    const QStringList playlists = reader.playlists();
    if (row < 0 || row >= playlists.size())
        return;
    // Tracks are fetched by name, so two playlists with the same name each show the tracks of
    // both.
    m_tracks->setTracksArray(reader.tracksForPlaylist(playlists.at(row)));
    // Only the field boxes follow the track count. Import stays enabled, and without tracks it
    // inserts nothing.
    if (QWidget *control = viewWithTag(kTagTracksControl))
        control->setEnabled(!m_tracks->tracksArray().isEmpty());
}

QTextEdit *iTunesAnimationView::tv() const
{
    return m_tv;
}

void iTunesAnimationView::setTv(QTextEdit *textView)
{
    // Held through a QPointer, so it turns null when the text view is destroyed and importITunes
    // then returns early.
    m_tv = textView;
}

PlistArray iTunesAnimationView::getplaylistTracks() const
{
    return m_tracks->tracksArray();
}

// Combines the ticked boxes as bits: title and artist give 1 + 4 = 5. A box that is not found
// counts as unticked.
int iTunesAnimationView::state() const
{
    int fields = 0;
    const struct {
        Tag tag;
        Field field;
    } boxes[] = {{kTagTitleBox, kNumberAndTitle}, {kTagTimeBox, kTime}, {kTagArtistBox, kArtist}, {kTagAlbumBox, kAlbum}};
    for (const auto &box : boxes) {
        const auto *check = qobject_cast<const QAbstractButton *>(viewWithTag(box.tag));
        if (check && check->isChecked())
            fields |= box.field;
    }
    return fields;
}

void iTunesAnimationView::sortTable(QAbstractButton *sender)
{
    if (!sender)
        return;
    // The button's text selects the column. "Title" and "Time" are stored in a track as "Name" and
    // "Total Time"; other titles, such as "Artist", are used as the key unchanged.
    const QString title = sender->text();
    const QString key = title == QLatin1String("Title")  ? QStringLiteral("Name")
                        : title == QLatin1String("Time") ? QStringLiteral("Total Time")
                                                         : title;
    // Pressing Artist, Artist, Album sorts ascending, descending, then ascending again, because a
    // new key starts over.
    m_sortAscending = key == m_sortKey ? !m_sortAscending : true;
    m_sortKey = key;
    m_tracks->sortTracks(m_sortKey, m_sortAscending);
}

void iTunesAnimationView::importPressed(QAbstractButton *sender)
{
    // A null sender counts as Cancel: nothing is imported, but the panel still animates.
    if (sender && sender->property(kTagProperty).toInt() == kTagImport)
        importITunes();
    animate();
}

// Numbers are positions in the list as shown. With fields 5, a second track "Blue" by "Ann" gives
// "2. Blue", a tab, "Ann", a tab and a line end. The album is the one field with no tab after it.
QString iTunesAnimationView::linesForTracks(const PlistArray &tracks, int fields)
{
    // What one import adds is bounded as it is built: whole lines while they
    // fit, then as much of the next as fits.
    QString text;
    for (qsizetype i = 0; i < tracks.size() && text.size() < kMostImportCharacters; ++i) {
        const PlistValue &track = tracks.at(i);
        const QString name = trackText(track, "Name");
        // A track without a name writes no line but still uses up its number: if the second of
        // three is nameless, the lines are numbered 1 and 3.
        if (name.isEmpty())
            continue;
        QString line;
        if (fields & kNumberAndTitle)
            line += QString::number(i + 1) + QStringLiteral(". ") + name + QLatin1Char('\t');
        const PlistValue time = track.value(QStringLiteral("Total Time"));
        // A number 0 counts as a time. dictionaryForItem stores 0 for a missing length, so such a
        // track still gets its time field.
        const bool hasTime = time.isNumber() || !time.toString().isEmpty();
        if ((fields & kTime) && hasTime)
            line += DataSourceTracks::convertTime(time) + QLatin1Char('\t');
        const QString artist = trackText(track, "Artist");
        if ((fields & kArtist) && !artist.isEmpty())
            line += artist + QLatin1Char('\t');
        const QString album = trackText(track, "Album");
        if ((fields & kAlbum) && !album.isEmpty())
            line += album;
        line += QLatin1Char('\n');
        // With 65530 characters written, only 6 of the next line are added; the size is then 65536
        // and the loop ends.
        text += QStringView(line).left(kMostImportCharacters - text.size());
    }
    return text;
}

void iTunesAnimationView::importITunes()
{
    if (!m_tv)
        return;
    const QString text = linesForTracks(m_tracks->tracksArray(), state());
    // Returning before the cursor is used matters: inserting an empty text would still delete the
    // user's selection.
    if (text.isEmpty())
        return;
    // One edit at the insertion point, replacing the selection: one undo step.
    QTextCursor cursor = m_tv->textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    // textCursor() returned a copy, so it is set back to move the view's own cursor to the end of
    // the inserted lines.
    m_tv->setTextCursor(cursor);
}

void iTunesAnimationView::paintEvent(QPaintEvent *event)
{
    AnimationView::paintEvent(event);
    if (!QarUtils::isDarkMode()) {
        QPainter painter(this);
        painter.setPen(QColor(218, 218, 218));
        // One pixel less in width and height, because an outline drawn with a one-pixel pen
        // reaches one pixel beyond the rectangle's size.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void iTunesAnimationView::changeEvent(QEvent *event)
{
    AnimationView::changeEvent(event);
    // A switch between light and dark arrives as a palette change. The colour stored by setupView
    // would otherwise stay as it was.
    if (event->type() == QEvent::PaletteChange)
        setBackColor(QarUtils::isDarkMode() ? palette().color(QPalette::Window) : QColor(Qt::white));
}
