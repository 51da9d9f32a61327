#pragma once

#include <QByteArray>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads the bytes of one web address on the main thread: https only,
// at most maxBytes() and within timeoutMsec(); redirects never lead to a
// less safe scheme. The finish operation receives the bytes, or the error
// code (never 0) when the download was refused, failed, grew too large or
// took too long.
class internetImage {
public:
    using Finish = std::function<void(const QByteArray &data, int error)>;

    // Error codes of refusals made here (network errors keep their own).
    static constexpr int kNotHttps = -1;
    static constexpr int kTooLarge = -2;

    static void loadInternetImage(const QUrl &url, Finish finish);

    static qint64 maxBytes();
    static int timeoutMsec();
    // Limits for tests; values not above 0 restore the defaults.
    static void setLimits(qint64 bytes, int msec);

private:
    static QNetworkAccessManager &network();
};
