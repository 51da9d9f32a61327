#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

class MyWindow;
class QWidget;

// The program's application-level behaviour: sizes the main window when it
// is made, runs the start-up sequence once the event loop runs, counts the
// times the program stops being the active application (announcing each),
// writes the preferences when the program quits, and serves the
// application menu's preferences, web page, feedback mail and help commands.
class ApplicationDelegate : public QObject {
    Q_OBJECT
public:
    // Posted on the default notification centre each time the program
    // stops being the active application; its object is the new value of
    // the counter, as a qint64 (2 for the first time).
    static const QString kResignActiveNotification;
    // The name the main window's frame is saved under; also the product
    // title of the feedback mail.
    static const QString kFrameName;
    // The main window's size on the first start, and its minimum size,
    // where the screen has room for it.
    static constexpr QSize kDefaultWindowSize{1300, 800};
    // The default size cut down so that the window with its frame fits the
    // room a screen leaves for windows (invalid: no screen, the default
    // size); and for the window on its screen, with its frame.
    static QSize startWindowSize(const QSize &available, const QMargins &frame = {});
    static QSize startWindowSize(const QWidget *window);

    // Follows the application object's state changes and its end.
    explicit ApplicationDelegate(QObject *parent = nullptr);

    // Once the main window exists: the counter starts at 1 and the window
    // takes its saved frame, or on the first start the default size.
    void awakeFromNib();
    // Once the event loop runs: the start-up sequence.
    void applicationDidFinishLaunching();
    void initAfterFinishLaunching();
    // Writes the preferences at once.
    void applicationWillTerminate();
    // Adds 1 to the counter and posts kResignActiveNotification with it.
    void applicationDidResignActive();
    // Counts a change from active to any other state as one deactivation.
    void applicationStateChanged(Qt::ApplicationState state);

    qint64 resignActiveCount() const { return resignActive; }

    // A document window of the program: the active one, else the first
    // found; null when there is none.
    static MyWindow *window();

    // The preferences command: shows the preferences panel, unless the
    // program has no document window.
    void preference();

    // The menu commands: each opens its location with the desktop's
    // default program; an address that forms no valid location opens
    // nothing. When the desktop has no program to open it, an alert says so.
    void visitWebSite();
    void sendFeedback();
    void displayHelp();

    // The locations the commands open; invalid when the address (a setting
    // of the build) is empty or unusable, or the help page is missing.
    static QUrl webSiteUrl(const QString &address);
    static QUrl feedbackUrl(const QString &address, const QString &version);
    static QUrl helpUrl();
    // The addresses the program was built with.
    static QString webSiteAddress();
    static QString supportAddress();

private:
    static void open(const QUrl &url, const char *what, const QString &failure, const QString &advice);

    qint64 resignActive = 0;
    bool m_active = false;
};
