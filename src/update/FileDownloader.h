#pragma once

#include "update/DebArchiveCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QFile>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>

// Fetches a Debian package into one file. The file appears under its name only when a whole
// package has arrived with a success status: a cut, stalled or refused transfer, or a page served
// in its place, never leaves a package to install.
class FileDownloader : public QObject
{
    Q_OBJECT
public:
    explicit FileDownloader(QObject* parent = nullptr);
    ~FileDownloader() override;

    void download(const QUrl& url, const QString& path);
    // Where a download into path is written until it is whole.
    static QString partialFile(const QString& path);
    // Stops the transfer without a signal: the user chose it, nothing failed.
    void cancel();
    // https, or plain http only when the service's own API is plain http on that host and port
    // (the stand-in's case). Every hop of a redirect is held to it as well.
    static bool isTrustedSource(const QUrl& source);
    // Redirects followed before a download gives up.
    static constexpr int MaxRedirects = 5;
    bool isRunning() const { return m_reply != nullptr; }

signals:
    // totalBytes is -1 while the size is unknown.
    void downloadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void downloadFinished();
    void downloadError(QString errorString);

private slots:
    void onAnswerBegins();
    void onDownloadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void onDownloadFinished();
    void onReadyRead();

private:
    // One request per hop: Qt's own redirect following loses or repeats hops after the first.
    void get(const QUrl& url);
    void followRedirect(const QByteArray& location);
    void fail(const QString& errorString);
    // Drops the running transfer and its unfinished file without a signal.
    void stop();
    void discardFile();
    void forgetReply();

    // Made with the first download: a network manager loads Qt's bearer plugins, which start-up
    // need not wait for.
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QNetworkReply* m_reply = nullptr;
    QFile m_file; // the partial file
    QString m_target;
    DebArchiveCheck m_archive;
    QUrl m_url; // where the transfer is now, after the redirects so far
    // Of the answer whose body is being written.
    int m_status = 0;
    QByteArray m_location;
    int m_redirects = 0;
    // Runs out when no byte came for the request time-out: a reply may stall, or never end.
    QTimer m_idle;
};
