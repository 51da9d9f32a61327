/*
 * Downloads pictures from a local TLS server and checks what the image, its store, the alerts and
 * the notifications show once a download ends. The key and certificate are made once for the
 * suite, while the server, the trusted certificate and the download limits are set up anew for
 * each test. Server and tests run on one thread, so no request is answered until waitFor turns the
 * event loop. The limits and the default TLS configuration are static state, which is why TearDown
 * puts them back.
 */
#include "AlertSheetInterface.h"
#include "BaseFrame.h"
#include "DocPref.h"
#include "ImageCache.h"
#include "ImageCacheOwner.h"
#include "MyImage.h"
#include "OnlyImage.h"
#include "TestSupport.h"
#include "NotificationCenter.h"
#include "internetImage.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// Keeps alerts as "message / button" strings, the form in which the cases list them.
class Alerts : public AlertSheetInterface {
public:
    QStringList shown;
    void showAlertSheet(const QString &message, const QString &button) override
    {
        shown.append(message + " / " + button);
    }
};

// Keeps ids in a list rather than a set, so a repeated report would fail the comparison.
class Owner : public ImageCacheOwner {
public:
    QList<double> invalid;
    void setInvalidImageID(double imageId) override { invalid.append(imageId); }
};

// An https server on 127.0.0.1 with a certificate of its own, which the
// tests trust: "/image.png" is a picture, "/text" is no picture, "/big" is
// larger than the limit and "/slow" never answers.
class ImageServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString folder = TestSupport::makeTempDir();
        s_keyPath = folder + "/key.pem";
        s_certPath = folder + "/cert.pem";
        // -nodes leaves the key without a passphrase, so QSslKey can read it as it is. The
        // subjectAltName entry is needed because the client connects by IP address and checks the
        // certificate against that address.
        const int rc = TestSupport::runProgram(
            "openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", s_keyPath, "-out", s_certPath,
                        "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        ASSERT_EQ(rc, 0);
    }

    void SetUp() override
    {
        QFile certFile(s_certPath), keyFile(s_keyPath);
        ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate cert(certFile.readAll());
        const QSslKey key(keyFile.readAll(), QSsl::Rsa);
        // Kept for TearDown, which must undo the change to the default configuration below.
        m_previousDefault = QSslConfiguration::defaultConfiguration();
        QSslConfiguration client = m_previousDefault;
        // The certificate is self-signed, so it has to stand among the authorities itself. Without
        // this the https cases would fail in the handshake.
        client.addCaCertificate(cert);
        QSslConfiguration::setDefaultConfiguration(client);

        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(cert);
        server.setPrivateKey(key);
        // The clients have no certificate to show, so the server asks for none.
        server.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(server);
        // Takes connections until the queue gives null, so several that arrived together are all
        // served.
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] {
            while (auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection()))
                serve(socket);
        });
        // No port is given, so the system picks a free one and address() reads it back.
        ASSERT_TRUE(m_server.listen(QHostAddress::LocalHost));
        // The "/big" body of 400,000 bytes exceeds the first limit. The second has to end "/slow"
        // well before waitFor gives up after 10 seconds.
        internetImage::setLimits(100'000, 1500);
    }
    void TearDown() override
    {
        internetImage::setLimits(0, 0);
        QSslConfiguration::setDefaultConfiguration(m_previousDefault);
    }

    // Answers one request and closes. The socket is also the context of the connection, so the
    // lambda goes away together with it.
    void serve(QSslSocket *socket)
    {
        // A request may arrive in several reads. The shared buffer outlives this function and
        // collects the pieces until the blank line that ends the headers.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::readyRead, socket, [socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            // "GET /image.png HTTP/1.1" split at the spaces has the path at index 1. A malformed
            // line gives an empty path and is left unanswered like "/slow".
            const QByteArray path = request->split(' ').value(1);
            QByteArray body;
            if (path == "/image.png")
                body = TestSupport::pngBytes(QSize(6, 8), Qt::blue);
            else if (path == "/text")
                body = "hello";
            else if (path == "/big")
                body = QByteArray(400'000, 'x');
            else
                return; // "/slow": never answers
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                          + "\r\nConnection: close\r\n\r\n" + body);
            // Bytes still waiting to be written are sent before the connection closes, so the
            // large body is not cut off here.
            socket->disconnectFromHost();
        });
    }

    // The scheme can be changed while the port stays the same: the "plain http" case speaks http
    // to the TLS port.
    QString address(const char *path, const char *scheme = "https") const
    {
        return QString("%1://127.0.0.1:%2%3").arg(scheme).arg(m_server.serverPort()).arg(path);
    }

    // Runs the event loop until the image's download has ended.
    static bool waitFor(const std::shared_ptr<OnlyImage> &image)
    {
        // Turns the loop in steps of about 20 ms, checking the image between them. After 10
        // seconds it returns false, so a download that never ends fails the test instead of
        // hanging it.
        QElapsedTimer timer;
        timer.start();
        while (image->getUrlLoading() && timer.elapsed() < 10'000) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return !image->getUrlLoading();
    }

    static inline QString s_keyPath, s_certPath;
    QSslServer m_server;
    QSslConfiguration m_previousDefault;
};

// Follows five outcomes through a store: the callback, the error, the bounds, the alerts, the
// redraw and the saved dictionary.
TEST_F(ImageServer, DownloadsAreSavedOnlyWhenTheyGavePixels)
{
    // With this preference off, the downloaded picture is still expected in the dictionary under
    // "CI".
    DocPref::getDocPref()->setImageToDoc(false);
    const auto alerts = std::make_shared<Alerts>();
    AlertSheetInterface::install(alerts);
    struct Case {
        const char *name;
        QString address;
        bool pixels;
        // The bytes arrived, so the frames showing the placeholder redraw.
        bool arrived;
        QStringList alerts;
    };
    const QList<Case> cases = {
        {"an image", address("/image.png"), true, true, {}},
        {"not an image", address("/text"), false, true, {"Sorry, not found big image: text / Close"}},
        {"too large", address("/big"), false, false, {}},
        {"too slow", address("/slow"), false, false, {}},
        {"plain http", address("/image.png", "http"), false, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        alerts->shown.clear();
        Owner owner;
        ImageCache store;
        // The owner is declared before the store, so it is destroyed after it and the parent
        // pointer stays valid.
        store.setParent(&owner);
        int finished = 0;
        const double id = store.addUrlImage(QUrl(c.address), [&finished](OnlyImage &) { ++finished; });
        // Adding the same address again, here as a string, must give the id of the image already
        // in the store.
        EXPECT_EQ(store.addImage(c.address), id);
        const auto image = store.getImageByID(id);
        // The event loop has not run since the request, so this is still the size of the
        // placeholder.
        EXPECT_EQ(image->getBounds().size(), QSizeF(100, 100));
        ASSERT_TRUE(waitFor(image));
        // The callback comes exactly once, for failed downloads too.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(image->getError() == 0, c.pixels);
        EXPECT_EQ(image->getBounds().size(), c.pixels ? QSizeF(6, 8) : QSizeF(100, 100));
        EXPECT_EQ(alerts->shown, c.alerts);
        EXPECT_EQ(owner.invalid, c.arrived ? QList<double>{id} : QList<double>());

        // The address and the "UP" flag are saved whatever the outcome, so a failed image still
        // knows its source.
        const PlistDictionary dict = store.getProperties().value("Images").toArray().first().toDictionary();
        EXPECT_EQ(dict.value("PH").toString(), c.address);
        EXPECT_TRUE(dict.value("UP").toBool());
        // The "Loading..." picture is never written into the document.
        EXPECT_EQ(dict.contains("CI"), c.pixels);
        if (c.pixels) {
            // The saved pixels are enough: the image read back has its size at once and starts no
            // download.
            const auto read = OnlyImage::initWithProperties(dict, nullptr);
            EXPECT_EQ(read->getBounds().size(), QSizeF(6, 8));
            EXPECT_FALSE(read->getUrlLoading());
        }
    }
    AlertSheetInterface::install(nullptr);
}

// Of two images outside a store, just the one made with initWithUrlNotify may post the
// notification.
TEST_F(ImageServer, ImagesOfNoStoreAnnounceThemselves)
{
    QObject observer;
    QList<const OnlyImage *> announced;
    NotificationCenter::defaultCenter().addObserver(
        &observer, BaseFrame::kLoadImageFinishedNotification, [&announced](const Notification &notification) {
            // Notifications carrying an object of another type are passed over.
            if (const auto *image = notification.objectAs<OnlyImage *>())
                announced.append(*image);
        });
    const auto quiet = OnlyImage::initWithUrl(QUrl(address("/image.png")), nullptr);
    const auto told = OnlyImage::initWithUrlNotify(QUrl(address("/image.png")), nullptr);
    ASSERT_TRUE(waitFor(quiet) && waitFor(told));
    EXPECT_EQ(told->getBounds().size(), QSizeF(6, 8));
    // One entry proves both halves: the quiet image posted nothing and the other posted once.
    EXPECT_EQ(announced, QList<const OnlyImage *>{told.get()});

    // Pixels dropped are fetched again from where they came from.
    told->setMyImage(nullptr);
    // Reloading starts a new download, so the loop has to run again before the size can be
    // checked.
    told->reloadImageData();
    ASSERT_TRUE(waitFor(told));
    EXPECT_EQ(told->getBounds().size(), QSizeF(6, 8));
}
} // namespace
