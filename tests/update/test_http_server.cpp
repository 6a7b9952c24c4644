/*
 * Plays chosen HTTP answers on the loopback address and supplies two addresses that fail, one by
 * refusal and one by silence. A connection collects bytes until the blank line that ends the
 * request head, records the path, and replies from a timer so that a delay does not block the
 * event loop. Progress is kept in properties on each socket, while the answers and the request
 * list are shared by the connections.
 */
#include "test_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTcpSocket>
#include <QTimer>

namespace quorlan {

TestHttpServer::TestHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
    });
}

std::string TestHttpServer::url(const QByteArray& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path.toStdString();
}

void TestHttpServer::serve(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (socket->property("asked").toBool()) return;
        // A request head may arrive in several pieces, so the earlier bytes are kept and joined
        // with the new ones.
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", head);
        if (!head.contains("\r\n\r\n")) return;
        socket->setProperty("asked", true);
        const QByteArray path = head.split(' ').value(1);
        requests_.append(path);
        const TestAnswer answer = answers_.value(path, TestAnswer{404, "not here"});
        if (answer.stall) return;
        // With the socket as context, the timer is dropped if the client leaves and the socket is
        // deleted during the delay.
        QTimer::singleShot(answer.delayMs, socket, [socket, answer] {
            if (answer.close) {
                socket->abort();
                return;
            }
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\n";
            reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
            reply += answer.headers + "Connection: close\r\n\r\n" + answer.body;
            socket->write(reply);
            // Bytes still waiting are sent before the connection closes, unlike with abort()
            // above.
            socket->disconnectFromHost();
        });
    });
}

std::string refused_url() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    // The system picked a free port; closing the probe leaves that port with no listener.
    probe.close();
    return "http://127.0.0.1:" + std::to_string(port) + "/update.xml";
}

BlackHole::BlackHole() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 0);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    // Port 0 was bound, so the real port has to be read back before the fillers can connect to it.
    port_ = ntohs(address.sin_port);
    // Fill the accept queue; later connection requests are then dropped unanswered.
    for (int& filler : fillers_) {
        filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ::usleep(50000);
}

BlackHole::~BlackHole() {
    for (int filler : fillers_) ::close(filler);
    ::close(listener_);
}

std::string BlackHole::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/update.xml";
}

}  // namespace quorlan
