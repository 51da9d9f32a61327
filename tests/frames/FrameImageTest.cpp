/*
 * Checks how a picture reaches a frame, from a file or over HTTPS, and what the assignment does to
 * the frame's size, fill, attributes and undo steps. Tests write small pictures to temporary
 * files, assign them to frames of an in-memory host and read the result back from the frames. The
 * download tests start a local TLS server first, because its certificate must be in the
 * process-wide default configuration before a frame sends its request. They then run an event
 * loop, without which no reply could arrive.
 */
#include "ImageHostDouble.h"

#include "NotificationCenter.h"
#include "TestSupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

QString writePicture(const QSize &size, const QColor &color)
{
    // Counts up across calls, so two pictures in one test run get different file names.
    static int serial = 0;
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = TestSupport::makeTempDir() + QStringLiteral("/picture%1.png").arg(++serial);
    image.save(path);
    return path;
}

namespace {
TEST(FrameImage, RefitKeepsTheDiagonalAndCentre)
{
    // The frame is 300 by 400, so its diagonal is 500. A 2:1 picture with that diagonal is 500 ·
    // 2/√5 = 447.21 wide and 500/√5 = 223.61 high.
    const QString wide = writePicture(QSize(200, 100), Qt::red);
    struct Case {
        const char *what;
        // Bit 1 asks for the refit and bit 2 for switching the fill off; 3 asks for both.
        qint32 flags;
        qint64 scaleMode;
        QSizeF size;
        qint64 fill;
    } cases[] = {
        {"size", 1, 2, {447.21, 223.61}, 1},
        {"size and fill off", 3, 2, {447.21, 223.61}, 0},
        {"fill off only", 2, 2, {300, 400}, 0},
        {"tiled frames keep their size", 1, 4, {300, 400}, 1},
    };
    for (const Case &c : cases) {
        // A new host for each row keeps pictures and undo steps of one row out of the next.
        ImageHostDouble host;
        auto frame = host.add(makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 300, 400)));
        frame->setImageScaleMode1(c.scaleMode);
        frame->setImagePath(wide, c.flags);
        const QRectF bounds = frame->framePath()->bounds();
        EXPECT_NEAR(bounds.width(), c.size.width(), 0.01) << c.what;
        EXPECT_NEAR(bounds.height(), c.size.height(), 0.01) << c.what;
        // The centre of the original 300 by 400 frame: a refit grows or shrinks around it and does
        // not keep the top left corner.
        EXPECT_NEAR(bounds.center().x(), 150, 0.01) << c.what;
        EXPECT_NEAR(bounds.center().y(), 200, 0.01) << c.what;
        EXPECT_EQ(frame->getFill1(), c.fill) << c.what;
        EXPECT_EQ(frame->getFrameAttribute(QStringLiteral("ImagePath")).toString(), wide) << c.what;
    }
}

TEST(FrameImage, RoutingAndRefusals)
{
    const QString picture = writePicture(QSize(10, 10), Qt::blue);
    // Addresses go through setImage(), which has to tell files from web addresses. A refused one
    // leaves the identifier at 0, the value of a frame without a picture.
    struct Case {
        const char *what;
        QString address;
        bool assigned;
    } cases[] = {
        {"absolute file", picture, true},
        {"file climbing out", QFileInfo(picture).path() + QStringLiteral("/../x/../") + QFileInfo(picture).fileName(),
         false},
        {"relative climbing out", QStringLiteral("../../etc/passwd"), false},
        {"plain http", QStringLiteral("http://127.0.0.1/picture.png"), false},
    };
    for (const Case &c : cases) {
        ImageHostDouble host;
        auto frame = host.add(makeFrame(BaseFrame::Oval));
        frame->setImage(c.address, 0);
        EXPECT_EQ(frame->getImageID1() != 0, c.assigned) << c.what;
    }
    // A rounded rectangle takes no image; a group of shapes passes it on.
    ImageHostDouble host;
    auto rounded = host.add(makeFrame(BaseFrame::RoundRectangle));
    rounded->setImagePath(picture, 0);
    EXPECT_EQ(rounded->getImageID1(), 0);
    auto member = makeFrame(BaseFrame::Rectangle);
    member->setParent(&host);
    auto group = host.add(makeGroup({member}));
    group->setImagePath(picture, 0);
    // The member gets the first identifier the host gives out, while the plain group keeps none
    // for itself.
    EXPECT_EQ(member->getImageID1(), 1);
    EXPECT_EQ(group->getImageID1(), 0);
}

// Undo of an assignment that refits and switches the fill off is one step
// that brings back picture, attributes, size, position and fill; redo
// repeats all of it.
TEST(FrameImage, UndoRestoresTheFormerIdentifier)
{
    const QString first = writePicture(QSize(10, 10), Qt::blue);
    const QString second = writePicture(QSize(20, 10), Qt::green);
    ImageHostDouble host;
    auto frame = host.add(makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 100, 100)));
    // Flags 0 leave size and fill alone, so the first picture sits in the 100 by 100 square with
    // the fill still on.
    frame->setImagePath(first, 0);
    frame->setImagePath(second, 3);
    struct State {
        double id;
        QString path;
        QSizeF size;
        qint64 fill;
    };
    // The square's diagonal is 141.42; the 20 by 10 picture refitted to it is 126.49 by 63.25. The
    // centre stays at (50, 50) in both states.
    const State before{1, first, {100, 100}, 1}, after{2, second, {126.49, 63.25}, 0};
    const auto expect = [&](const State &s, const char *what) {
        const QRectF b = frame->framePath()->bounds();
        EXPECT_EQ(frame->getImageID1(), s.id) << what;
        EXPECT_EQ(frame->getFrameAttribute(QStringLiteral("ImagePath")).toString(), s.path) << what;
        EXPECT_NEAR(b.width(), s.size.width(), 0.01) << what;
        EXPECT_NEAR(b.height(), s.size.height(), 0.01) << what;
        EXPECT_NEAR(b.center().x(), 50, 0.01) << what;
        EXPECT_NEAR(b.center().y(), 50, 0.01) << what;
        EXPECT_EQ(frame->getFill1(), s.fill) << what;
    };
    expect(after, "assigned");
    // The store dropped and re-added the first picture meanwhile: undo must
    // not look it up again by its path.
    host.paths.remove(1);
    host.undoManager()->undo();
    expect(before, "undone");
    host.undoManager()->redo();
    expect(after, "redone");
    host.undoManager()->undo();
    // The two assignments are two steps: the first undo here returns to the first picture, the
    // second to a frame that never had one.
    host.undoManager()->undo();
    EXPECT_EQ(frame->getImageID1(), 0);
    // The attribute must be gone again, not left behind as an empty string.
    EXPECT_TRUE(frame->getFrameAttribute(QStringLiteral("ImagePath")).isNull());
}

TEST(FrameImage, ValuesAcrossSubFrames)
{
    auto a = makeFrame(BaseFrame::Rectangle);
    auto b = makeFrame(BaseFrame::Rectangle);
    // These differ by 0.003, which the group treats as one common value, and it reports that of
    // the last member. At 40.004 against 60 it reports the mixed marker instead.
    a->setImageOpacity1(40.001f);
    b->setImageOpacity1(40.004f);
    auto group = makeGroup({a, b});
    EXPECT_FLOAT_EQ(group->getImageOpacity(), 40.004f);
    b->setImageOpacity1(60);
    EXPECT_EQ(group->getImageOpacity(), BaseFrame::kMixedFloat);
    a->setFlipH1(-100);
    // A horizontal flip counts 2 and a vertical one adds 1, so both together give 3.
    EXPECT_EQ(a->getImageFlip(), 2);
    a->setFlipV1(-100);
    EXPECT_EQ(a->getImageFlip(), 3);
    // Identifier 0 stands for no picture, so a frame without one must not claim to contain it.
    EXPECT_FALSE(a->isPresentImageID(0));
}

// A group that shows a picture hands it on only to members that take one.
TEST(AuditImage, ImageGroupPassesThePictureToMembersThatTakeOne)
{
    const QString picture = writePicture(QSize(10, 10), Qt::blue);
    ImageHostDouble host;
    auto shape = makeFrame(BaseFrame::Oval);
    auto text = makeFrame(BaseFrame::Text);
    auto group = makeGroup({shape, text});
    // The attribute alone marks the group as one that shows a picture. Without it the group would
    // keep identifier 0 and only pass the picture on, as in RoutingAndRefusals.
    group->setFrameAttribute(QStringLiteral("ImagePath"), picture);
    host.add(group);
    group->setImagePath(picture, 0);
    EXPECT_EQ(group->getImageID1(), 1);
    EXPECT_EQ(shape->getImageID1(), 1);
    EXPECT_EQ(text->getImageID1(), 0);
}

// A TLS server on 127.0.0.1 with a certificate made for the test, trusted
// by the process for its duration.
class LocalHttpsServer {
public:
    explicit LocalHttpsServer(QByteArray body) : m_body(std::move(body))
    {
        const QString dir = TestSupport::makeTempDir();
        const QString key = dir + QStringLiteral("/key.pem"), cert = dir + QStringLiteral("/cert.pem");
        ok = TestSupport::runProgram(QStringLiteral("openssl"),
                                     {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                      QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                                      QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                                      QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                                      QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert})
             == 0;
        if (!ok)
            return;
        QFile keyFile(key), certFile(cert);
        keyFile.open(QIODevice::ReadOnly);
        certFile.open(QIODevice::ReadOnly);
        const QSslCertificate certificate(certFile.readAll());
        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(certificate);
        server.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        m_server.setSslConfiguration(server);
        QSslConfiguration client = QSslConfiguration::defaultConfiguration();
        // The default configuration is shared by the whole process, so the former one is kept for
        // the destructor to put back.
        m_saved = client;
        client.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(client);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] {
            // QSslServer queues QSslSocket objects, which makes the downcast from QTcpSocket
            // valid.
            auto *socket = static_cast<QSslSocket *>(m_server.nextPendingConnection());
            if (!socket)
                return;
            QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
                // The blank line ends the request headers. A silent server reads the request but
                // sends nothing and leaves the connection open.
                if (!socket->readAll().contains("\r\n\r\n") || m_silent)
                    return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                              + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                // Closes only after the bytes still waiting have been written, so the body is not
                // cut off.
                socket->disconnectFromHost();
            });
        });
        // Without a port argument the system picks a free one; url() reads it back, so it is
        // meaningful only after this call succeeded.
        ok = m_server.listen(QHostAddress::LocalHost);
    }
    ~LocalHttpsServer() { QSslConfiguration::setDefaultConfiguration(m_saved); }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/picture.png").arg(m_server.serverPort()); }
    void setSilent(bool silent) { m_silent = silent; }
    // True once the certificate was made and the server listens; tests check it before they use
    // url().
    bool ok = false;

private:
    QSslServer m_server;
    QByteArray m_body;
    QSslConfiguration m_saved;
    bool m_silent = false;
};

QByteArray pngOf(const QSize &size)
{
    QFile file(writePicture(size, Qt::darkCyan));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(FrameImageDownload, ArrivesRefitsAndNotifies)
{
    LocalHttpsServer server(pngOf(QSize(200, 100)));
    ASSERT_TRUE(server.ok);
    ImageHostDouble host;
    auto frame = host.add(makeFrame(BaseFrame::Rectangle, QRectF(0, 0, 300, 400)));
    QObject observer;
    QEventLoop loop;
    const void *notified = nullptr;
    // Registered before the request starts, and for this frame as sender only, so the notification
    // cannot be missed or mistaken for another frame's.
    NotificationCenter::defaultCenter().addObserver(
        &observer, BaseFrame::kLoadImageFinishedNotification,
        [&](const Notification &n) {
            notified = n.sender;
            loop.quit();
        },
        frame.get());
    frame->setImage(server.url(), 1);
    // A limit for the failing case: the loop then ends with notified still null.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(notified, frame.get());
    EXPECT_NE(frame->getImageID1(), 0);
    EXPECT_NEAR(frame->framePath()->bounds().width(), 447.21, 0.01);
}

TEST(FrameImageDownload, FrameGoneBeforeTheReplyIsHarmless)
{
    LocalHttpsServer server(pngOf(QSize(20, 10)));
    ASSERT_TRUE(server.ok);
    ImageHostDouble host;
    {
        // The frame is not put in the host's list, which would keep it alive. It goes at the
        // closing brace, while the request is still under way.
        auto frame = makeFrame(BaseFrame::Rectangle);
        frame->setParent(&host);
        frame->setImage(server.url(), 1);
    }
    QEventLoop loop;
    // With the frame gone there is no notification to wait for, so the test gives the reply a
    // fixed time to arrive.
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
    // The late reply must not have stored a picture in the host.
    EXPECT_TRUE(host.paths.isEmpty());
}
} // namespace
