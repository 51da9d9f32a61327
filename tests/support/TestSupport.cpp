/*
 * Gives tests their inputs and surroundings: generated files, pictures and PDFs, started programs,
 * captured messages, and runs under limited memory or rights. usePrivateHome() works through
 * environment variables that Qt, fontconfig and started programs read later, so it has to come
 * before them. The two capture classes swap in a process-wide receiver when built and put the
 * former one back when destroyed. Checks that run in a forked child report through its exit code
 * alone, so whatever they change in memory is lost to the test run.
 */
#include "TestSupport.h"

#include "Log.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>

#include <filesystem>
#include <algorithm>
#include <memory>

#include <grp.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

QString TestSupport::sourceDir()
{
    // A variable that is set but empty counts as unset, so the folder compiled in is used.
    const QByteArray fromEnv = qgetenv("TESSALY_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(TESSALY_SOURCE_DIR_DEFAULT) : QString::fromLocal8Bit(fromEnv);
}

QString TestSupport::fixturePath(const QString &name)
{
    return sourceDir() + QStringLiteral("/tests/fixtures/") + name;
}

void TestSupport::touchFile(const QString &path)
{
    // Opening a file does not create missing folders, hence the mkpath() first. A file already
    // there is cut down to the single byte.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // Marks the test as failed without ending it: the caller goes on even though the file is
        // missing.
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    file.write("x");
}

QByteArray TestSupport::pngBytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled. An empty size gives a null image,
    // whose save fails, so the result is then empty.
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QByteArray TestSupport::renamedFont(const QString &family)
{
    const QString original = QStringLiteral("DejaVu Sans");
    // The new name overwrites the old one in place. A different length would shift the tables
    // behind it, and the offsets stored in the font would no longer point at them.
    if (family.size() != original.size())
        return QByteArray();
    QByteArray path;
    if (runProgram(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), original}, &path) != 0)
        return QByteArray();
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data = file.readAll();
    const auto utf16 = [](const QString &name) {
        return QByteArray(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    };
    // The first pair is the name in one byte per character (11 bytes), the second in UTF-16 (22
    // bytes). Both spellings are replaced.
    for (const auto &[from, to] :
         {std::pair{original.toLatin1(), family.toLatin1()}, std::pair{utf16(original), utf16(family)}}) {
        // Name records hold UTF-16 big-endian: swap the bytes of each unit.
        QByteArray oldName = from, newName = to;
        // The length tells the pairs apart: only the UTF-16 one is twice the 11 characters. On a
        // little-endian machine "D" comes as 44 00 and is swapped to 00 44.
        if (from.size() == original.size() * 2) {
            for (qsizetype i = 0; i + 1 < oldName.size(); i += 2) {
                std::swap(oldName[i], oldName[i + 1]);
                std::swap(newName[i], newName[i + 1]);
            }
        }
        data.replace(oldName, newName);
    }
    return data;
}

int TestSupport::largestDifference(const QImage &a, const QImage &b)
{
    // Two channels differ by at most 255, so 256 cannot be mistaken for a measured difference and
    // exceeds every real tolerance.
    if (a.size() != b.size())
        return 256;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y), q = second.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

TestSupport::Difference TestSupport::differenceOf(const QImage &a, const QImage &b, int tolerance)
{
    // The default Difference is the worst result, 1 and 255. Null pictures get it too: two of them
    // have equal sizes but no channels, and the division at the end would be by zero.
    if (a.size() != b.size() || a.isNull())
        return {};
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    qint64 beyond = 0, total = 0, channels = 0;
    for (int y = 0; y < first.height(); ++y) {
        // Reading rows as QRgb relies on the conversion above, which makes each pixel one 32-bit
        // value.
        const auto *p = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            for (const int shift : {0, 8, 16, 24}) {
                const int d = std::abs(int(p[x] >> shift & 0xff) - int(q[x] >> shift & 0xff));
                // A difference equal to the tolerance still passes. One pixel with channel
                // differences 0, 2, 3 and 0 at tolerance 2 gives beyond 1/4 = 0.25 and mean 5/4 =
                // 1.25.
                beyond += d > tolerance ? 1 : 0;
                total += d;
                ++channels;
            }
        }
    }
    return {double(beyond) / double(channels), double(total) / double(channels)};
}

QPalette TestSupport::darkPalette()
{
    QPalette palette;
    // Without a colour group, setColor() sets the active, inactive and disabled colours alike, so
    // a disabled control is drawn in the same colours here.
    palette.setColor(QPalette::Window, QColor(0x32, 0x32, 0x34));
    palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::Base, QColor(0x24, 0x24, 0x26));
    palette.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2e));
    palette.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::PlaceholderText, QColor(0x96, 0x96, 0x96));
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::Highlight, QColor(0xf0, 0x8a, 0x24));
    return palette;
}

bool TestSupport::isLineBreak(const QString &text, int position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    // The position counts UTF-16 units, not visible characters.
    finder.setPosition(position);
    return finder.isAtBoundary();
}

bool TestSupport::keepPicture(const QImage &picture, const QString &name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    // The result of this extra save is dropped and its folder is not created here; the return
    // value speaks for the copy beside the program. The suffix of name chooses the file format in
    // both.
    if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES"))
        picture.save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QLatin1Char('/') + name);
    return picture.save(QDir(folder).filePath(name));
}

QString TestSupport::makeTempDir()
{
    // Static, so the folders outlive the test that asked for them and are removed by the
    // destructors at normal exit. A forked child must therefore leave through _exit(), or it would
    // delete folders its parent still uses.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return dirs.back()->path();
}

void TestSupport::removeTree(const QByteArray &path)
{
    namespace fs = std::filesystem;
    if (path.isEmpty())
        return;
    // The path stays raw bytes all the way, so a name that is not valid text still reaches the
    // file system unchanged.
    const fs::path root(path.toStdString());
    std::error_code error;
    // A folder a test left read-only keeps its entries: it is opened first.
    if (fs::is_directory(fs::symlink_status(root, error))) {
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
        // Errors on single entries go here and not into error, which the loop tests: one entry
        // that cannot be changed does not end the walk.
        std::error_code ignored;
        // The iterator hands out a folder before it descends into it, so the rights added in the
        // body are in place when increment() opens that folder.
        for (auto entry = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
             !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            // The link test comes first because is_directory() and permissions() both follow
            // links: a link to a folder outside the tree would otherwise have its target's mode
            // changed.
            if (!entry->is_symlink(ignored) && entry->is_directory(ignored))
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(root, error);
}

int TestSupport::runProgram(const QString &program, const QStringList &arguments, QByteArray *output,
                            const QByteArray &input, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return -1;
    if (!input.isEmpty())
        process.write(input);
    // Tells the program that its input has ended, once the pending bytes are written. One that
    // reads standard input to the end would otherwise wait on.
    process.closeWriteChannel();
    // Waits up to two minutes, taking in output meanwhile, so a program that writes much does not
    // stall on a full pipe.
    process.waitForFinished(120000);
    if (output)
        output->append(process.readAllStandardOutput());
    // An exit code means something only after a normal exit; a crash is reported as -1.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

namespace {
// Shared by all captures, since a Qt message handler is a plain function without an object. Only
// one QtMessageCapture may live at a time: a second would empty this list and overwrite the saved
// handler.
QStringList qtMessages;
QtMessageHandler previousQtHandler = nullptr;

void recordQtMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // Messages are kept without their type and are not passed on to the former handler, so they do
    // not show in the test output.
    qtMessages.append(message);
}
} // namespace

QtMessageCapture::QtMessageCapture()
{
    qtMessages.clear();
    previousQtHandler = qInstallMessageHandler(recordQtMessage);
}

QtMessageCapture::~QtMessageCapture()
{
    qInstallMessageHandler(previousQtHandler);
}

QStringList QtMessageCapture::messages() const
{
    return qtMessages;
}

bool QtMessageCapture::contains(const QString &fragment) const
{
    return !qtMessages.filter(fragment).isEmpty();
}

LogCapture::LogCapture()
{
    // The sink holds this object's address, so the object must stay where it is until the
    // destructor takes the sink away. Nested captures have to end in reverse order, each restoring
    // the one before it.
    m_previous = Log::setSink([this](const QString &message) { m_messages.append(message); });
}

LogCapture::~LogCapture()
{
    Log::setSink(m_previous);
}

bool LogCapture::contains(const QString &fragment) const
{
    for (const QString &message : m_messages) {
        if (message.contains(fragment))
            return true;
    }
    return false;
}

namespace {
// A field of /proc/self/status in bytes, or -1.
qint64 statusBytes(const char *field)
{
    // Opened anew on each call, so the figures are current, and "self" is the child when called
    // after a fork.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The field is given with its colon. For "VmSize:   12345 kB" the rest is trimmed to
        // "12345 kB", its first word is taken, and 12345 * 1024 gives 12641280 bytes.
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}
} // namespace

bool TestSupport::passesWithinMemory(qint64 extraBytes, const std::function<bool()> &check)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kSanitized = true;
#else
    constexpr bool kSanitized = false;
#endif
    // The limit set below covers the whole address space, not its growth, so the size already in
    // use is measured first. The forked child starts out with a copy of it.
    const qint64 base = statusBytes("VmSize:");
    if (base <= 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Every way out of the child is _exit(), which skips exit handlers and static destructors:
        // those belong to the parent.
        qint64 resident = 0;
        if (kSanitized) {
            // The sanitizer's shadow memory rules out a cap on the address
            // space: the peak of resident memory, counted from here, is held
            // to the bound instead.
            QFile clear(QStringLiteral("/proc/self/clear_refs"));
            if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
                ::_exit(2);
            clear.close();
            // The starting point for the growth. With the allowance for shadow memory below, an
            // extraBytes of 80 MiB lets the peak rise by 80 + 10 = 90 MiB.
            resident = statusBytes("VmRSS:");
        } else {
            // Soft and hard limit are the same. With 500 MiB in use and 64 MiB extra, an
            // allocation that takes the process past 564 MiB fails.
            const rlimit limit{rlim_t(base + extraBytes), rlim_t(base + extraBytes)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // Stays false when check throws, std::bad_alloc included.
        bool passed = false;
        try {
            passed = check();
        } catch (...) {
            // Running out of memory is the failure looked for; this process
            // must not go on running tests.
        }
        // The sanitizer's shadow takes one byte for every eight in use.
        if (kSanitized && statusBytes("VmHWM:") - resident > extraBytes + extraBytes / 8)
            passed = false;
        ::_exit(passed ? 0 : 1);
    }
    int result = 0;
    // A failed fork, a child killed by a signal and a non-zero exit code all count as not passed.
    return pid > 0 && ::waitpid(pid, &result, 0) == pid && WIFEXITED(result) && WEXITSTATUS(result) == 0;
}

void TestSupport::usePrivateHome(const QString &folder)
{
    const QByteArray homePath = QFile::encodeName(folder);
    qputenv("HOME", homePath);
    qputenv("XDG_CONFIG_HOME", homePath + "/config");
    qputenv("XDG_DATA_HOME", homePath + "/data");
    qputenv("XDG_CACHE_HOME", homePath + "/cache");
    qputenv("XDG_PICTURES_DIR", homePath + "/pictures");
    const QString runtime = folder + QStringLiteral("/runtime");
    // Only this folder, with the home above it, is created here; the others are just named. A
    // runtime folder is expected to be open to its owner alone, so its mode is set explicitly.
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // A platform chosen by the caller is kept, which allows running the tests on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TESSALY_RESOURCES", QFile::encodeName(sourceDir() + QStringLiteral("/resources")));
    // Only the fonts the tests rely on, whatever else the machine has, so
    // that a text is drawn with the same glyphs everywhere. Fontconfig reads
    // this when Qt first asks it for a font; the programs the tests run
    // inherit it.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(sourceDir() + QStringLiteral("/tests/support/fonts.conf")));
}

QByteArray TestSupport::onePagePdf(const QByteArray &mediaBox, const QByteArray &content)
{
    // qCompress() puts four bytes of length before the zlib data; a FlateDecode stream must begin
    // with the zlib data itself.
    const QByteArray stream = qCompress(content, 9).mid(4);
    // The references 2 0 R, 3 0 R and 4 0 R hold only because pdfOfObjects() numbers by position:
    // reordering this list breaks them. Length is the compressed size.
    return pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox
                             + "] /Contents 4 0 R /Resources << >> >>",
                         "<< /Length " + QByteArray::number(stream.size()) + " /Filter /FlateDecode >>\nstream\n"
                             + stream + "\nendstream"});
}

QByteArray TestSupport::pdfOfObjects(const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    // The table also counts object 0, the head of the free list, so four objects give 5.
    const QByteArray count = QByteArray::number(objects.size() + 1);
    QByteArray xref = "xref\n0 " + count + "\n0000000000 65535 f \n";
    int number = 0;
    for (const QByteArray &object : objects) {
        // The offset is taken before the object is appended, so it points at its first byte:
        // 0000000009 for the first, after the nine bytes of the header. Entries have a fixed width
        // of 20 bytes, which the padding and the space before the newline keep.
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(++number) + " 0 obj\n" + object + "\nendobj\n";
    }
    // Taken before the table is joined on, so this is where "xref" will begin.
    const QByteArray start = QByteArray::number(pdf.size());
    return pdf + xref + "trailer\n<< /Size " + count + " /Root 1 0 R >>\nstartxref\n" + start + "\n%%EOF\n";
}

namespace {
// Lets others pass through the folders above the path (the test run's own),
// giving back their old modes afterwards.
class PassThrough {
public:
    explicit PassThrough(const QString &path)
    {
        // Starts at the folder that holds the path and climbs until only "/" is left; the path
        // itself is not touched.
        for (QString folder = QFileInfo(path).absolutePath(); folder.size() > 1;
             folder = QFileInfo(folder).absolutePath()) {
            struct stat st;
            const QByteArray name = QFile::encodeName(folder);
            if (::stat(name.constData(), &st) == 0 && (st.st_mode & S_IXOTH) == 0) {
                // Only folders that lack the right are changed and remembered. The mask drops the
                // file type bits, so a mode of 0700 becomes 0701 and later 0700 again.
                m_modes.append({name, st.st_mode & 07777});
                ::chmod(name.constData(), (st.st_mode & 07777) | S_IXOTH);
            }
        }
    }
    ~PassThrough()
    {
        for (const auto &[name, mode] : m_modes)
            ::chmod(name.constData(), mode);
    }

private:
    QList<std::pair<QByteArray, mode_t>> m_modes;
};
} // namespace

bool TestSupport::withoutWriteRights(const QString &folder, const std::function<bool()> &check, bool *skipped)
{
    *skipped = false;
    const QByteArray name = QFile::encodeName(folder);
    if (::geteuid() != 0) {
        ::chmod(name.constData(), 0555);
        // The result is held back so that the folder is writable again before the return; it ends
        // at 0755 whatever its mode was before.
        const bool result = check();
        ::chmod(name.constData(), 0755);
        return result;
    }
    // The folder stays the superuser's: for anyone else it is read-only.
    const PassThrough passage(folder);
    ::chmod(name.constData(), 0755);
    // Giving up the superuser's identity cannot be undone, so a child does it. It leaves by
    // _exit(), which skips the destructor of passage: the parent alone restores the modes.
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        // The user goes last: once it is no longer the superuser, the process may not change its
        // groups. Exit code 2 is kept for a failure here.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal also counts as skipped, not as a failed check.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) {
        *skipped = true;
        return false;
    }
    return WEXITSTATUS(status) == 0;
}

bool TestSupport::withFilePermissionsBinding(const std::function<void()> &action)
{
    // File modes already bind an ordinary user, so nothing has to be set aside.
    if (::geteuid() != 0) {
        action();
        return true;
    }
    // Capabilities belong to a thread: only this one loses them, and only
    // from its effective set, so that it can take them up again.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // This version of the interface spreads the capability bits over several 32-bit words, hence
    // arrays. held stays unchanged as the state to return to.
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, held) != 0)
        return false;
    __user_cap_data_struct bound[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(held), std::end(held), std::begin(bound));
    // These three let a process ignore read, write and search permissions and act as the owner of
    // others' files. CAP_TO_INDEX picks the word and CAP_TO_MASK the bit; the permitted set keeps
    // them, without which the last call could not bring them back.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        bound[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    if (::syscall(SYS_capset, &header, bound) != 0)
        return false;
    action();
    return ::syscall(SYS_capset, &header, held) == 0;
}
