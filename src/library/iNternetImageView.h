#pragma once

#include "ScrollNSImageView.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>

#include <memory>

class QNetworkAccessManager;

// The grid of the web image search: the hits of a search, ten a page and
// at most ten pages, each shown by its preview image and carrying its web
// address. The service's https address and key are the settings
// "WebImageSearchAddress" and "WebImageSearchKey"; without them nothing is
// sent. Only https is used, answers and pictures are size- and
// time-limited, and the answers of an earlier search are dropped.
class iNternetImageView : public ScrollNSImageView {
    Q_OBJECT
public:
    static constexpr int kHitsPerPage = 10;
    static constexpr int kMaximumPages = 10;
    static constexpr int kMaximumRetries = 2;
    static constexpr qint64 kMaximumAnswerBytes = qint64(1) << 20;
    static constexpr qint64 kMaximumImageBytes = qint64(8) << 20;

    explicit iNternetImageView(QWidget *parent = nullptr);
    ~iNternetImageView() override;

    // Whether the search can be used; otherwise why not, for the user.
    static bool isAvailable(QString *why = nullptr);

    // Starts a new search for the text; false when nothing is sent.
    bool loadPhotoImages(const QString &text);
    // The request address up to "page=", or empty without settings.
    QString searchUrl() const;

    QString searchPattern() const { return m_searchPattern; }
    qint64 currentPageIndex() const { return m_currentPageIndex; }
    qint64 pageCount() const { return m_pageCount; }
    // True while a search waits for an answer or its pictures.
    bool isSearching() const { return m_reply != nullptr || m_pendingImages > 0; }

    // A hit of an answer: the address a cell carries and the one its
    // picture is loaded from.
    struct Hit {
        QString path;
        QString imageAddress;
    };
    // The hits of an answer (at most a page) and its "totalHits"; false when
    // the answer is no JSON object.
    static bool parseAnswer(const QByteArray &answer, QList<Hit> *hits, qint64 *totalHits);

    // For a private certificate authority (the tests) and short waits.
    void setSslConfiguration(const QSslConfiguration &configuration) { m_ssl = configuration; }
    void setTransferTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

private:
    struct PageOfHits;

    void requestPage(const QString &page);
    void answerArrived(QNetworkReply *reply, quint64 search);
    void processResponse(const QByteArray &answer, quint64 search);
    void requestHitImage(const std::shared_ptr<PageOfHits> &page, int index, const QString &address, quint64 search);
    void pageOfHitsDone(const std::shared_ptr<PageOfHits> &page, quint64 search);
    void requestNextPage();
    QNetworkReply *get(const QString &address, qint64 maximumBytes);
    void abortAll();

    QNetworkAccessManager *m_network = nullptr;
    QSslConfiguration m_ssl = QSslConfiguration::defaultConfiguration();
    int m_timeoutMs = 20000;
    quint64 m_search = 0;
    QString m_searchPattern;
    qint64 m_currentPageIndex = 0;
    qint64 m_pageCount = 0;
    int m_retries = 0;
    QPointer<QNetworkReply> m_reply;
    int m_pendingImages = 0;
    QList<QPointer<QNetworkReply>> m_imageReplies;
};
