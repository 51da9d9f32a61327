#include "ApplicationDelegate.h"

#include "MyWindow.h"
#include "NotificationCenter.h"
#include "PreferenceDlg.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QDesktopServices>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kFrameKey = QStringLiteral("Window Frame Orlenta CD Cover");

// Each test starts as the first run of the program would.
class ApplicationDelegateTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefaults::standardUserDefaults().removeObjectForKey(kFrameKey); }

    // The start of a run: the main window, then its delegate.
    struct Run {
        std::unique_ptr<MyWindow> window = std::make_unique<MyWindow>();
        std::unique_ptr<ApplicationDelegate> delegate = std::make_unique<ApplicationDelegate>();
        Run() { delegate->awakeFromNib(); }
    };
};

TEST_F(ApplicationDelegateTest, FirstStartGetsDefaultSizeLaterStartsTheSavedFrame)
{
    const QRect saved(40, 50, 1400, 900);
    {
        Run first;
        EXPECT_EQ(first.window->size(), QSize(1300, 800));
        EXPECT_EQ(first.window->minimumSize(), QSize(1300, 800));
        EXPECT_EQ(first.delegate->resignActiveCount(), 1);
        first.window->show();
        first.window->setGeometry(saved);
        QApplication::processEvents();
    }
    UserDefaults::standardUserDefaults().reloadForTesting();
    Run second;
    EXPECT_EQ(second.window->geometry(), saved);
}

TEST_F(ApplicationDelegateTest, UnreadableSavedFrameFallsBackToTheDefaultSize)
{
    for (const char *stored : {"10 20 abc 800", "10 20 0 800", "10 20 1400", ""}) {
        UserDefaults::standardUserDefaults().setObject(PlistValue(QString::fromLatin1(stored)), kFrameKey);
        Run run;
        EXPECT_EQ(run.window->size(), QSize(1300, 800)) << stored;
    }
}

TEST_F(ApplicationDelegateTest, WithoutAWindowStartUpAndPreferencesDoNothing)
{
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
                                                        const qint64 *count = note.objectAs<qint64>();
                                                        posted.append(count ? *count : -1);
                                                    });
    // Only leaving the active state counts: going on to hidden does not.
    for (Qt::ApplicationState state : {Qt::ApplicationActive, Qt::ApplicationInactive, Qt::ApplicationHidden,
                                       Qt::ApplicationActive, Qt::ApplicationSuspended, Qt::ApplicationInactive})
        emit qApp->applicationStateChanged(state);
    EXPECT_EQ(posted, (QList<qint64>{2, 3}));
    EXPECT_EQ(run.delegate->resignActiveCount(), 3);
}

TEST(ApplicationDelegateLocations, FeedbackMailAndWebPageFromTheirAddresses)
{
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
    for (const char *address : {"", "tessaly.example labels", "https://"})
        EXPECT_FALSE(ApplicationDelegate::webSiteUrl(QString::fromLatin1(address)).isValid()) << address;
}

// Takes what the program hands to the desktop's default programs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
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
    for (const char *scheme : {"https", "http", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    ASSERT_EQ(catcher.opened.size(), 3);
    EXPECT_EQ(catcher.opened.at(0), ApplicationDelegate::webSiteUrl(ApplicationDelegate::webSiteAddress()));
    EXPECT_EQ(catcher.opened.at(1).scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(catcher.opened.at(1).path(), ApplicationDelegate::supportAddress());
    const QUrl help = catcher.opened.at(2);
    EXPECT_TRUE(help.isLocalFile());
    EXPECT_EQ(help.toLocalFile(), TestSupport::sourceDir() + QStringLiteral("/resources/Help/main.html"));
}

} // namespace

#include "ApplicationDelegateTest.moc"
