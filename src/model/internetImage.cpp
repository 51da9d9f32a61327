/*
 * Fetches one address into memory and reports the outcome through a callback on the main thread. A
 * call from another thread is queued there first, then the scheme is checked and the request sent.
 * Two handlers share a buffer and a flag: one collects bytes and stops an oversized download, the
 * other turns the end of the reply into a single call of finish.
 */
#include "internetImage.h"

#include "Log.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {
constexpr qint64 kDefaultMaxBytes = 50LL * 1024 * 1024;
constexpr int kDefaultTimeout = 30'000;

qint64 s_maxBytes = kDefaultMaxBytes;
int s_timeout = kDefaultTimeout;

void logFailure(int error, const QUrl &url)
{
    // Only the path is logged; the host and any query are left out.
    Log::write(QStringLiteral("Error '%1' loading url %2").arg(error).arg(url.path()));
}
} // namespace

qint64 internetImage::maxBytes()
{
    return s_maxBytes;
}

int internetImage::timeoutMsec()
{
    return s_timeout;
}

void internetImage::setLimits(qint64 bytes, int msec)
{
    s_maxBytes = bytes > 0 ? bytes : kDefaultMaxBytes;
    s_timeout = msec > 0 ? msec : kDefaultTimeout;
}

QNetworkAccessManager &internetImage::network()
{
    // The application object is the parent, so the manager is deleted along with it.
    static QNetworkAccessManager *manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

void internetImage::loadInternetImage(const QUrl &url, Finish finish)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application there is no event loop to run on, and finish is not called.
    if (!app)
        return;
    // Downloads run on the main thread, whichever thread asks for them.
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [url, finish] { loadInternetImage(url, finish); }, Qt::QueuedConnection);
        return;
    }
    if (url.scheme().toLower() != QLatin1String("https")) {
        logFailure(kNotHttps, url);
        // Deferred to the event loop, so finish never runs before this function has returned, just
        // as with a real download.
        QTimer::singleShot(0, QCoreApplication::instance(), [finish] { finish(QByteArray(), kNotHttps); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(s_timeout);
    QNetworkReply *reply = network().get(request);
    reply->setReadBufferSize(0);
    auto buffer = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    // Copied now, so a later setLimits does not affect a download already running.
    const qint64 limit = s_maxBytes;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, buffer, tooLarge, limit] {
        buffer->append(reply->readAll());
        // The flag is set before abort, because abort emits finished at once and that handler
        // reads it.
        if (buffer->size() > limit && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, buffer, tooLarge, url, finish] {
        reply->deleteLater();
        int error = reply->error() == QNetworkReply::NoError ? 0 : int(reply->error());
        // The aborted reply reports a cancelled operation; the caller gets kTooLarge instead.
        if (*tooLarge)
            error = kTooLarge;
        // Picks up bytes that arrived after the last readyRead.
        if (error == 0)
            buffer->append(reply->readAll());
        if (error != 0) {
            logFailure(error, url);
            finish(QByteArray(), error);
            return;
        }
        finish(*buffer, 0);
    });
}
