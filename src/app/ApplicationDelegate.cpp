/*
 * Connects the application's life cycle to the program's windows, preferences and notifications,
 * and opens the locations behind the menu commands. State changes from Qt are reduced to single
 * deactivations, which raise a counter and are then announced. The URL builders return an empty
 * QUrl for input they refuse, and open() turns that into a log entry, so the commands pass results
 * on unchecked.
 */
#include "ApplicationDelegate.h"

#include "DocPref.h"
#include "Document.h"
#include "GlobalFun.h"
#include "Log.h"
#include "MyWindow.h"
#include "NotificationCenter.h"
#include "PreferenceDlg.h"
#include "QarAlert.h"
#include "QarUtils.h"
#include "Resources.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QRegularExpression>
#include <QUrlQuery>

#ifndef TESSALY_WEB_SITE
#define TESSALY_WEB_SITE ""
#endif
#ifndef TESSALY_SUPPORT_MAIL
#define TESSALY_SUPPORT_MAIL ""
#endif

const QString ApplicationDelegate::kResignActiveNotification = QStringLiteral("applicationDidResignActiveNotification");
const QString ApplicationDelegate::kFrameName = QStringLiteral("Orlenta CD Cover");

ApplicationDelegate::ApplicationDelegate(QObject *parent)
    : QObject(parent)
{
    // The application object must exist before this one: without it the cast gives null, nothing
    // is connected and m_active stays false. Reading the current state lets the first change away
    // from active count even if the program was already active.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(application, &QGuiApplication::applicationStateChanged, this,
                &ApplicationDelegate::applicationStateChanged);
        connect(application, &QCoreApplication::aboutToQuit, this, &ApplicationDelegate::applicationWillTerminate);
    }
}

void ApplicationDelegate::awakeFromNib()
{
    // Assigned, not added, so deactivations counted before this call are dropped. It comes before
    // the window lookup and so takes effect without a window too.
    resignActive = 1;
    if (MyWindow *main = window())
        main->restoreFrameOrStartSize(kFrameName);
}

QSize ApplicationDelegate::startWindowSize(const QSize &available, const QMargins &frame)
{
    return MyWindow::startWindowSize(available, frame);
}

QSize ApplicationDelegate::startWindowSize(const QWidget *window)
{
    return MyWindow::startWindowSize(window);
}

void ApplicationDelegate::applicationDidFinishLaunching()
{
    initAfterFinishLaunching();
}

void ApplicationDelegate::initAfterFinishLaunching()
{
    DocPref::getDocPref();
    GlobalFun::createManagersPreview(0, false);
    // The document set up last finishes its set-up for the running program.
    if (Document *document = Document::sharedInstance())
        document->initAfterApplicationLoad();
}

void ApplicationDelegate::applicationWillTerminate()
{
    // The program is already quitting here, so a failed save is only logged and does not hold up
    // the exit.
    if (!DocPref::saveNow())
        Log::write(QStringLiteral("The preferences could not be saved"));
}

void ApplicationDelegate::applicationDidResignActive()
{
    // Raised before posting, so an observer that reads resignActiveCount() sees the same number it
    // was sent.
    ++resignActive;
    NotificationCenter::defaultCenter().postNotificationName(kResignActiveNotification, resignActive, this);
}

void ApplicationDelegate::applicationStateChanged(Qt::ApplicationState state)
{
    // Going from active to inactive and then to hidden counts once, because m_active is already
    // false at the second step. m_active is updated before the announcement, so observers run with
    // the new state in place.
    const bool active = state == Qt::ApplicationActive;
    const bool resigned = m_active && !active;
    m_active = active;
    if (resigned)
        applicationDidResignActive();
}

MyWindow *ApplicationDelegate::window()
{
    // When a dialog is the active window the cast gives null and the search below takes over. Qt
    // promises no order for the top-level list, so callers must not rely on which of several
    // windows they get.
    if (auto *active = qobject_cast<MyWindow *>(QApplication::activeWindow()))
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *candidate : windows) {
        if (auto *found = qobject_cast<MyWindow *>(candidate))
            return found;
    }
    return nullptr;
}

void ApplicationDelegate::preference()
{
    if (window())
        PreferenceDlg::showDialog();
}

QString ApplicationDelegate::webSiteAddress()
{
    // QStringLiteral needs a literal, so a build that defines the macro must include the quotes in
    // its value.
    return QStringLiteral(TESSALY_WEB_SITE);
}

QString ApplicationDelegate::supportAddress()
{
    return QStringLiteral(TESSALY_SUPPORT_MAIL);
}

QUrl ApplicationDelegate::webSiteUrl(const QString &address)
{
    // A bare host name parses as a valid relative path, which is why the scheme and the host are
    // tested apart from isValid().
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return {};
    return url;
}

QUrl ApplicationDelegate::feedbackUrl(const QString &address, const QString &version)
{
    const QString mailbox = address.trimmed();
    // With no @ sign the index is -1, so the test for less than 1 covers both a missing and a
    // leading one. "a@b" passes with index 1 of size 3; "a@" fails because 1 is the last index,
    // and "a@b@c" fails on its second sign.
    const qsizetype at = mailbox.indexOf(QLatin1Char('@'));
    // One mailbox, nothing that could add recipients or headers.
    if (at < 1 || at == mailbox.size() - 1 || mailbox.indexOf(QLatin1Char('@'), at + 1) >= 0
        || mailbox.contains(QRegularExpression(QStringLiteral("[\\s,;?&#%<>\"]"))))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(mailbox);
    QUrlQuery query;
    // The two-argument arg() replaces both places in one pass, so a percent sequence inside the
    // version is not expanded again.
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("%1 (%2)").arg(kFrameName, version));
    url.setQuery(query);
    return url.isValid() ? url : QUrl();
}

QUrl ApplicationDelegate::helpUrl()
{
    const QString path = Resources::pathForResource(QStringLiteral("main"), QStringLiteral("html"),
                                                    QStringLiteral("Help"));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

void ApplicationDelegate::open(const QUrl &url, const char *what, const QString &failure, const QString &advice)
{
    // An invalid location ends here with a log entry and no alert; the texts in failure and advice
    // are used only when the desktop refuses a valid one.
    if (!url.isValid()) {
        Log::write(QStringLiteral("No valid location for the %1").arg(QLatin1String(what)));
        return;
    }
    // True means the request was handed to the desktop, not that the page or mail window appeared.
    if (QDesktopServices::openUrl(url))
        return;
    Log::write(QStringLiteral("Could not open %1").arg(url.toDisplayString()));
    // Nothing else would show that the command did anything.
    QarAlert::Alert_OK(window(), failure, advice);
}

void ApplicationDelegate::visitWebSite()
{
    // The advice text is built before open() checks the URL, so it is composed even when it will
    // not be shown.
    const QUrl url = webSiteUrl(webSiteAddress());
    open(url, "web site", tr("The web site could not be opened."),
         tr("No web browser is set up to open links on this computer. You can visit %1 in any browser.")
             .arg(url.toDisplayString()));
}

void ApplicationDelegate::sendFeedback()
{
    open(feedbackUrl(supportAddress(), QarUtils::getAppVersion()), "feedback mail",
         tr("The feedback mail could not be started."),
         tr("No mail program is set up on this computer. You can write to %1 from any mail program.")
             .arg(supportAddress()));
}

void ApplicationDelegate::displayHelp()
{
    // The URL goes to the desktop, while the alert shows the plain file path taken back out of it.
    const QUrl url = helpUrl();
    open(url, "help", tr("The help could not be opened."),
         tr("No program to show web pages is set up on this computer. The help is the page %1.")
             .arg(url.toLocalFile()));
}
