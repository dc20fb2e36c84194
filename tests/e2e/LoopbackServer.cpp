#include "LoopbackServer.h"

#include <QSslKey>
#include <QSslSocket>

using namespace Qt::StringLiterals;

namespace {

/// Of "localhost" and 127.0.0.1, from 2020 to 2068, issued by itself.
const char* const certificate = R"(-----BEGIN CERTIFICATE-----
MIIBVTCB/KADAgECAgEBMAoGCCqGSM49BAMCMBQxEjAQBgNVBAMMCWxvY2FsaG9z
dDAgFw0yMDAxMDEwMDAwMDBaGA8yMDY5MDEwMTAwMDAwMFowFDESMBAGA1UEAwwJ
bG9jYWxob3N0MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEr2in3aumqNLYEAI+
zfaYrgrg9NDHScgDIrdo6P+0HBVx4fpC3QGdqENSq6aXUVH52qMlVMN1A423M6oq
rnJ0IKM9MDswGgYDVR0RBBMwEYIJbG9jYWxob3N0hwR/AAABMB0GA1UdDgQWBBQk
vznDE1/l83Msln/24s4vbob9zjAKBggqhkjOPQQDAgNIADBFAiEAgdt1NNrhacLP
2UX16jcrA30J5K5P7eKip89JZYrPSOwCIAfUslbcQq0WiKmSBD+oHhwB2lMo++zM
ZbckKzb2fv+p
-----END CERTIFICATE-----
)";
const char* const privateKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgOyMnm7uyAr2PVrW8
OLqi3gUQKaW4LR4iLGNGW94CdVKhRANCAASvaKfdq6ao0tgQAj7N9piuCuD00MdJ
yAMit2jo/7QcFXHh+kLdAZ2oQ1KrppdRUfnaoyVUw3UDjbczqiqucnQg
-----END PRIVATE KEY-----
)";

} // namespace

LoopbackServer::LoopbackServer(QObject* parent) : QTcpServer(parent)
{
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* const socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(*socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void LoopbackServer::incomingConnection(qintptr descriptor)
{
    if (!m_isTls) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto* const socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setLocalCertificate(QSslCertificate(certificate));
    socket->setPrivateKey(QSslKey(privateKey, QSsl::Ec));
    socket->startServerEncryption();
    addPendingConnection(socket);
}

void LoopbackServer::goOn()
{
    for (const auto& [socket, rest] : std::exchange(m_rests, {})) {
        if (socket) {
            socket->write(rest);
            socket->disconnectFromHost();
        }
    }
}

QString LoopbackServer::address(const QString& path, const QString& host) const
{
    return (m_isTls ? u"https"_s : u"http"_s) +
           u"://%1:%2%3"_s.arg(host).arg(serverPort()).arg(path);
}

void LoopbackServer::serve(QTcpSocket& socket)
{
    if (!socket.peek(65536).contains("\r\n\r\n")) {
        return; // the request's head is not whole yet
    }
    const QByteArray request = socket.readAll();
    const QList<QByteArray> words = request.split(' ');
    const QString path = QString::fromLatin1(words.value(1)).section(u'?', 0, 0);
    ++m_requests[path];
    m_last[path] = request;
    emit requested(path);
    const Answer answer = m_answers.value(path, {.body = "nicht da", .status = 404});
    if (answer.logIn.isEmpty() || request.contains("Basic " + answer.logIn.toBase64() + "\r\n")) {
        send(socket, answer);
    } else {
        send(socket, {.body = "<title>Gesperrt</title>",
                      .status = 401,
                      .headers = "WWW-Authenticate: Basic realm=\"Keller\"\r\n"});
    }
}

void LoopbackServer::send(QTcpSocket& socket, const Answer& answer)
{
    const QByteArray length =
        answer.isLengthUnknown
            ? QByteArray()
            : "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    socket.write("HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n" + answer.headers +
                 "Content-Type: " + answer.type + "\r\n" + length + "Connection: close\r\n\r\n" +
                 answer.body.left(answer.sent < 0 ? answer.body.size() : answer.sent));
    if (answer.waits) {
        m_rests.append({&socket, answer.body.mid(answer.sent)});
    }
    if (answer.sent < 0 || answer.closes) {
        socket.disconnectFromHost();
    }
}
