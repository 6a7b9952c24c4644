#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: each path gets a chosen
// answer (status, body, delay, a closed connection, or none at all), and every request
// is recorded in order. It runs on the thread that created it, so that thread must run
// an event loop while a client waits.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace quorlan {

struct TestAnswer {
    int status = 200;
    QByteArray body;
    QByteArray headers;  // extra header lines, each ending in "\r\n"
    int delayMs = 0;     // before the answer
    bool close = false;  // close the connection instead of answering
    bool stall = false;  // keep the connection open and never answer
};

class TestHttpServer : public QObject {
    Q_OBJECT
  public:
    TestHttpServer();
    // The address of a path on this server, "http://127.0.0.1:<port><path>".
    std::string url(const QByteArray& path) const;
    // Paths without an answer get 404.
    void set_answer(const QByteArray& path, TestAnswer answer) { answers_[path] = std::move(answer); }
    // The paths asked, in order.
    const QList<QByteArray>& requests() const { return requests_; }

  private:
    void serve(class QTcpSocket* socket);
    QTcpServer server_;
    QHash<QByteArray, TestAnswer> answers_;
    QList<QByteArray> requests_;
};

// An address on 127.0.0.1 where nothing listens: a connection is refused.
std::string refused_url();

// A listening socket that never accepts and whose queue is full, so a connection to it
// is neither accepted nor refused: it times out.
class BlackHole {
  public:
    BlackHole();
    ~BlackHole();
    BlackHole(const BlackHole&) = delete;
    BlackHole& operator=(const BlackHole&) = delete;
    std::string url() const;

  private:
    int listener_ = -1;
    int fillers_[4] = {-1, -1, -1, -1};
    int port_ = 0;
};

}  // namespace quorlan

Q_DECLARE_METATYPE(quorlan::TestAnswer)
