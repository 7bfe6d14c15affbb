#include "update/FileDownloader.h"

#include "core/AppConfig.h"

#include <QNetworkRequest>

namespace {

constexpr int MaxRedirects = 5;

} // namespace

FileDownloader::FileDownloader(QObject* parent) : QObject(parent)
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_reply)
            fail(tr("服务器长时间没有发送数据，下载已停止。"));
    });
}

bool FileDownloader::isTrustedSource(const QUrl& source)
{
    if (source.scheme() == QLatin1String("https"))
        return true;
    const QUrl api(AppConfig::apiUrl());
    return source.scheme() == QLatin1String("http") && api.scheme() == QLatin1String("http")
           && source.host().compare(api.host(), Qt::CaseInsensitive) == 0 && source.port(80) == api.port(80);
}

FileDownloader::~FileDownloader()
{
    stop();
}

void FileDownloader::download(const QUrl& url, const QString& path)
{
    stop();
    m_archive.reset();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly)) {
        emit downloadError(QStringLiteral("Failed to open output file: %1").arg(m_file.errorString()));
        return;
    }
    QNetworkRequest request(url);
    // Redirects are followed a few times, each only to a trusted source and never from https down
    // to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &FileDownloader::onDownloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::onDownloadFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &FileDownloader::onDownloadError);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownloader::onReadyRead);
    connect(m_reply, &QNetworkReply::redirected, this, &FileDownloader::onRedirected);
    m_url = url;
    m_idle.start(AppConfig::requestTimeoutMs());
}

void FileDownloader::cancel()
{
    stop();
}

void FileDownloader::onRedirected(const QUrl& target)
{
    if (!m_reply)
        return;
    const bool downgrade = m_url.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
    if (downgrade || !isTrustedSource(target)) {
        fail(tr("下载地址被转到了不可信的地址：%1").arg(
            target.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)));
        return;
    }
    m_url = target;
    emit m_reply->redirectAllowed();
}

void FileDownloader::onReadyRead()
{
    if (!m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (!chunk.isEmpty())
        m_idle.start();
    m_archive.feed(chunk);
    if (m_file.write(chunk) != chunk.size()) {
        const QString why = QStringLiteral("Failed to write output file: %1").arg(m_file.errorString());
        stop();
        emit downloadError(why);
    }
}

void FileDownloader::onDownloadProgress(qlonglong bytesRead, qlonglong totalBytes)
{
    if (m_reply)
        emit downloadProgress(bytesRead, totalBytes);
}

void FileDownloader::onDownloadError(QNetworkReply::NetworkError)
{
    if (m_reply)
        fail(m_reply->errorString());
}

void FileDownloader::onDownloadFinished()
{
    if (!m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(m_reply->errorString());
        return;
    }
    if (status < 200 || status > 299) {
        fail(QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    onReadyRead();
    if (!m_reply)
        return;
    // Qt may report a connection cut short as a finished reply: a package is whole only when it
    // has as many bytes as the server announced (unless they came compressed).
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (announced.isValid() && (encoding.isEmpty() || encoding == "identity") && m_file.size() != announced.toLongLong()) {
        fail(QStringLiteral("The download ended after %1 of %2 bytes").arg(m_file.size()).arg(announced.toLongLong()));
        return;
    }
    if (!m_archive.isWhole()) {
        fail(QStringLiteral("The download is not a whole Debian package"));
        return;
    }
    forgetReply();
    if (!m_file.commit()) {
        emit downloadError(QStringLiteral("Failed to write output file: %1").arg(m_file.errorString()));
        return;
    }
    emit downloadFinished();
}

void FileDownloader::fail(const QString& errorString)
{
    if (m_reply)
        m_reply->disconnect(this);
    forgetReply();
    discardFile();
    emit downloadError(errorString);
}

void FileDownloader::stop()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    forgetReply();
    discardFile();
}

void FileDownloader::discardFile()
{
    if (!m_file.isOpen())
        return;
    // A cancelled save file drops its temporary copy on commit; the target stays as it was.
    m_file.cancelWriting();
    m_file.commit();
}

void FileDownloader::forgetReply()
{
    m_idle.stop();
    if (m_reply)
        m_reply->deleteLater();
    m_reply = nullptr;
}
