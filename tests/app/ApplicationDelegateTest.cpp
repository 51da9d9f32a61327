/*
 * Checks how the program's delegate sizes and restores the main window, counts deactivations, and
 * opens its mail, web and help locations. The fixture clears the saved window frame before each of
 * its tests and bundles a window with its delegate, so that a start of the program can be repeated
 * inside one process. Sizes are checked twice: first as plain arithmetic on a screen size and
 * frame margins, then on a real window before and after it is shown. The command tests redirect
 * URL handling or hide the launchers, so that no outside program starts.
 */
#include "ApplicationDelegate.h"

#include "MyWindow.h"
#include "NotificationCenter.h"
#include "PreferenceDlg.h"
#include "QarAlert.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Must match the key under which the window's frame is stored. Otherwise SetUp would leave an old
// frame in place and the unreadable values below would never be read.
const QString kFrameKey = QStringLiteral("Window Frame Orlenta CD Cover");

// Each test starts as the first run of the program would.
class ApplicationDelegateTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefaults::standardUserDefaults().removeObjectForKey(kFrameKey); }

    // The start of a run: the main window, then its delegate.
    struct Run {
        // Members are built in this order and destroyed in reverse, so the window exists before
        // its delegate and outlives it. The constructor body runs after both, which lets
        // awakeFromNib find the window.
        std::unique_ptr<MyWindow> window = std::make_unique<MyWindow>();
        std::unique_ptr<ApplicationDelegate> delegate = std::make_unique<ApplicationDelegate>();
        Run() { delegate->awakeFromNib(); }
    };
};

// The first start's size on the test screen, before the window is shown:
// 1300 × 800 where the window with the frame it is assumed to get fits.
QSize firstStartSize()
{
    // Needs a running application with a screen. With 1366 × 740 available and margins of 4, 36,
    // 4, 4 the width is min(1300, 1358) = 1300 and the height min(800, 700) = 700.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QMargins frame = MyWindow::kAssumedFrameMargins;
    return QSize(std::min(1300, available.width() - frame.left() - frame.right()),
                 std::min(800, available.height() - frame.top() - frame.bottom()));
}

TEST(ApplicationDelegateWindowSize, TheWindowWithItsFrameFitsWhatTheScreenLeaves)
{
    // The margins are taken off each side before the default caps the result: 768 - 37 = 731 in
    // the third row, 1280 - 4 - 4 = 1272 in the fifth. A default QSize is invalid rather than
    // small, so the last row expects the full default instead of a negative size.
    const struct {
        QSize available;
        QMargins frame;
        QSize expected;
    } cases[] = {
        {QSize(1920, 1050), QMargins(), QSize(1300, 800)},
        {QSize(1920, 1050), QMargins(4, 36, 4, 4), QSize(1300, 800)},
        {QSize(1366, 768), QMargins(0, 37, 0, 0), QSize(1300, 731)}, // a laptop, title bar only
        {QSize(1366, 740), QMargins(4, 36, 4, 4), QSize(1300, 700)}, // and a panel
        {QSize(1280, 1024), QMargins(4, 36, 4, 4), QSize(1272, 800)},
        {QSize(1024, 740), QMargins(), QSize(1024, 740)},
        {QSize(), QMargins(4, 36, 4, 4), QSize(1300, 800)}, // no screen
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplicationDelegate::startWindowSize(c.available, c.frame), c.expected) << c.available.width();
}

TEST_F(ApplicationDelegateTest, FirstStartGetsDefaultSizeLaterStartsTheSavedFrame)
{
    // Larger than the 1300 × 800 default and away from the origin, so a second start that ignored
    // the stored frame could not match it by chance. It also exceeds the first window's minimum
    // size, which therefore does not alter it.
    const QRect saved(40, 50, 1400, 900);
    {
        // The block ends the first run: its delegate and window are destroyed before the second
        // start reads the frame.
        Run first;
        EXPECT_EQ(first.window->size(), firstStartSize());
        EXPECT_EQ(first.window->minimumSize(), firstStartSize());
        // Start-up itself accounts for this one, before any deactivation. The count posted by the
        // first real deactivation is therefore 2.
        EXPECT_EQ(first.delegate->resignActiveCount(), 1);

        // Shown, it is measured again against its real frame: the frame,
        // title bar included, lies inside what the screen leaves, and so
        // does its smallest size.
        first.window->show();
        // The real frame margins come from the platform window, which show() creates, and they may
        // only be known once pending events are handled.
        QApplication::processEvents();
        const QRect area = first.window->screen()->availableGeometry();
        const QMargins frame = first.window->windowHandle()->frameMargins();
        EXPECT_TRUE(area.contains(first.window->frameGeometry()))
            << first.window->frameGeometry().width() << "x" << first.window->frameGeometry().height();
        EXPECT_EQ(first.window->size(), MyWindow::startWindowSize(area.size(), frame));
        EXPECT_EQ(first.window->minimumSize(), first.window->size());
        // setGeometry and geometry both leave out the title bar and borders, so the rectangle
        // compared after the restart is the same kind as the one set here.
        first.window->setGeometry(saved);
        QApplication::processEvents();
    }
    UserDefaults::standardUserDefaults().reloadForTesting();
    Run second;
    EXPECT_EQ(second.window->geometry(), saved);
}

TEST_F(ApplicationDelegateTest, UnreadableSavedFrameFallsBackToTheDefaultSize)
{
    // Among the values are one with a word in place of a number, one whose third number is zero,
    // and one with only three numbers. Each has to be rejected as a whole rather than used in
    // part.
    for (const char *stored : {"10 20 abc 800", "10 20 0 800", "10 20 1400", ""}) {
        UserDefaults::standardUserDefaults().setObject(PlistValue(QString::fromLatin1(stored)), kFrameKey);
        // Built after the value is stored, because the start-up reads it, and destroyed at the end
        // of each pass, before the next value is written.
        Run run;
        EXPECT_EQ(run.window->size(), firstStartSize()) << stored;
    }
}

TEST_F(ApplicationDelegateTest, WithoutAWindowStartUpAndPreferencesDoNothing)
{
    // No MyWindow is created in this test, so the delegate has nothing to size, yet its count
    // still starts at 1.
    ApplicationDelegate delegate;
    delegate.awakeFromNib();
    EXPECT_EQ(ApplicationDelegate::window(), nullptr);
    EXPECT_EQ(delegate.resignActiveCount(), 1);
    delegate.preference();
    EXPECT_FALSE(PreferenceDlg::isOpened());
    EXPECT_EQ(PreferenceDlg::shared(), nullptr);
}

TEST_F(ApplicationDelegateTest, EachDeactivationPostsTheRunningCount)
{
    Run run;
    QObject observer;
    QList<qint64> posted;
    NotificationCenter::defaultCenter().addObserver(&observer, ApplicationDelegate::kResignActiveNotification,
                                                    [&](const Notification &note) {
                                                        // The pointer is null when the notification carries
                                                        // something other than a qint64. Recording -1 then
                                                        // makes the comparison below fail instead of
                                                        // crashing here.
                                                        const qint64 *count = note.objectAs<qint64>();
                                                        posted.append(count ? *count : -1);
                                                    });
    // Only leaving the active state counts: going on to hidden does not.
    for (Qt::ApplicationState state : {Qt::ApplicationActive, Qt::ApplicationInactive, Qt::ApplicationHidden,
                                       Qt::ApplicationActive, Qt::ApplicationSuspended, Qt::ApplicationInactive})
        emit qApp->applicationStateChanged(state);
    // Start-up left the count at 1. Active to inactive posts 2, hidden posts nothing, active to
    // suspended posts 3, and the closing inactive posts nothing because the program had already
    // left the active state.
    EXPECT_EQ(posted, (QList<qint64>{2, 3}));
    EXPECT_EQ(run.delegate->resignActiveCount(), 3);
}

TEST(ApplicationDelegateLocations, FeedbackMailAndWebPageFromTheirAddresses)
{
    // Compared in encoded form, since the default string form of a URL may show the spaces of the
    // subject decoded.
    EXPECT_EQ(ApplicationDelegate::feedbackUrl(QStringLiteral("support@tessaly.example"), QStringLiteral("2.6"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:support@tessaly.example?subject=Orlenta%20CD%20Cover%20(2.6)"));
    // Anything but one plain mailbox opens nothing: no extra recipients or headers.
    for (const char *address : {"", "support", "@tessaly.example", "support@", "a@b@tessaly.example",
                                "support@tessaly.example?cc=x@y.example", "sup port@tessaly.example",
                                "a@tessaly.example,b@tessaly.example"})
        EXPECT_FALSE(ApplicationDelegate::feedbackUrl(QString::fromLatin1(address), QStringLiteral("2.6")).isValid())
            << address;

    EXPECT_EQ(ApplicationDelegate::webSiteUrl(QStringLiteral("https://tessaly.example/labels")),
              QUrl(QStringLiteral("https://tessaly.example/labels")));
    // Besides the empty address, these lack a scheme or a host.
    for (const char *address : {"", "tessaly.example labels", "https://"})
        EXPECT_FALSE(ApplicationDelegate::webSiteUrl(QString::fromLatin1(address)).isValid()) << address;
}

// Takes what the program hands to the desktop's default programs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls the handler by its method name with a QUrl, so this has to remain a
    // slot named as in the setUrlHandler call.
    void open(const QUrl &url) { opened.append(url); }
};

TEST(ApplicationDelegateCommands, CommandsOpenTheirLocations)
{
    UrlCatcher catcher;
    for (const char *scheme : {"https", "http", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    ApplicationDelegate delegate;
    delegate.visitWebSite();
    delegate.sendFeedback();
    delegate.displayHelp();
    // URL handlers are set for the whole process. They are removed before the first assertion,
    // because a failing ASSERT would return and leave them pointing at a destroyed catcher.
    for (const char *scheme : {"https", "http", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    // The addresses as the build configured them.
    ASSERT_EQ(catcher.opened.size(), 3);
    EXPECT_EQ(catcher.opened.at(0), QUrl(QStringLiteral(TESSALY_TEST_WEB_SITE)));
    EXPECT_EQ(catcher.opened.at(1).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:" TESSALY_TEST_SUPPORT_MAIL "?subject=Orlenta%20CD%20Cover%20(" TESSALY_TEST_VERSION
                             ")"));
    const QUrl help = catcher.opened.at(2);
    EXPECT_TRUE(help.isLocalFile());
    EXPECT_EQ(help.toLocalFile(), TestSupport::sourceDir() + QStringLiteral("/resources/Help/main.html"));
}

TEST(ApplicationDelegateCommands, WithoutALauncherAnAlertSaysSo)
{
    // No handler and nothing on the path that could open a location.
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    qputenv("PATH", QFile::encodeName(TestSupport::makeTempDir()));
    qunsetenv("BROWSER");
    ApplicationDelegate delegate;
    const struct {
        void (ApplicationDelegate::*command)();
        QString message, mentions;
    } cases[] = {
        {&ApplicationDelegate::visitWebSite, QStringLiteral("The web site could not be opened."),
         QStringLiteral(TESSALY_TEST_WEB_SITE)},
        {&ApplicationDelegate::sendFeedback, QStringLiteral("The feedback mail could not be started."),
         QStringLiteral(TESSALY_TEST_SUPPORT_MAIL)},
        {&ApplicationDelegate::displayHelp, QStringLiteral("The help could not be opened."),
         QStringLiteral("Help/main.html")},
    };
    for (const auto &c : cases) {
        QString message, text;
        // The command blocks while its alert is open, so the timer is what reads the alert and
        // presses its button; without the click the command would not return. If no alert appears,
        // the processEvents call after the command runs the timer while the captured locals still
        // exist.
        bool shown = false;
        // Runs inside the alert's modal loop; without an alert, afterwards.
        QTimer::singleShot(0, [&] {
            QarAlert *alert = QarAlert::shared();
            shown = alert && alert->isVisible();
            if (!shown)
                return;
            message = alert->message();
            text = alert->text();
            alert->button(1)->click();
        });
        (delegate.*c.command)();
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown) << c.message.toStdString();
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(text.contains(c.mentions)) << text.toStdString();
    }
    qputenv("PATH", path);
    // qgetenv gives a null array for an unset variable, so BROWSER stays unset if it was so
    // before.
    if (!browser.isNull())
        qputenv("BROWSER", browser);
}

} // namespace

#include "ApplicationDelegateTest.moc"
