#pragma once
// The browser pane: an HTML view that shows the embedded About page at start-up and,
// when the update check supplies one, a remote web page. A failed navigation is retried
// on the advertised page, at most 10 times in the window's life; links open outside, in
// the user's browser or mail program.

#include <QTextBrowser>
#include <functional>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorlan {

constexpr int kMaxNavigationRetries = 10;

class BrowserPane : public QTextBrowser {
    Q_OBJECT
  public:
    // ad_page gives the advertised address to retry on; open_link takes a clicked link.
    BrowserPane(QWidget* parent, std::function<std::string()> ad_page,
                std::function<void(const std::string&)> open_link);

    // The embedded About page (resource 166).
    void show_about_page();
    // Loads a web address into the pane; anything else, or a failed load, counts as a
    // failed navigation.
    void navigate(const QString& address);
    int retries() const { return retries_; }

  private:
    void navigation_failed();
    void page_loaded(QNetworkReply* reply);

    std::function<std::string()> ad_page_;
    std::function<void(const std::string&)> open_link_;
    QNetworkAccessManager* network_ = nullptr;  // made at the first remote page
    QNetworkReply* pending_ = nullptr;          // the page being loaded, if any
    int retries_ = 0;
};

}  // namespace quorlan
