#include "ui/browser_pane.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cstddef>

#include "update/update_info.h"

extern const unsigned char quorlan_html_166[];
extern const std::size_t quorlan_html_166_size;

namespace quorlan {
namespace {

constexpr int kPageTimeoutMs = 10000;
constexpr qint64 kPageLimitBytes = 1 << 20;  // the most of a remote page the pane shows

}  // namespace

BrowserPane::BrowserPane(QWidget* parent, std::function<std::string()> ad_page,
                         std::function<void(const std::string&)> open_link)
    : QTextBrowser(parent), ad_page_(std::move(ad_page)), open_link_(std::move(open_link)) {
    // A link asks for a window of its own: it goes to the user's browser, never into
    // the pane.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (open_link_) open_link_(url.toString().toStdString());
    });
}

void BrowserPane::show_about_page() {
    setHtml(QString::fromUtf8(reinterpret_cast<const char*>(quorlan_html_166),
                              static_cast<qsizetype>(quorlan_html_166_size)));
}

void BrowserPane::navigate(const QString& address) {
    if (!is_web_address(address.toStdString())) {
        navigation_failed();
        return;
    }
    if (!network_) network_ = new QNetworkAccessManager(this);  // owned by the pane
    if (QNetworkReply* old = pending_) {
        pending_ = nullptr;  // its end is no failure of the new navigation
        old->abort();
    }
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(kPageTimeoutMs);
    pending_ = network_->get(request);
    QNetworkReply* reply = pending_;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { page_loaded(reply); });
}

void BrowserPane::page_loaded(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != pending_) return;  // replaced by a later navigation
    pending_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        navigation_failed();
        return;
    }
    setHtml(QString::fromUtf8(reply->read(kPageLimitBytes)));
}

void BrowserPane::navigation_failed() {
    if (retries_ >= kMaxNavigationRetries) return;
    ++retries_;
    const std::string ad = ad_page_ ? ad_page_() : std::string();
    if (is_web_address(ad)) navigate(QString::fromStdString(ad));
}

}  // namespace quorlan
