#include "update/update_check.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>

#include "game/text_codec.h"
#include "update/update_notice_dialog.h"

namespace quorlan {
namespace {

// The outcome of one request: whether it got as far as sending, and the text.
struct Attempt {
    bool sent = false;
    std::optional<std::string> text;
};

Attempt fetch_once(const QUrl& url, const std::atomic<bool>* cancel) {
    // First, so that a thread without an event dispatcher gets one before any timer.
    QEventLoop loop;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.get(request);  // owned by manager
    // Qt buffers no more than one chunk, so a huge body never sits in memory.
    reply->setReadBufferSize(kReadChunkBytes);

    Attempt attempt;
    std::string body;
    bool cut = false;      // the body was larger than we keep, and reading stopped
    bool refused = false;  // the status is not 200
    QTimer idle;
    idle.setSingleShot(true);
    QTimer limit;
    limit.setSingleShot(true);
    QTimer poll;

    const auto drain = [&] {
        if (refused) reply->skip(reply->bytesAvailable());
        while (!cut && !refused && reply->bytesAvailable() > 0) {
            if (body.size() >= kBodyKeptBytes) {
                cut = true;
                reply->abort();
                return;
            }
            char chunk[kReadChunkBytes];
            const qint64 want =
                static_cast<qint64>(std::min<std::size_t>(sizeof chunk, kBodyKeptBytes - body.size()));
            const qint64 n = reply->read(chunk, want);
            if (n <= 0) return;
            body.append(chunk, static_cast<std::size_t>(n));
        }
    };
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
        attempt.sent = true;
        idle.start(kReceiveTimeoutMs);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        idle.start(kReceiveTimeoutMs);
        // Any other answer is final. Its body is passed over rather than aborted: Qt is
        // already reporting the status as an error, and an abort would race with that.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) refused = true;
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        idle.start(kReceiveTimeoutMs);
        drain();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        drain();
        loop.quit();
    });
    QObject::connect(&idle, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancel && cancel->load()) reply->abort();
    });
    idle.start(kConnectTimeoutMs);
    limit.start(kFetchLimitMs);
    poll.start(50);
    if (!reply->isFinished()) loop.exec();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200 || (reply->error() != QNetworkReply::NoError && !cut)) return attempt;
    attempt.text = decode_update_body(body);
    return attempt;
}

void use_system_proxy() {
    static std::once_flag once;
    std::call_once(once, [] { QNetworkProxyFactory::setUseSystemConfiguration(true); });
}

}  // namespace

UpdateAddresses read_update_addresses() {
    QSettings store("quorlix2.2", "quorlix2.2");
    store.beginGroup("section");
    UpdateAddresses addresses;
    for (std::size_t i = 0; i < addresses.urls.size(); ++i)
        addresses.urls[i] = store.value(QStringLiteral("updateUrl%1").arg(i + 1)).toString().toStdString();
    return addresses;
}

std::optional<std::string> fetch_text(const std::string& address, const std::atomic<bool>* cancel) {
    if (!is_web_address(address)) return std::nullopt;
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    use_system_proxy();
    // The connection is retried once; an answer, good or bad, is final.
    for (int i = 0; i < 2; ++i) {
        Attempt attempt = fetch_once(url, cancel);
        if (attempt.sent || attempt.text || (cancel && cancel->load())) return attempt.text;
    }
    return std::nullopt;
}

UpdateCheck::UpdateCheck(UpdateAddresses addresses, UpdateWindow window)
    : addresses_(std::move(addresses)), window_(std::move(window)) {}

UpdateCheck::~UpdateCheck() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (started_) pthread_join(thread_, nullptr);
}

void UpdateCheck::start() {
    if (started_) return;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return;
    pthread_attr_setstacksize(&attr, kUpdateStackBytes);
    started_ = pthread_create(&thread_, &attr, &UpdateCheck::thread_main, this) == 0;
    pthread_attr_destroy(&attr);
}

void* UpdateCheck::thread_main(void* self) {
    static_cast<UpdateCheck*>(self)->run();
    return nullptr;
}

void UpdateCheck::run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(kCheckPauseMs), [this] { return stop_.load(); })) {
        lock.unlock();
        check_once();
        lock.lock();
    }
}

UpdateInfo UpdateCheck::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void UpdateCheck::check_once() {
    if (done_ || !GetXmlData()) return;
    done_ = true;
    if (is_newer_version(info().versionText)) show_update_notice();
}

bool UpdateCheck::GetXmlData() {
    std::optional<std::string> text;
    for (int i = 0; i < 6 && !text && !stop_; ++i) text = fetch_text(addresses_.urls[i / 2], &stop_);
    if (!text) return false;
    UpdateInfo parsed = parse_update_info(*text);
    const bool show_ad = utf16_length(parsed.adPage) > 5;
    {
        std::lock_guard lock(mutex_);
        info_ = std::move(parsed);
    }
    if (show_ad && window_.post_command) window_.post_command(kCmdShowAdPage);
    return true;
}

void UpdateCheck::show_update_notice() {
    const std::string softPage = info().softPage;
    if (!softPage.empty() && window_.open_link) window_.open_link(softPage);
    if (ask_window(softPage) == kNoticeOk && window_.post_command) window_.post_command(kCmdCancel);
}

int UpdateCheck::ask_window(const std::string& softPage) {
    if (QThread::currentThread() == window_context_.thread())
        return exec_update_notice(window_.owner, softPage);

    // The window thread may be busy or about to end, so the update thread waits for the
    // answer only until it is told to stop.
    struct Answer {
        std::mutex mutex;
        std::condition_variable ready;
        int id = 0;
    };
    auto answer = std::make_shared<Answer>();
    QMetaObject::invokeMethod(
        &window_context_,
        [answer, softPage, owner = window_.owner] {
            const int id = exec_update_notice(owner, softPage);
            std::lock_guard lock(answer->mutex);
            answer->id = id;
            answer->ready.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(answer->mutex);
    while (answer->id == 0 && !stop_) answer->ready.wait_for(lock, std::chrono::milliseconds(50));
    return answer->id;
}

}  // namespace quorlan
