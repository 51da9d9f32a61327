/*
 * Runs the web image grid against a small https server inside the test process and checks paging,
 * odd or empty answers, overlapping searches, refused settings, late answers and repeated
 * requests. A test points the settings at the server, gives it a handler, starts a search and
 * waits for isSearching() to turn false before it counts cells. The server also records the
 * requests it reads, which shows how many pages were asked for. It lives in the test's own thread,
 * so waits must keep the event loop running or nothing is answered.
 */
#include "TestSupport.h"
#include "UserDefaults.h"
#include "iNternetImageView.h"
#include "listImageViewItem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <functional>

#include <gtest/gtest.h>

namespace web_search_test {
// A small https server on 127.0.0.1 with a certificate made for the test.
class TestHttpsServer {
public:
    // The delay holds back the whole answer, headers included. Its default lets a handler return
    // just a body in braces.
    struct Answer {
        QByteArray body;
        int delayMs = 0;
    };
    using Handler = std::function<Answer(const QUrl &url)>;

    TestHttpsServer()
    {
        const QDir folder(TestSupport::makeTempDir());
        const QString key = folder.filePath(QStringLiteral("key.pem"));
        const QString cert = folder.filePath(QStringLiteral("cert.pem"));
        // The address stands in subjectAltName because a client that connects to an IP address
        // checks it there. "-nodes" leaves the key without a passphrase, as none is given when it
        // is read back.
        const int made = TestSupport::runProgram(
            QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // Leaves listening false, so each test asserts that flag before it uses the server.
        if (made != 0)
            return;
        QFile keyFile(key), certFile(cert);
        keyFile.open(QIODevice::ReadOnly);
        certFile.open(QIODevice::ReadOnly);
        certificate = QSslCertificate(certFile.readAll());
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(certificate);
        config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        // This concerns certificates from clients, which have none to show; the client still
        // verifies the server's.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(config);
        // One signal may stand for several waiting connections, so the loop goes on until
        // nextPendingConnection() returns null.
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(qobject_cast<QSslSocket *>(socket));
        });
        // Port 0 lets the system pick a free port, which base() then reads back; before this call
        // base() has no usable port.
        listening = server.listen(QHostAddress::LocalHost, 0);
    }

    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()); }
    QSslConfiguration clientConfiguration() const
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        // Replaces the whole list of authorities, so a client with this configuration accepts the
        // test's own certificate and not those of the system.
        config.setCaCertificates({certificate});
        return config;
    }

    bool listening = false;
    QSslCertificate certificate;
    // Looked up once per request, so a test can swap it between searches. Without one, a request
    // gets an empty body.
    Handler handler;
    // In order of arrival, with picture requests among the searches; tests clear it before they
    // count.
    QList<QUrl> requests;

private:
    void serve(QSslSocket *socket)
    {
        // Shared with the readyRead lambda, which keeps the bytes from one call to the next, since
        // a request may arrive in pieces.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // The request line has the form "GET /api/?q=x HTTP/1.1", so part 1 is the path with
            // its query.
            const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
            // Emptied so that bytes arriving later do not make the same request count twice.
            buffer->clear();
            const QUrl url(base() + QString::fromLatin1(line.value(1)));
            requests.append(url);
            const Answer answer = handler ? handler(url) : Answer{};
            // A client that gives up closes the connection, and the socket is deleted on
            // disconnect, perhaps long before the delay ends. The timer has the socket as its
            // context and is then dropped; the guard covers the same case.
            QPointer<QSslSocket> guard(socket);
            QTimer::singleShot(answer.delayMs, socket, [guard, answer] {
                if (!guard)
                    return;
                guard->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                             QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
                // Closes after the pending bytes are written, so each connection carries one
                // answer, as the header announces.
                guard->disconnectFromHost();
            });
        });
    }

    QSslServer server;
};

// A page of the service's answer: hits numbered from first, each with a
// preview and a large address on the server.
QByteArray searchPage(const QString &base, qint64 totalHits, int first, int count, const QString &tag)
{
    QJsonArray hits;
    for (int i = first; i < first + count; ++i) {
        QJsonObject hit;
        hit.insert(QStringLiteral("previewURL"), QStringLiteral("%1/preview/%2-%3.png").arg(base, tag).arg(i));
        hit.insert(QStringLiteral("webformatURL"), QStringLiteral("%1/large/%2-%3.png").arg(base, tag).arg(i));
        hits.append(hit);
    }
    QJsonObject answer;
    answer.insert(QStringLiteral("totalHits"), totalHits);
    answer.insert(QStringLiteral("hits"), hits);
    return QJsonDocument(answer).toJson();
}

// The service: totalHits hits for any search, pictures of 30 × 20.
TestHttpsServer::Handler service(TestHttpsServer &server, qint64 totalHits, const QString &tag = QStringLiteral("a"),
                                 int delayMs = 0)
{
    // The server is held by reference and must outlive the handler. Its address is read per
    // request, when the port is known.
    return [&server, totalHits, tag, delayMs](const QUrl &url) -> TestHttpsServer::Answer {
        // Pictures are answered at once; the delay applies to search pages.
        if (url.path().startsWith(QLatin1String("/preview")) || url.path().startsWith(QLatin1String("/large")))
            return {TestSupport::pngBytes(QSize(30, 20), Qt::red)};
        const QUrlQuery query(url);
        // The first request leaves "page" empty, which toInt() reads as 0 and max() raises to 1.
        const int page = std::max(1, query.queryItemValue(QStringLiteral("page")).toInt());
        const int first = (page - 1) * 10;
        // With 25 hits, page 3 starts at 20 and holds 5; page 4 would start at 30, and 25 - 30 =
        // -5 is raised to 0.
        const int count = int(std::clamp<qint64>(totalHits - first, 0, 10));
        return {searchPage(server.base(), totalHits, first, count, tag), delayMs};
    };
}

// Most waits below last twice as long, so a single stalled transfer is ended by the grid's own
// limit first.
constexpr int kAnswerTimeoutMs = 30000;

struct SearchGrid {
    explicit SearchGrid(const TestHttpsServer &server)
    {
        // The scroll area takes ownership of the grid and deletes it, so there is no delete here.
        area.setWidget(grid);
        grid->resize(327, 10);
        grid->setSslConfiguration(server.clientConfiguration());
        // Far above what an answer takes, also on a loaded machine under the
        // sanitizer; a test of the timeout itself sets its own.
        grid->setTransferTimeout(kAnswerTimeoutMs);
    }
    QScrollArea area;
    iNternetImageView *grid = new iNternetImageView;
};

// Removes both keys at the end without restoring earlier values, so two of these must not be alive
// together; the last test keeps its first two in separate blocks for this.
class SearchSettings {
public:
    SearchSettings(const QString &address, const QString &key)
    {
        UserDefaults::standardUserDefaults().setObject(PlistValue(address), QStringLiteral("WebImageSearchAddress"));
        UserDefaults::standardUserDefaults().setObject(PlistValue(key), QStringLiteral("WebImageSearchKey"));
    }
    ~SearchSettings()
    {
        UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("WebImageSearchAddress"));
        UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("WebImageSearchKey"));
    }
};

// Counts requests for search pages; the preview and large pictures have other paths.
int searchRequests(const TestHttpsServer &server)
{
    int count = 0;
    for (const QUrl &url : server.requests)
        count += url.path() == QLatin1String("/api/");
    return count;
}
} // namespace web_search_test

using namespace web_search_test;

TEST(WebImageSearch, PagesHitsAndCells)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.listening);
    const SearchSettings settings(server.base() + QStringLiteral("/api/"), QStringLiteral("1234567-0123456789abcdef0123456789"));
    // Only full pages are fetched, but at least one and at most ten: 1000 hits stop at 100 cells,
    // 25 give two pages and leave the last 5 out, and 7 still need one page.
    const struct {
        qint64 totalHits;
        int cells;
        int pages;
    } cases[] = {{1000, 100, 10}, {25, 20, 2}, {7, 7, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.totalHits);
        server.requests.clear();
        server.handler = service(server, c.totalHits);
        SearchGrid view(server);
        ASSERT_TRUE(view.grid->loadPhotoImages(QStringLiteral("red barn")));
        QTRY_VERIFY_WITH_TIMEOUT(!view.grid->isSearching(), 2 * kAnswerTimeoutMs);
        EXPECT_EQ(view.grid->getCount(), c.cells);
        EXPECT_EQ(searchRequests(server), c.pages);
        // Each cell shows the preview and carries the large address.
        listImageViewItem *first = view.grid->items().value(0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->image().size(), QSize(30, 20));
        EXPECT_TRUE(first->getPath().endsWith(QLatin1String("/large/a-0.png")));
    }
    // The query: the key, the words with "%20", the first page empty.
    const QUrl firstRequest = server.requests.first();
    EXPECT_TRUE(firstRequest.toEncoded().contains("&q=red%20barn&image_type=photo&per_page=10&page="));
    EXPECT_TRUE(firstRequest.toEncoded().endsWith("page="));
}

TEST(WebImageSearch, EmptyPagesOddHitsAndASecondSearch)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.listening);
    const SearchSettings settings(server.base() + QStringLiteral("/api/"), QStringLiteral("1234567-0123456789abcdef0123456789"));
    SearchGrid view(server);
    server.handler = service(server, 3);
    view.grid->loadPhotoImages(QStringLiteral("first"));
    QTRY_VERIFY_WITH_TIMEOUT(!view.grid->isSearching(), 2 * kAnswerTimeoutMs);
    ASSERT_EQ(view.grid->getCount(), 3);

    // An empty first page removes the old cells and asks no more.
    server.requests.clear();
    // Claims 500 hits but lists none, so the grid has to go by the page it received rather than by
    // the total.
    server.handler = [](const QUrl &) -> TestHttpsServer::Answer { return {"{\"totalHits\": 500, \"hits\": []}"}; };
    view.grid->loadPhotoImages(QStringLiteral("nothing"));
    QTRY_VERIFY_WITH_TIMEOUT(!view.grid->isSearching(), 2 * kAnswerTimeoutMs);
    EXPECT_EQ(view.grid->getCount(), 0);
    EXPECT_EQ(searchRequests(server), 1);

    // A hit with only the large address shows and carries it.
    server.handler = [&server](const QUrl &url) -> TestHttpsServer::Answer {
        // The second hit has no address and must not become a cell. The 40 × 10 picture differs in
        // size from the one service() sends, so the size check shows this handler's picture
        // arrived.
        if (url.path() == QLatin1String("/api/"))
            return {"{\"totalHits\": 1, \"hits\": [{\"webformatURL\": \"" + server.base().toUtf8() +
                    "/large/only.png\"}, {\"id\": 4}]}"};
        return {TestSupport::pngBytes(QSize(40, 10), Qt::blue)};
    };
    view.grid->loadPhotoImages(QStringLiteral("large"));
    QTRY_VERIFY_WITH_TIMEOUT(!view.grid->isSearching(), 2 * kAnswerTimeoutMs);
    ASSERT_EQ(view.grid->getCount(), 1);
    EXPECT_EQ(view.grid->items().first()->getPath(), server.base() + QStringLiteral("/large/only.png"));
    EXPECT_EQ(view.grid->items().first()->image().size(), QSize(40, 10));

    // A second search while the first still answers shows only its own hits.
    server.handler = [&server](const QUrl &url) -> TestHttpsServer::Answer {
        const bool old = QUrlQuery(url).queryItemValue(QStringLiteral("q")) == QLatin1String("old");
        // Builds a handler and calls it right away. The old search is answered after 400 ms, the
        // new one at once, so the old hits arrive last.
        return service(server, 5, old ? QStringLiteral("old") : QStringLiteral("new"), old ? 400 : 0)(url);
    };
    view.grid->loadPhotoImages(QStringLiteral("old"));
    // Gives the first request time to go out before the second search starts.
    QTest::qWait(50);
    view.grid->loadPhotoImages(QStringLiteral("new"));
    QTRY_VERIFY_WITH_TIMEOUT(!view.grid->isSearching(), 2 * kAnswerTimeoutMs);
    // Longer than the 400 ms delay, so late hits of the old search would have had time to appear.
    QTest::qWait(600);
    ASSERT_EQ(view.grid->getCount(), 5);
    for (listImageViewItem *cell : view.grid->items())
        EXPECT_TRUE(cell->getPath().contains(QLatin1String("/new-"))) << cell->getPath().toStdString();
}

TEST(WebImageSearch, UnsafeOrOversizedAnswersAreAbandoned)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.listening);
    SearchGrid view(server);
    {
        // Without a key, or over plain http, nothing is sent.
        const SearchSettings noKey(server.base() + QStringLiteral("/api/"), QString());
        QString why;
        EXPECT_FALSE(iNternetImageView::isAvailable(&why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_FALSE(view.grid->loadPhotoImages(QStringLiteral("x")));
    }
    {
        const SearchSettings plain(QStringLiteral("http://127.0.0.1:%1/api/").arg(8), QStringLiteral("k"));
        EXPECT_FALSE(view.grid->loadPhotoImages(QStringLiteral("x")));
    }
    // Gives a request sent despite the refusal time to reach the server before the list is
    // checked.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests.isEmpty());

    const SearchSettings settings(server.base() + QStringLiteral("/api/"), QStringLiteral("1234567-0123456789abcdef0123456789"));
    // 2 << 20 is 2,097,152 spaces. JSON allows them before the object, so the answer is
    // well-formed and merely very long.
    server.handler = [](const QUrl &) -> TestHttpsServer::Answer { return {QByteArray(2 << 20, ' ') + "{}"}; };
    view.grid->loadPhotoImages(QStringLiteral("big"));
    QTRY_VERIFY_WITH_TIMEOUT(!view.grid->isSearching(), 2 * kAnswerTimeoutMs);
    EXPECT_EQ(view.grid->getCount(), 0);

    // An answer that never comes in time is given up: the server waits far
    // longer than the search is allowed to.
    server.handler = service(server, 5, QStringLiteral("slow"), 2 * kAnswerTimeoutMs);
    view.grid->setTransferTimeout(300);
    view.grid->loadPhotoImages(QStringLiteral("slow"));
    // The server waits 60 s and the grid 0.3 s. The 15 s allowed here is below the usual 30 s
    // limit, so the search has to end by the shorter limit just set.
    QTRY_VERIFY_WITH_TIMEOUT(!view.grid->isSearching(), kAnswerTimeoutMs / 2);
    EXPECT_EQ(view.grid->getCount(), 0);

    // A later page that does not parse is asked for at most twice more.
    server.requests.clear();
    server.handler = [&server](const QUrl &url) -> TestHttpsServer::Answer {
        if (url.path() == QLatin1String("/api/") && QUrlQuery(url).queryItemValue(QStringLiteral("page")) == QLatin1String("2"))
            return {"not json"};
        return service(server, 30)(url);
    };
    // The same grid still has the 300 ms limit from the step before.
    view.grid->setTransferTimeout(kAnswerTimeoutMs);
    view.grid->loadPhotoImages(QStringLiteral("broken"));
    QTRY_VERIFY_WITH_TIMEOUT(!view.grid->isSearching(), 2 * kAnswerTimeoutMs);
    // The cells of page 1 stay. 30 hits would make three pages, but page 3 is not asked for once
    // page 2 has failed.
    EXPECT_EQ(view.grid->getCount(), 10);
    EXPECT_EQ(searchRequests(server), 4); // page 1, page 2 three times
}
