/*
 * Runs a paged image search over the network and fills the grid one page at a time. A page's
 * answer goes from answerArrived to processResponse, which asks for that page's pictures together;
 * when the last has come or failed, pageOfHitsDone adds the cells and requestNextPage goes on. The
 * reply handlers hold the number m_search had when their request was sent, so a reply from an
 * earlier search is told apart. A new search and the destructor both go through abortAll first.
 */
#include "iNternetImageView.h"

#include "UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
const QString kAddressKey = QStringLiteral("WebImageSearchAddress");
const QString kKeyKey = QStringLiteral("WebImageSearchKey");

bool isHttps(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}
} // namespace

// The hits of one page: their addresses and, as they arrive, their
// pictures, added as cells in hit order once all have come in.
struct iNternetImageView::PageOfHits {
    struct Hit {
        QString path;
        QImage image;
    };
    QList<Hit> hits;
    // Pictures still to come. It is set to the full count before the first is requested, so it
    // reaches 0 once, when the page is complete.
    int outstanding = 0;
};

iNternetImageView::iNternetImageView(QWidget *parent)
    : ScrollNSImageView(parent)
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

iNternetImageView::~iNternetImageView()
{
    abortAll();
}

bool iNternetImageView::isAvailable(QString *why)
{
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QString address = defaults.stringForKey(kAddressKey);
    const QString key = defaults.stringForKey(kKeyKey);
    QString reason;
    if (address.isEmpty() || key.isEmpty())
        reason = tr("The web image search needs the service's address and key in the settings.");
    else if (!isHttps(QUrl(address)))
        reason = tr("The web image search is used only over https.");
    if (why)
        *why = reason;
    return reason.isEmpty();
}

QString iNternetImageView::searchUrl() const
{
    if (!isAvailable())
        return {};
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Encoded, so that a character such as & in the key, sent as %26, cannot start another query
    // parameter.
    const QByteArray key = QUrl::toPercentEncoding(defaults.stringForKey(kKeyKey));
    return defaults.stringForKey(kAddressKey) + QStringLiteral("?key=") + QString::fromLatin1(key) +
           QStringLiteral("&q=") + m_searchPattern + QStringLiteral("&image_type=photo&per_page=10&page=");
}

bool iNternetImageView::loadPhotoImages(const QString &text)
{
    // A new search: whatever the old one still waits for is dropped.
    abortAll();
    ++m_search;
    m_searchPattern = QString::fromLatin1(QUrl::toPercentEncoding(text));
    m_currentPageIndex = 0;
    m_pageCount = 0;
    m_retries = 0;
    if (!isAvailable())
        return false;
    // The first page is asked for with nothing after "page="; later ones carry their number,
    // starting at 2.
    requestPage(QString());
    return m_reply != nullptr;
}

QNetworkReply *iNternetImageView::get(const QString &address, qint64 maximumBytes)
{
    const QUrl url(address);
    if (!isHttps(url))
        return nullptr;
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network->get(request);
    // An answer larger than allowed is abandoned as soon as it shows.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maximumBytes](qint64 received, qint64 total) {
        // The total is -1 while the size is unknown, so the bytes received are checked as well.
        // Aborting finishes the reply with an error, which the finished handlers treat like a
        // failed download.
        if (received > maximumBytes || total > maximumBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &to) {
        if (!isHttps(to))
            reply->abort();
    });
    return reply;
}

void iNternetImageView::requestPage(const QString &page)
{
    QNetworkReply *reply = get(searchUrl() + page, kMaximumAnswerBytes);
    m_reply = reply;
    if (!reply)
        return;
    const quint64 search = m_search;
    connect(reply, &QNetworkReply::finished, this, [this, reply, search] { answerArrived(reply, search); });
}

void iNternetImageView::answerArrived(QNetworkReply *reply, quint64 search)
{
    reply->deleteLater();
    if (search != m_search)
        return; // an earlier search's answer
    // Cleared before the answer is processed, since that may store the next page's reply here.
    m_reply = nullptr;
    if (reply->error() != QNetworkReply::NoError)
        return; // a failed connection ends the search
    processResponse(reply->readAll(), search);
}

bool iNternetImageView::parseAnswer(const QByteArray &answer, QList<Hit> *hits, qint64 *totalHits)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    *totalHits = object.value(QStringLiteral("totalHits")).toInteger();
    for (const QJsonValue &value : object.value(QStringLiteral("hits")).toArray()) {
        const QJsonObject hit = value.toObject();
        const QString preview = hit.value(QStringLiteral("previewURL")).toString();
        const QString large = hit.value(QStringLiteral("webformatURL")).toString();
        if (preview.isEmpty() && large.isEmpty())
            continue;
        // Each address stands in for the other when one is missing: with only a preview, both the
        // cell's address and its picture use it.
        hits->append({large.isEmpty() ? preview : large, preview.isEmpty() ? large : preview});
        if (hits->size() >= kHitsPerPage)
            break;
    }
    return true;
}

void iNternetImageView::processResponse(const QByteArray &answer, quint64 search)
{
    QList<Hit> hits;
    qint64 totalHits = 0;
    if (!parseAnswer(answer, &hits, &totalHits)) {
        // The same page again, a bounded number of times.
        if (m_currentPageIndex < m_pageCount && m_retries < kMaximumRetries) {
            ++m_retries;
            requestPage(m_currentPageIndex == 0 ? QString() : QString::number(m_currentPageIndex + 1));
        }
        return;
    }
    m_retries = 0;
    // The cells of the old search stay in the grid until the first readable answer of the new one.
    if (m_currentPageIndex == 0)
        clear();
    // The count is set from the first page, by whole division: 57 hits give 5 pages, and 9 or
    // fewer leave it at 0, so no further page is asked for.
    if (!hits.isEmpty() && m_currentPageIndex == 0 && totalHits > 9)
        m_pageCount = totalHits / kHitsPerPage;
    ++m_currentPageIndex;
    if (hits.isEmpty()) {
        update(true);
        requestNextPage();
        return;
    }
    auto page = std::make_shared<PageOfHits>();
    for (const Hit &hit : hits)
        page->hits.append({hit.path, QImage()});
    page->outstanding = int(hits.size());
    m_pendingImages = page->outstanding;
    for (int index = 0; index < hits.size(); ++index)
        requestHitImage(page, index, hits.at(index).imageAddress, search);
}

void iNternetImageView::requestHitImage(const std::shared_ptr<PageOfHits> &page, int index, const QString &address,
                                        quint64 search)
{
    QNetworkReply *reply = get(address, kMaximumImageBytes);
    // The last picture may fail here while processResponse is still in its loop, so the page's end
    // is queued instead of run inside it.
    if (!reply) {
        // Not an https address: the cell comes without a picture.
        if (--page->outstanding == 0)
            QMetaObject::invokeMethod(this, [this, page, search] { pageOfHitsDone(page, search); }, Qt::QueuedConnection);
        return;
    }
    m_imageReplies.append(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, page, index, search] {
        reply->deleteLater();
        if (search != m_search)
            return;
        // A failed download leaves the picture null but still counts down below; otherwise one bad
        // address would hold up the whole page.
        if (reply->error() == QNetworkReply::NoError)
            page->hits[index].image = QImage::fromData(reply->readAll());
        if (--page->outstanding == 0)
            pageOfHitsDone(page, search);
    });
}

void iNternetImageView::pageOfHitsDone(const std::shared_ptr<PageOfHits> &page, quint64 search)
{
    // A call queued by requestHitImage is not undone by abortAll, so the search number is checked
    // again here.
    if (search != m_search)
        return;
    m_pendingImages = 0;
    // Guarded pointers to replies already deleted have turned null; dropping them keeps the list
    // from growing page by page.
    m_imageReplies.removeAll(nullptr);
    for (const PageOfHits::Hit &hit : std::as_const(page->hits))
        addImageView(resizeImage(hit.image), hit.path);
    update(true);
    requestNextPage();
}

void iNternetImageView::requestNextPage()
{
    // After page 1 the index is 1, so page 2 is next; index 9 still allows page 10, and index 10
    // ends the search.
    if (m_currentPageIndex <= kMaximumPages - 1 && m_currentPageIndex < m_pageCount)
        requestPage(QString::number(m_currentPageIndex + 1));
}

void iNternetImageView::abortAll()
{
    QList<QPointer<QNetworkReply>> replies = std::exchange(m_imageReplies, {});
    replies.append(m_reply);
    m_reply = nullptr;
    m_pendingImages = 0;
    for (const QPointer<QNetworkReply> &reply : replies) {
        if (reply) {
            // Disconnected first, because abort emits finished at once and would otherwise run
            // this object's handlers in the middle of the clean-up.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
}
