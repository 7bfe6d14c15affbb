#include "filetrans/FileTransCtrl.h"

#include "core/Constant.h"
#include "core/FileTaskStatus.h"
#include "core/Hud.h"
#include "core/Log.h"
#include "core/QuickStorage.h"
#include "core/State.h"
#include "core/TimeUtil.h"
#include "core/User.h"
#include "core/Util.h"
#include "core/WeakOwner.h"
#include "core/WholeFile.h"
#include "filetrans/FileTransService.h"
#include "network/NetworkFailure.h"
#include "network/RequestService.h"
#include "platform/FileDialogs.h"
#include "shell/GlobalCtrl.h"
#include "update/VexilService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

const QString Main = QStringLiteral("main");

QString str(const QVariantMap& map, const char* key)
{
    return map.value(QLatin1String(key)).toString();
}

int rowOf(const QString& fileId)
{
    const QList<FileTaskRecord>& history = State::instance()->fileTransHistory;
    for (int row = 0; row < history.size(); ++row) {
        if (history.at(row).file_id == fileId)
            return row;
    }
    return -1;
}

// The row of fileId when its record is of the kind asked for, else -1.
int rowOf(const QString& fileId, bool (FileTaskRecord::*kind)() const)
{
    const int row = rowOf(fileId);
    return row >= 0 && (State::instance()->fileTransHistory.at(row).*kind)() ? row : -1;
}

// The service's own answer that it has no such task. Any other refusal (its database, its load)
// says nothing about the task, which is asked about again at a later tick.
bool taskRefused(const QVariantMap& reply)
{
    if (NetworkFailure::fromTransport(reply))
        return false;
    const QString code = reply.value(QStringLiteral("header")).toMap().value(QStringLiteral("ret_code")).toString();
    return code.compare(QLatin1String("file-not-found"), Qt::CaseInsensitive) == 0;
}

// The service's words about a refusal: those it puts in its header come first.
QString refusalText(const QVariantMap& reply)
{
    const QString own = reply.value(QStringLiteral("header")).toMap().value(QStringLiteral("message")).toString();
    return own.isEmpty() ? NetworkFailure::describe(reply) : own;
}

bool validType(const QString& type)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    return pattern.match(type).hasMatch();
}

// Every controller alive, oldest first.
QList<FileTransCtrl*>& controllers()
{
    static QList<FileTransCtrl*> alive;
    return alive;
}

// The task list is one, whoever reads it: reads are numbered and changes counted across every
// controller and read-back, so that a read sent before a change is never shown after it.
struct ListBook
{
    quint64 readsSent = 0;
    quint64 readShown = 0;
    quint64 changes = 0;
    int inFlight = 0;
    // A list of that login has been shown.
    bool shown = false;
    User::Signature shownFor;
};

ListBook& listBook()
{
    static ListBook book;
    return book;
}

// The list shown or the tasks polled changed: a list read sent before is older than them.
void listChanged()
{
    ++listBook().changes;
}

// Tasks the user cancelled or deleted whose removal has not been answered: never polled, by
// this page or the next.
QSet<QString>& leavingTasks()
{
    static QSet<QString> leaving;
    return leaving;
}

PendingUploads& pendingUploads()
{
    static PendingUploads uploads;
    return uploads;
}

// The upload while its task is still not known: not told by a list, sent again, or of an ended login.
QSharedPointer<PendingUpload> stillPending(const QWeakPointer<PendingUpload>& upload)
{
    const QSharedPointer<PendingUpload> pending = upload.toStrongRef();
    return pending && pendingUploads().holds(pending) ? pending : QSharedPointer<PendingUpload>();
}

// One record per task, however often the service lists it.
QList<FileTaskRecord> tasksOf(const QVariantMap& reply)
{
    QList<FileTaskRecord> listed;
    QSet<QString> ids;
    for (const QVariant& item : reply.value(QStringLiteral("file_list")).toList()) {
        const FileTaskRecord record = Constant::fileTaskFromMap(item.toMap());
        if (!ids.contains(record.file_id)) {
            ids.insert(record.file_id);
            listed.append(record);
        }
    }
    return listed;
}

// A new attempt of the file takes the place of its rows whose outcome is unknown; another file
// of that name keeps its own.
void dropUnknownUploads(const QString& path)
{
    pendingUploads().forgetFile(path);
    State* state = State::instance();
    QList<FileTaskRecord>& history = state->fileTransHistory;
    const auto gone = std::remove_if(history.begin(), history.end(), [&path](const FileTaskRecord& record) {
        return record.progressState == FileTaskStatus::UploadUnknown && record.localPath == path;
    });
    if (gone == history.end())
        return;
    history.erase(gone, history.end());
    emit state->fileTransHistoryChange(0);
}

void onLangTableLoaded(bool ok, const QVariantMap& table)
{
    if (!ok)
        return;
    State* state = State::instance();
    state->setFileTransLangData(table);
    emit state->fileTransHistoryChange(0); // the rows show language names
    state->setFileTransSourceLang(QString());
    state->setFileTransTargetLang(QString());
}

} // namespace

FileTransCtrl::FileTransCtrl(QObject* parent)
    : QObject(parent)
    , service(new FileTransService)
{
    for (const QString& type : Constant::instance()->suffixList())
        fileFilter += QStringLiteral("*.") + type + QLatin1Char(' ');
    fileFilter = QStringLiteral("Any files (%1)").arg(fileFilter);
    controllers().append(this);
    startCheckRuntime(true);
    connect(State::instance(), &State::windowActiveChange, this, &FileTransCtrl::onWindowActiveChanged);
    connect(State::instance(), &State::accountDataForgotten, this, &FileTransCtrl::forgetAccount);
}

FileTransCtrl::~FileTransCtrl()
{
    controllers().removeOne(this);
    delete checkTimer;
}

QSharedPointer<FileTransCtrl> FileTransCtrl::listKeeper()
{
    return controllers().isEmpty() ? QSharedPointer<FileTransCtrl>() : controllers().last()->sharedFromThis();
}

bool FileTransCtrl::keepsTheList() const
{
    return !controllers().isEmpty() && controllers().last() == this;
}

void FileTransCtrl::stopPolling()
{
    stopCheckRuntime();
    listRetryAt = 0;
    QMutexLocker lock(&pollMutex);
    pollStates.clear();
}

void FileTransCtrl::init()
{
    State* state = State::instance();
    state->setFileTransSourceLang(QString());
    state->setFileTransTargetLang(QString());
    pollShownTasks();
    updateTransList();
    loadSupportLang(false);
    VexilService::instance()->reportPv(QStringLiteral("parlavine_file_trans"));
}

void FileTransCtrl::loadSupportLang(bool force)
{
    if (!force && State::instance()->fileTransLangData().size() > 3)
        return;
    service->supportLang(onLangTableLoaded, false);
}

bool FileTransCtrl::checkLangSupport(const QString& feature, const QString& sourceLang,
                                     const QString& targetLang) const
{
    return TextTransService::pairRefused(State::instance()->fileTransLangData(), feature, sourceLang, targetLang);
}

// ---- Submission ---------------------------------------------------------------------------

void FileTransCtrl::translation(const QString& path, const QString& sourceLang, const QString& targetLang,
                                const QString& domain)
{
    // A drop hands over file URLs, encoded: spaces, "#", "%" and other scripts come back here.
    const QString local = path.startsWith(QLatin1String("file:")) ? QUrl(path).toLocalFile() : path;
    checkAndSubmit(local, sourceLang, targetLang, domain, false);
}

void FileTransCtrl::checkAndSubmit(const QString& path, const QString& sourceLang, const QString& targetLang,
                                   const QString& domain, bool queued, bool repetitionAsked)
{
    if (checkLangSupport(QStringLiteral("trans_file"), sourceLang, targetLang)) {
        Hud::warningInWindow(tr("当前语种对不支持文件翻译, 请重新选择"), QString(), {}, Main);
        stopped(queued);
        return;
    }
    const QFileInfo info(path);
    if (info.isDir()) {
        Hud::warningInWindow(tr("不能翻译文件夹"), QDir(path).dirName(), {}, Main);
        stopped(queued);
        return;
    }
    if (!info.isFile()) {
        log(QStringLiteral("fileTrans-not exist:%1"), path);
        Hud::warningInWindow(tr("文件不存在"), QString(), {}, Main);
        stopped(queued);
        return;
    }
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString type = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    log(QStringLiteral("fileTrans-name:%1, %2"), name, type);
    if (!Constant::instance()->suffixList().contains(type)) {
        Hud::warningInWindow(tr("文件翻译不支持该类型") + QStringLiteral(":") + type, QString(), {}, Main);
        stopped(queued);
        return;
    }
    // An upload of that name whose task is not known may have made one already, whichever page
    // sent it.
    if (submittedNames.contains(name) || (!repetitionAsked && pendingUploads().hasName(name))) {
        askRepetition(path, name, sourceLang, targetLang, domain, queued);
        return;
    }
    submit(PendingUpload(path, name, type, sourceLang, targetLang, domain), queued);
}

void FileTransCtrl::stopped(bool queued)
{
    if (queued)
        translateNext();
}

void FileTransCtrl::askRepetition(const QString& path, const QString& name, const QString& sourceLang,
                                  const QString& targetLang, const QString& domain, bool queued)
{
    // Weak: a question nobody answers must not keep a released controller polling.
    const Weak weak = sharedFromThis();
    // A second task is paid by the account that asked: the question goes with its login.
    Hud::askAboutAccount(
        tr("重复提交翻译任务，是否继续？"), tr("翻译文件：%1").arg(name),
        WeakOwner::ifAlive(weak,
                           [path, name, sourceLang, targetLang, domain, queued](FileTransCtrl& self) {
                               self.submittedNames.removeOne(name);
                               dropUnknownUploads(path);
                               self.checkAndSubmit(path, sourceLang, targetLang, domain, queued, true);
                           }),
        Main, WeakOwner::ifAlive(weak, [queued](FileTransCtrl& self) { self.stopped(queued); }));
}

void FileTransCtrl::submit(const PendingUpload& upload, bool queued)
{
    QFile probe(upload.path);
    if (!probe.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("fileTrans-cant open io:%1"), upload.path);
        Hud::warning(tr("文件读取失败"), upload.path, Main);
        stopped(queued);
        return;
    }
    probe.close();
    // Before encoding starts: a second drop meanwhile is a repetition.
    submittedNames.append(upload.name);
    PendingUpload sent = upload;
    sent.sentFor = User::instance()->signature();
    sent.othersTasks = listedIds();
    sent.olderTasksKnown = listShown();
    sent.readsBefore = listBook().readsSent;
    const Upload pending = pendingUploads().add(sent);
    // The reply is awaited even when the page is left: it moves the queue on and lists the task,
    // unless its login has ended meanwhile and took the queue and the list with it.
    const QSharedPointer<FileTransCtrl> self = sharedFromThis();
    service->submitFile(upload.path, upload.name, upload.type, upload.sourceLang, upload.targetLang, upload.domain,
                        [self, pending](bool ok, const QVariantMap& reply) {
                            if (User::instance()->isStill(pending->sentFor))
                                self->onSubmitted(ok, reply, pending);
                        });
}

void FileTransCtrl::transWithBrowser(const QString& sourceLang, const QString& targetLang)
{
    // The dialog's loop may release this controller (a Session-Out, for one).
    const QSharedPointer<FileTransCtrl> keep = sharedFromThis();
    const QString folder = QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/Downloads/"));
    log(QStringLiteral("transWithBrowser-open:%1"), fileFilter);
    GlobalCtrl::instance()->fileDialogOpen = true;
    const QStringList files = FileDialogs::current().openFiles(QString(), folder, fileFilter);
    if (GlobalCtrl* shell = GlobalCtrl::instance())
        shell->fileDialogOpen = false;
    log(QStringLiteral("transWithBrowser-close"));
    if (files.isEmpty())
        return;
    for (const QString& file : files) {
        log(QStringLiteral("transWithBrowser-select: %1"), file);
        pendingFiles.append({{QStringLiteral("path"), file},
                             {QStringLiteral("sourceLang"), sourceLang},
                             {QStringLiteral("targetLang"), targetLang}});
    }
    translateNext();
}

void FileTransCtrl::translateNext()
{
    if (pendingFiles.isEmpty()) {
        State::instance()->setFileTransStatus(0);
        return;
    }
    State::instance()->setFileTransStatus(4);
    const QVariantMap file = pendingFiles.takeFirst();
    checkAndSubmit(str(file, "path"), str(file, "sourceLang"), str(file, "targetLang"), QString(), true);
}

void FileTransCtrl::onSubmitted(bool ok, const QVariantMap& reply, const Upload& upload)
{
    translateNext();
    PendingUploads& pending = pendingUploads();
    if (!ok) {
        if (reply.value(QStringLiteral("readFailed")).toBool()) {
            pending.remove(upload);
            submittedNames.removeOne(upload->name);
            Hud::warning(tr("文件读取失败"), upload->name, Main);
        } else if (reply.value(QStringLiteral("exception")).toBool()) {
            pending.remove(upload);
            submittedNames.removeOne(upload->name);
            Hud::error(tr("文件翻译异常"), QString(), {}, Main);
        } else if (NetworkFailure::outcomeUnknown(reply)) {
            // The service may hold the task: the list shows what it holds, and no failed row offers
            // to send it again. A list read since the sending may have told it already. The service
            // has told the user already.
            if (upload->foundTask.isEmpty()) {
                upload->phase = PendingUpload::ReadingBack;
                upload->readsLeft = ReadBackTries;
                readBack(upload);
            }
        } else {
            // The service has told the user already.
            pending.remove(upload);
            keepFailedUpload(*upload, NetworkFailure::describe(reply), FileTaskStatus::UploadFailed);
        }
        return;
    }
    const QString id = str(reply, "file_id");
    if (id.isEmpty()) {
        pending.remove(upload);
        // No task to follow: polling "" would go on for ever.
        const QString reason = tr("服务器未返回任务编号");
        Hud::warningInWindow(tr("文件上传失败"), reason, {}, Main);
        keepFailedUpload(*upload, reason, FileTaskStatus::UploadFailed);
        return;
    }
    pending.answered(upload, id);
    // Listed and polled by the page shown now, whichever page sent it.
    const QSharedPointer<FileTransCtrl> keeper = listKeeper();
    (keeper ? keeper.data() : this)->showSubmitted(reply, *upload);
}

void FileTransCtrl::showSubmitted(const QVariantMap& reply, const PendingUpload& upload)
{
    const QString id = str(reply, "file_id");
    // A list read since the sending shows the task already, and what it shows is newer than this
    // answer: the row stays as it is, the only one of the task.
    if (rowOf(id) < 0) {
        listChanged();
        FileTaskRecord record = Constant::fileTaskFromMap(reply);
        if (record.file_name.isEmpty()) {
            record.file_name = upload.name;
            record.fileType = upload.type;
        }
        record.source_lang = upload.sourceLang;
        record.target_lang = upload.targetLang;
        record.progress = 0;
        Constant::fileTaskStatus(record, QStringLiteral("preparing"), QString());
        State* state = State::instance();
        state->fileTransHistory.prepend(record);
        emit state->fileTransHistoryChange(0);
    }
    pollTask(id);
}

QStringList FileTransCtrl::listedIds()
{
    QStringList ids;
    for (const FileTaskRecord& record : qAsConst(State::instance()->fileTransHistory))
        ids.append(record.file_id);
    return ids;
}

bool FileTransCtrl::listShown()
{
    const ListBook& book = listBook();
    return book.shown && User::instance()->isStill(book.shownFor);
}

void FileTransCtrl::readBack(const QWeakPointer<PendingUpload>& upload)
{
    if (!stillPending(upload))
        return;
    // The service may still be reading the document or creating its task: a read that comes too
    // early is made again, later each time. The page shown meanwhile, if any, shows what it reads.
    readList([upload] {
        const Upload pending = stillPending(upload);
        if (!pending)
            return;
        if (pending->readsLeft == 0) {
            uploadOutcomeUnknown(*pending);
            return;
        }
        const int waitMs = ReadBackMs << (ReadBackTries - pending->readsLeft);
        --pending->readsLeft;
        QTimer::singleShot(waitMs, QCoreApplication::instance(), [upload] { readBack(upload); });
    });
}

void FileTransCtrl::uploadOutcomeUnknown(PendingUpload& upload)
{
    // However the reads went, the service may have the task and list it later. The name stays a
    // repetition: sending it again may make a second task, which the user is asked about.
    const QString reason = tr("未能确认服务器是否收到该文件");
    Hud::warningInWindow(reason, tr("如果服务器已收到，该文件会出现在列表中"), {}, Main);
    upload.phase = PendingUpload::Unknown;
    upload.rowId = keepFailedUpload(upload, reason, FileTaskStatus::UploadUnknown);
}

QString FileTransCtrl::keepFailedUpload(const PendingUpload& upload, const QString& reason, int state)
{
    static int lastLocalId = 0;
    // Not a server id: no check, download or removal is ever sent for it.
    FileTaskRecord record(QStringLiteral("upload-failed:%1").arg(++lastLocalId), upload.name);
    record.fileType = upload.type;
    record.source_lang = upload.sourceLang;
    record.target_lang = upload.targetLang;
    record.progress = -1;
    record.progressState = state;
    record.statusText = reason.isEmpty() ? tr("服务器异常，请稍后重试") : reason;
    record.error_message = record.statusText;
    record.localPath = upload.path;
    record.text_domain = upload.domain;
    State* shown = State::instance();
    shown->fileTransHistory.prepend(record);
    emit shown->fileTransHistoryChange(0);
    return record.file_id;
}

void FileTransCtrl::retryUpload(const QString& fileId)
{
    const int row = rowOf(fileId, &FileTaskRecord::isFailedUpload);
    if (row < 0)
        return;
    State* state = State::instance();
    const FileTaskRecord failed = state->fileTransHistory.at(row);
    // The service may hold an attempt whose outcome is unknown: sending it again is asked about
    // first, and then takes the row's place.
    if (failed.progressState == FileTaskStatus::UploadUnknown) {
        askRepetition(failed.localPath, failed.file_name, failed.source_lang, failed.target_lang, failed.text_domain,
                      false);
        return;
    }
    state->fileTransHistory.removeAt(row);
    emit state->fileTransHistoryChange(0);
    // Asked for by the user: the earlier attempt is no repetition.
    submittedNames.removeOne(failed.file_name);
    checkAndSubmit(failed.localPath, failed.source_lang, failed.target_lang, failed.text_domain, false);
}

// ---- Polling ------------------------------------------------------------------------------

void FileTransCtrl::setPollState(const QString& fileId, int state)
{
    QMutexLocker lock(&pollMutex);
    pollStates.insert(fileId, state);
}

void FileTransCtrl::dropPoll(const QString& fileId)
{
    QMutexLocker lock(&pollMutex);
    pollStates.remove(fileId);
}

QMap<QString, int> FileTransCtrl::pollSnapshot()
{
    QMutexLocker lock(&pollMutex);
    return pollStates;
}

int FileTransCtrl::pollInterval() const
{
    return checkTimer ? checkTimer->interval() : 0;
}

void FileTransCtrl::startCheckRuntime(bool quick)
{
    log(QStringLiteral("~~~~startCheckRuntime~~~~: %1"), quick ? QStringLiteral("quick") : QStringLiteral("slow"));
    stopCheckRuntime();
    checkTimer = new QTimer(this);
    checkTimer->setInterval(quick ? QuickPollMs : SlowPollMs);
    connect(checkTimer, &QTimer::timeout, this, &FileTransCtrl::checkTransProcess);
    checkTimer->start();
}

void FileTransCtrl::stopCheckRuntime()
{
    if (!checkTimer)
        return;
    log(QStringLiteral("~~~~stopCheckRuntime~~~~"));
    checkTimer->stop();
    checkTimer->disconnect();
    checkTimer->deleteLater(); // may be the timer whose tick is running
    checkTimer = nullptr;
}

bool FileTransCtrl::shouldPoll(const FileTaskRecord& record)
{
    return !record.isLocalOnly() && Constant::isUnfinished(record) && !leavingTasks().contains(record.file_id);
}

void FileTransCtrl::pollTask(const QString& fileId)
{
    const int row = rowOf(fileId);
    if (row < 0 || !shouldPoll(State::instance()->fileTransHistory.at(row)))
        return;
    QMutexLocker lock(&pollMutex);
    if (!pollStates.contains(fileId))
        pollStates.insert(fileId, Waiting);
    lock.unlock();
    if (!checkTimer)
        startCheckRuntime(true);
}

void FileTransCtrl::pollShownTasks()
{
    QMutexLocker lock(&pollMutex);
    for (const FileTaskRecord& record : qAsConst(State::instance()->fileTransHistory)) {
        if (shouldPoll(record) && !pollStates.contains(record.file_id))
            pollStates.insert(record.file_id, Waiting);
    }
}

void FileTransCtrl::onWindowActiveChanged()
{
    if (keepsTheList())
        startCheckRuntime(State::instance()->windowActive());
}

void FileTransCtrl::forgetAccount()
{
    // Released at a sign-out, but an answer on its way may keep this controller a while: it asks
    // nothing more about the ended login's tasks.
    stopPolling();
}

void FileTransCtrl::checkTransProcess()
{
    if (!keepsTheList()) {
        stopPolling();
        return;
    }
    if (listRetryAt != 0 && listBook().inFlight == 0 && TimeUtil::currentMSecsSinceEpoch() >= listRetryAt)
        updateTransList();
    QMap<QString, int> states = pollSnapshot();
    if (states.isEmpty() && listRetryAt == 0) {
        log(QStringLiteral("~~~~checkTransProcess: stop"));
        stopCheckRuntime();
        return;
    }
    log(QStringLiteral("~~~~checkTransProcess: check"));
    QStringList first;
    QStringList waiting;
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        if (it.value() == First)
            first.append(it.key());
        else if (it.value() != InFlight)
            waiting.append(it.key());
    }
    int started = 0;
    for (const QString& id : qAsConst(first)) {
        if (started == ChecksPerTick)
            break;
        setPollState(id, InFlight);
        transProcess(id);
        ++started;
    }
    for (const QString& id : qAsConst(waiting)) {
        if (started < ChecksPerTick) {
            setPollState(id, InFlight);
            transProcess(id);
            ++started;
        } else {
            setPollState(id, First);
        }
    }
}

void FileTransCtrl::transProcess(const QString& fileId)
{
    log(QStringLiteral("transProcess: %1"), fileId);
    if (fileId.isEmpty())
        return;
    const Weak weak = sharedFromThis();
    const User::Signature sentFor = User::instance()->signature();
    service->checkProcess(fileId, [weak, fileId, sentFor](bool ok, const QVariantMap& reply) {
        const QSharedPointer<FileTransCtrl> self = weak.toStrongRef();
        // A page opened since checks its tasks itself.
        if (self && self->keepsTheList() && User::instance()->isStill(sentFor))
            self->onProcessChecked(fileId, ok, reply);
    });
}

void FileTransCtrl::onProcessChecked(const QString& keptId, bool ok, const QVariantMap& reply)
{
    QMutexLocker lock(&pollMutex);
    if (!ok) {
        // A task dropped meanwhile (cancelled, removed, no longer listed) is neither brought back
        // nor said to have failed.
        if (!pollStates.contains(keptId))
            return;
        pollStates.insert(keptId, Waiting);
        lock.unlock();
        if (taskRefused(reply))
            onTaskUnknown(keptId, reply);
        else
            onCheckFailed(reply);
        return;
    }
    // An answer is about the listed task it names: answers of checks sent side by side may cross.
    QString id = str(reply, "file_id");
    if (rowOf(id) < 0)
        id = keptId;
    if (id != keptId && pollStates.value(keptId, -1) == InFlight)
        pollStates.insert(keptId, Waiting);
    // Nor is a success brought back for a task dropped meanwhile.
    if (!pollStates.contains(id))
        return;
    lock.unlock();
    checkFailureShown = false;
    log(QStringLiteral("checkProcess-success:%1, %2"), id, QString::number(reply.value("progress").toInt()));
    const int row = rowOf(id);
    if (row < 0) {
        dropPoll(id); // nothing to show it in; the next list load brings it back if it runs on
        return;
    }
    applyProgress(row, id, reply);
}

void FileTransCtrl::applyProgress(int row, const QString& fileId, const QVariantMap& reply)
{
    State* state = State::instance();
    FileTaskRecord& record = state->fileTransHistory[row];
    const int progress = FileTaskRecord::boundedProgress(reply.value(QStringLiteral("progress")).toInt());
    log(QStringLiteral("checkProcess-update[%2]:%1, %3"), fileId, QString::number(row), QString::number(progress));
    const FileTaskRecord before = record;
    const QString stage = str(reply, "trans_status");
    const QString errorMessage = str(reply, "error_message");
    record.progress = progress;
    Constant::fileTaskStatus(record, stage, errorMessage);
    // The stage says when a task is over: a file is not ready at 100 % before it is written.
    const bool done = record.progressState == FileTaskStatus::MachineDone ||
        record.progressState == FileTaskStatus::HumanDone;
    if (done) {
        dropPoll(fileId);
        record.completed_time = str(reply, "completed_time");
    } else if (!errorMessage.isEmpty()) {
        endInFailure(record, fileId, errorMessage);
    } else if (Constant::isUnfinished(record)) {
        setPollState(fileId, Waiting);
    } else {
        dropPoll(fileId); // stopped by the server without a word
    }
    if (record.progress != before.progress || record.progressState != before.progressState ||
        record.statusText != before.statusText || record.error_message != before.error_message ||
        record.completed_time != before.completed_time)
        emit state->fileTransHistoryChange(row);
}

void FileTransCtrl::endInFailure(FileTaskRecord& record, const QString& fileId, const QString& message)
{
    dropPoll(fileId);
    // A list read before would show it running again, and its failure would be said twice.
    listChanged();
    // However far its stage had got: a task the service reports an error for goes no further.
    Constant::fileTaskStatus(record, QStringLiteral("aborted"), message);
    record.error_message = message;
    Hud::warning(tr("文件翻译失败"), message, Main);
}

void FileTransCtrl::onTaskUnknown(const QString& fileId, const QVariantMap& reply)
{
    listChanged(); // a list read before this would list the task as running
    const int row = rowOf(fileId);
    if (row < 0) {
        dropPoll(fileId);
        return;
    }
    State* state = State::instance();
    FileTaskRecord& record = state->fileTransHistory[row];
    // Nothing more is asked of the service about it; removing it only takes it off the list.
    record.unknownToService = true;
    endInFailure(record, fileId, refusalText(reply));
    emit state->fileTransHistoryChange(row);
}

void FileTransCtrl::onCheckFailed(const QVariantMap& error)
{
    // Offline, every tick fails again: one toast until a check gets through.
    if (checkFailureShown)
        return;
    checkFailureShown = true;
    Hud::warningInWindow(RequestService::failureTitle(error), NetworkFailure::describe(error), {}, Main);
}

// ---- Task list and removal -----------------------------------------------------------------

void FileTransCtrl::updateTransList()
{
    listRetryAt = 0;
    readList();
}

void FileTransCtrl::readList(const std::function<void()>& after)
{
    State::instance()->setFileTransStatus(1);
    ListBook& book = listBook();
    ++book.inFlight;
    const ListRead read{++book.readsSent, book.changes, User::instance()->signature()};
    FileTransService::getList([read, after](bool ok, const QVariantMap& reply) {
        onListRead(read, ok, reply);
        if (after)
            after();
    });
}

void FileTransCtrl::onListRead(const ListRead& read, bool ok, const QVariantMap& reply)
{
    ListBook& book = listBook();
    --book.inFlight;
    // The list of an account that has signed out says nothing of the one on now.
    if (User::instance()->isStill(read.sentFor)) {
        const QList<FileTaskRecord> listed = ok ? tasksOf(reply) : QList<FileTaskRecord>();
        // Shown or not, the list tells what the service held when it was read.
        if (ok)
            pendingUploads().learn(read.number, listed);
        if (const QSharedPointer<FileTransCtrl> keeper = listKeeper())
            keeper->onListAnswer(read, ok, listed);
    }
    if (book.inFlight == 0)
        State::instance()->setFileTransStatus(0);
}

void FileTransCtrl::onListAnswer(const ListRead& read, bool ok, const QList<FileTaskRecord>& listed)
{
    ListBook& book = listBook();
    // Older than the list shown.
    if (read.number < book.readShown)
        return;
    if (!ok) {
        onTransListFailed();
        return;
    }
    if (read.changesBefore != book.changes) {
        // Older than a change made since it was sent, here or on an earlier page: the newest read
        // shows both, and is made again when it is this one.
        if (read.number == book.readsSent)
            updateTransList();
        return;
    }
    book.readShown = read.number;
    book.shown = true;
    book.shownFor = read.sentFor;
    listRetryAt = 0; // a read-back may have been the one that came through
    showList(listed);
}

void FileTransCtrl::onTransListFailed()
{
    log(QStringLiteral("updateTransList-failed"));
    // The tasks shown still run: their checks go on, and the list is read again a while later
    // (not at every tick: each failure is said).
    listRetryAt = TimeUtil::currentMSecsSinceEpoch() + SlowPollMs;
    pollShownTasks();
    if (!checkTimer)
        startCheckRuntime(State::instance()->windowActive());
}

void FileTransCtrl::showList(const QList<FileTaskRecord>& listed)
{
    // The server knows nothing of failed uploads: they stay on top until retried or deleted. One
    // whose outcome was unknown makes way for its task once a list has told it.
    QList<FileTaskRecord> records;
    PendingUploads& pending = pendingUploads();
    for (const FileTaskRecord& record : qAsConst(State::instance()->fileTransHistory)) {
        if (record.isFailedUpload() &&
            (record.progressState != FileTaskStatus::UploadUnknown || pending.holdsRow(record.file_id)))
            records.append(record);
    }
    // What the list holds unfinished is polled, a check on its way staying so; nothing else is.
    QMutexLocker lock(&pollMutex);
    QMap<QString, int> polled;
    for (const FileTaskRecord& record : listed) {
        if (shouldPoll(record))
            polled.insert(record.file_id, pollStates.value(record.file_id, Waiting));
        records.append(record);
    }
    pollStates = polled;
    lock.unlock();
    State* state = State::instance();
    state->fileTransHistory = records;
    emit state->fileTransHistoryChange(0);
    if (polled.isEmpty())
        return;
    // The timer has usually stopped by now: the running tasks are checked at once.
    if (!checkTimer)
        startCheckRuntime(state->windowActive());
    checkTransProcess();
}

void FileTransCtrl::removeTransHistory(const QVariantMap& task)
{
    const QString id = str(task, "id");
    const QString name = str(task, "name");
    if (!task.value(QStringLiteral("cancel")).toBool()) {
        const Weak weak = sharedFromThis();
        Hud::askAboutAccount(
            tr("确认删除该文件吗？"),
            tr("文件：%1（%2）").arg(name, str(task, "time")) + QLatin1Char('\n') + tr("删除后不可恢复"),
            [weak, id] {
                if (const QSharedPointer<FileTransCtrl> self = weak.toStrongRef())
                    self->onRemoveConfirmed(id);
            },
            Main);
        return;
    }
    submittedNames.removeOne(name);
    onRemoveConfirmed(id);
}

void FileTransCtrl::onRemoveConfirmed(const QString& fileId)
{
    State* state = State::instance();
    dropPoll(fileId);
    listChanged();
    const int localRow = rowOf(fileId, &FileTaskRecord::isLocalOnly);
    if (localRow >= 0) {
        pendingUploads().forgetRow(fileId);
        state->fileTransHistory.removeAt(localRow);
        emit state->fileTransHistoryChange(0);
        return;
    }
    leavingTasks().insert(fileId);
    state->setFileTransStatus(3);
    const User::Signature sentFor = User::instance()->signature();
    service->removeHis(fileId, [fileId, sentFor](bool ok, const QVariantMap& reply) {
        onRemoved(fileId, ok, reply, sentFor);
    });
}

void FileTransCtrl::onRemoved(const QString& fileId, bool ok, const QVariantMap& reply,
                              const User::Signature& sentFor)
{
    leavingTasks().remove(fileId);
    const QSharedPointer<FileTransCtrl> keeper = listKeeper();
    if (!User::instance()->isStill(sentFor) || !keeper) {
        State::instance()->setFileTransStatus(0);
        return;
    }
    listChanged();
    if (!ok) {
        // A failure in a dialog, not a toast: the reason stays until read. A task the service no
        // longer has is gone as the user wanted. The list read that follows drops it.
        const QString detail = NetworkFailure::describe(reply);
        if (taskRefused(reply))
            Hud::infoInWindow(tr("该文件已不在服务器上，已从列表中移除"), QString(), {}, Main);
        else if (NetworkFailure::outcomeUnknown(reply))
            Hud::warning(tr("未能确认文件是否已删除"), detail, Main);
        else
            Hud::warning(tr("文件删除失败"), detail.isEmpty() ? tr("服务器异常，请稍后重试") : detail, Main);
    }
    keeper->updateTransList();
}

// ---- Download -----------------------------------------------------------------------------

bool FileTransCtrl::decodeBase64(const QByteArray& text, QByteArray& out)
{
    if (text.isEmpty() || text.size() % 4 != 0)
        return false;
    const QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    out = result.decoded;
    return true;
}

QString FileTransCtrl::suggestedName(const QString& fileName, const QString& type)
{
    if (!validType(type))
        return QString();
    QString base = fileName;
    if (base.endsWith(QLatin1Char('.') + type))
        base.chop(type.size() + 1);
    base.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    // A NUL would end the name at the file system, other control characters garble it.
    static const QRegularExpression controls(QStringLiteral("\\p{Cc}"));
    base.remove(controls);
    base = base.trimmed();
    static const QRegularExpression onlyDots(QStringLiteral("^\\.*$"));
    if (onlyDots.match(base).hasMatch())
        return QString();
    return base + QStringLiteral("_trans.") + type;
}

QString FileTransCtrl::downloadTarget(const QString& chosen, const QString& type)
{
    if (!validType(type) || chosen.isEmpty())
        return QString();
    QString target = chosen;
    if (target.startsWith(QLatin1String("file://")))
        target.remove(0, 7);
    if (!target.endsWith(QLatin1Char('.') + type, Qt::CaseInsensitive))
        target += QLatin1Char('.') + type;
    return target;
}

void FileTransCtrl::downloadTransHistory(const QString& fileId)
{
    State::instance()->setFileTransStatus(2);
    const User::Signature sentFor = User::instance()->signature();
    service->loadHis(fileId, [sentFor](bool ok, const QVariantMap& reply) { onHistoryLoaded(ok, reply, sentFor); });
}

void FileTransCtrl::onHistoryLoaded(bool ok, const QVariantMap& reply, const User::Signature& askedFor)
{
    State::instance()->setFileTransStatus(0);
    // The document is the account's that asked: once it has signed out, nothing is shown or written.
    if (!User::instance()->isStill(askedFor))
        return;
    if (!ok) {
        Hud::warningInWindow(tr("文件下载失败，请稍后重试"), NetworkFailure::describe(reply), {}, Main);
        return;
    }
    const QString type = str(reply, "content_type");
    const QString name = suggestedName(str(reply, "file_name"), type);
    QByteArray bytes;
    if (name.isEmpty() || !decodeBase64(reply.value(QStringLiteral("target_base64")).toString().toUtf8(), bytes)) {
        Hud::warning(tr("保存翻译文件失败"), QString(), Main);
        return;
    }
    // The dialog runs an event loop of its own, which has no place inside a reply's callback.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [name, type, bytes, askedFor] { askWhereToSave(name, type, bytes, askedFor); });
}

void FileTransCtrl::askWhereToSave(const QString& name, const QString& type, const QByteArray& bytes,
                                   const User::Signature& askedFor)
{
    if (!User::instance()->isStill(askedFor))
        return;
    QString folder = QuickStorage::instance()->getValue(QStringLiteral("fileTrans_download_dir"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/Downloads"));
    const QString suggested = folder + QDir::separator() + name;
    log(QStringLiteral("downloadTransHistory-open:%1"), suggested);
    const QString chosen = FileDialogs::current().saveFile(tr("保存翻译文件"), suggested, QString());
    // The dialog's own loop may have seen a sign-out.
    if (chosen.isEmpty() || !User::instance()->isStill(askedFor))
        return;
    const QString target = downloadTarget(chosen, type);
    QuickStorage::instance()->setValue(QStringLiteral("fileTrans_download_dir"), splitPath(target));
    // The dialog asked about the path it returned, not about one with the type added.
    if (target != chosen && QFileInfo::exists(target)) {
        Hud::askAboutAccount(
            tr("文件已存在，是否替换？"), target,
            [target, bytes, askedFor] {
                if (User::instance()->isStill(askedFor))
                    saveDownload(target, bytes);
            },
            Main);
        return;
    }
    saveDownload(target, bytes);
}

void FileTransCtrl::saveDownload(const QString& target, const QByteArray& bytes)
{
    if (!WholeFile::replace(target, bytes)) {
        Hud::warning(tr("保存翻译文件失败"), QString(), Main);
        return;
    }
    Hud::info(tr("翻译文件保存成功"), target, Main);
}
