#include "update/FileDownloader.h"

#include "core/AppConfig.h"
#include "core/WholeFile.h"
#include "network/NetworkFailure.h"

#include <QFileInfo>
#include <QNetworkRequest>

namespace {

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A Location that is no address is still said, as the server sent it, within reason.
QString shownLocation(const QByteArray& location)
{
    constexpr int MaxShown = 200;
    QString shown = QString::fromUtf8(location.left(MaxShown * 4));
    // A format character (a direction override, say) would change how the rest of the message reads.
    for (QChar& c : shown) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            c = QChar::ReplacementCharacter;
    }
    if (shown.size() > MaxShown) {
        // Never half of a character outside the basic plane.
        const int cut = shown.at(MaxShown - 1).isHighSurrogate() ? MaxShown - 1 : MaxShown;
        shown = shown.left(cut) + QChar(0x2026);
    }
    return shown;
}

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
    m_redirects = 0;
    m_target = path;
    // Moved onto path only when whole, so a link of that name is replaced, never written through.
    // A part an earlier run left goes first; the new one is made afresh, not opened through a link.
    const QString partial = partialFile(path);
    QFile::remove(partial);
    m_file.setFileName(partial);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        emit downloadError(tr("无法在 %1 中创建安装包文件。").arg(QFileInfo(path).absolutePath()));
        return;
    }
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    get(url);
}

QString FileDownloader::partialFile(const QString& path)
{
    return path + QStringLiteral(".part");
}

void FileDownloader::get(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Over a kept-alive connection Qt sends a request again by itself when its answer breaks off,
    // and may then hand on the next answer under the first one's status.
    request.setRawHeader("Connection", "close");
    m_status = 0;
    m_location.clear();
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FileDownloader::onAnswerBegins);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &FileDownloader::onDownloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::onDownloadFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownloader::onReadyRead);
    m_url = url;
    m_idle.start(AppConfig::requestTimeoutMs());
}

void FileDownloader::cancel()
{
    stop();
}

void FileDownloader::onAnswerBegins()
{
    if (!m_reply)
        return;
    // A request Qt sent again brings a new answer on the same reply: its status and target are the
    // ones judged, and its body is the only one kept.
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_location = m_reply->rawHeader("Location");
    if (m_file.size() == 0)
        return;
    m_archive.reset();
    if (!m_file.seek(0) || !m_file.resize(0)) {
        stop();
        emit downloadError(tr("无法写入安装包文件，磁盘可能已满。"));
    }
}

void FileDownloader::followRedirect(const QByteArray& location)
{
    if (++m_redirects > MaxRedirects) {
        fail(tr("下载地址重定向次数过多（超过 %1 次），下载已停止。").arg(MaxRedirects));
        return;
    }
    const QUrl target = m_url.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
    if (!target.isValid()) {
        fail(tr("下载地址被转到了无效的地址：%1").arg(shownLocation(location)));
        return;
    }
    const bool downgrade = m_url.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
    if (downgrade || !isTrustedSource(target)) {
        // Only where it leads; an address without a host ("mailto:…") has nothing else to say.
        const QString shown = target.host().isEmpty()
            ? shownLocation(location)
            : target.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
        fail(tr("下载地址被转到了不可信的地址：%1").arg(shown));
        return;
    }
    m_reply->disconnect(this);
    forgetReply();
    get(target);
}

void FileDownloader::onReadyRead()
{
    if (!m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (!chunk.isEmpty())
        m_idle.start();
    // A redirect's or an error page's body is no part of the package.
    if (!isSuccess(m_status))
        return;
    m_archive.feed(chunk);
    if (m_file.write(chunk) != chunk.size()) {
        stop();
        emit downloadError(tr("无法写入安装包文件，磁盘可能已满。"));
    }
}

void FileDownloader::onDownloadProgress(qlonglong bytesRead, qlonglong totalBytes)
{
    if (m_reply && isSuccess(m_status))
        emit downloadProgress(bytesRead, totalBytes);
}

void FileDownloader::onDownloadFinished()
{
    if (!m_reply)
        return;
    const int httpStatus = m_status;
    const QByteArray location = m_location;
    if (m_reply->error() == QNetworkReply::NoError && isRedirect(httpStatus) && !location.isEmpty()) {
        followRedirect(location);
        return;
    }
    // The status says more than the error Qt makes of it.
    if (httpStatus != 0 && !isSuccess(httpStatus)) {
        fail(tr("服务器返回 HTTP %1，下载失败。").arg(httpStatus));
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(tr("下载失败：%1").arg(NetworkFailure::text(m_reply->error())));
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
        fail(tr("下载不完整：只收到 %1 字节，共 %2 字节。").arg(m_file.size()).arg(announced.toLongLong()));
        return;
    }
    if (!m_archive.isWhole()) {
        fail(tr("下载的文件不是完整的 Debian 软件包。"));
        return;
    }
    forgetReply();
    if (!WholeFile::commitOnto(m_file, m_target)) {
        emit downloadError(tr("无法写入安装包文件，磁盘可能已满。"));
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
    // The target stays as it was.
    if (m_file.isOpen())
        m_file.remove();
}

void FileDownloader::forgetReply()
{
    m_idle.stop();
    if (m_reply)
        m_reply->deleteLater();
    m_reply = nullptr;
}
