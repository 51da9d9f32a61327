#pragma once

#include <QByteArray>
#include <QColor>
#include <QPalette>
#include <QProcessEnvironment>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// Helpers shared by the test executables.
namespace TestSupport {
// The project's source folder (for fixtures and resources).
QString sourceDir();
// A file under tests/fixtures/.
QString fixturePath(const QString &name);
// A PDF file of one page of that media box ("0 0 width height"), drawn by
// the content stream (stored compressed).
QByteArray onePagePdf(const QByteArray &mediaBox, const QByteArray &content);
// A PDF file of the objects, numbered from 1 in order (the first the
// catalogue), with its cross-reference table and trailer.
QByteArray pdfOfObjects(const QList<QByteArray> &objects);
// Writes a one-byte file, making its folder; a failure fails the test.
void touchFile(const QString &path);
// PNG data of a picture of the size filled with the colour.
QByteArray pngBytes(const QSize &size, const QColor &color);
// The data of the installed DejaVu Sans font with its family renamed, wherever
// its name table spells it, to family (11 characters, as long as the old
// name; one no installed font has); empty without that font.
QByteArray renamedFont(const QString &family);
// Points HOME, the XDG folders and the program's resources at the folder and
// the source tree, so that nothing run reads or writes the user's own
// settings, documents or libraries, and fontconfig at the tests' own fonts
// (tests/support/fonts.conf). Called before any Qt object exists.
void usePrivateHome(const QString &folder);
// The largest difference of one colour channel between two pictures of one
// size (compared as 32-bit ARGB); 256 for pictures of different sizes.
int largestDifference(const QImage &a, const QImage &b);
// How far two pictures of one size differ: the share of channels more than
// the tolerance apart, and the mean difference per channel (all of them for
// pictures of different sizes).
struct Difference {
    double beyond = 1;
    double mean = 255;
};
Difference differenceOf(const QImage &a, const QImage &b, int tolerance);
// The dark palette the pictures of windows and controls are taken in.
QPalette darkPalette();
// Whether a line of the text may start or end at the position (its ends
// included).
bool isLineBreak(const QString &text, int position);
// Saves a picture as name in "screenshots" beside the test program, and in
// the folder TESSALY_KEEP_PICTURES names when it is set; false when the
// first save fails.
bool keepPicture(const QImage &picture, const QString &name);
// A fresh temporary folder that lives until the test run ends.
QString makeTempDir();
// Removes the folder and all it holds, without following symbolic links:
// names that are not text and folders without write permission included.
void removeTree(const QByteArray &path);
// Runs a program in the environment and returns its exit code (-1 when it
// cannot start or crashes); standard output is appended to *output when given.
int runProgram(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
               const QByteArray &input = QByteArray(),
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
// Runs check in a child process whose address space may grow by at most
// extraBytes, so that an oversized allocation fails there instead of in the
// test run; true when check returned true there. Under the address
// sanitizer, whose shadow memory rules out such a cap, the child's peak
// resident memory may grow by at most extraBytes instead.
bool passesWithinMemory(qint64 extraBytes, const std::function<bool()> &check);
// Runs check with write permission taken from the folder: for an ordinary
// user by its mode, for the superuser in a child process that gives up its
// rights. True when check returned true; *skipped says when that could not
// be arranged.
bool withoutWriteRights(const QString &folder, const std::function<bool()> &check, bool *skipped);
// Runs action on this thread with the superuser's power to pass over file
// permissions set aside, so that a folder's mode binds it as it binds any
// other user, who simply runs it. For work that draws, which a child process
// of this one may not do (Qt's painting threads are not in it). False when
// that power could not be set aside (action did not run) or taken up again.
bool withFilePermissionsBinding(const std::function<void()> &action);
} // namespace TestSupport

// Collects Qt's own messages (warnings and the like) while it lives.
class QtMessageCapture {
public:
    QtMessageCapture();
    ~QtMessageCapture();
    QtMessageCapture(const QtMessageCapture &) = delete;
    QtMessageCapture &operator=(const QtMessageCapture &) = delete;

    QStringList messages() const;
    bool contains(const QString &fragment) const;
};

// Collects what the program logs while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &messages() const { return m_messages; }
    bool contains(const QString &fragment) const;

private:
    QStringList m_messages;
    std::function<void(const QString &)> m_previous;
};
