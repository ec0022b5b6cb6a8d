#include "catalogue/brivexupdate.h"
#include "catalogue/networkutils.h"
#include "catalogue/proxyurl.h"
#include "catalogue/updaterequest.h"
#include "core/common.h"
#include "core/processend.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>

namespace {

const char *const kProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
    "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"};

} // namespace

class TestDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void proxyUrl_data();
    void proxyUrl();
    void brokenBodyIsNeverACatalogue_data();
    void brokenBodyIsNeverACatalogue();
    void endsWithoutWaitingForHostLookup();

private:
    QTcpServer m_canned; // answers with m_response, then closes or resets
    QByteArray m_response;
    bool m_reset = false;
};

void TestDownload::initTestCase()
{
    for (const char *name : kProxyVariables)
        qunsetenv(name); // the tests decide which proxy is used
    QVERIFY(m_canned.listen(QHostAddress::LocalHost));
    connect(&m_canned, &QTcpServer::newConnection, this, [this] {
        QTcpSocket *socket = m_canned.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            socket->write(m_response);
            socket->waitForBytesWritten(1000);
            QThread::msleep(20); // the client has read the body before the end comes
            if (m_reset) { // an RST instead of a FIN
                const struct linger now
                {
                    1, 0
                };
                setsockopt(
                    int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
                socket->abort();
            } else {
                socket->disconnectFromHost();
            }
            socket->deleteLater();
        });
    });
}




void TestDownload::proxyUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("proxy"); // "user|password|host|port"
    QTest::addColumn<QString>("masked"); // for messages and the log
    const struct
    {
        const char *row, *url, *proxy, *masked;
    } rows[] = {
        {"host and port", "http://proxyhost:3128", "||proxyhost|3128", nullptr},
        {"no port: 80", "http://proxyhost", "||proxyhost|80", nullptr},
        {"no scheme", "proxyhost:3128", "||proxyhost|3128", nullptr},
        {"other scheme", "https://h:1", "||h|1", nullptr},
        {"credentials", "http://u:p@proxy.example:3128", "u|p|proxy.example|3128",
            "http://u:****@proxy.example:3128"},
        {"credentials, no port", "http://u:p@h", "u|p|h|80", "http://u:****@h"},
        {"user without password", "http://alice@proxy.corp:8080", "alice||proxy.corp|8080",
            nullptr},
        {"empty password", "http://u:@h:1", "u||h|1", nullptr},
        {"':' and '@' in the password", "http://al:p@ss:w0rd@proxy.corp:8080",
            "al|p@ss:w0rd|proxy.corp|8080", "http://al:****@proxy.corp:8080"},
        {"scheme only at the start", "u:pa://ss@h:1", "u|pa://ss|h|1", "u:****@h:1"},
        {"no host", "http://user:S3cr3t@:8080", "user|S3cr3t||8080", "http://user:****@:8080"},
        {"IPv6 address", "http://[::1]:3128", "||::1|3128", nullptr},
        {"IPv6 address, no port", "[::1]", "||::1|80", nullptr},
        {"brackets not closed", "[::1:3128", "|||80", nullptr},
        {"path after the port", "http://proxy:3128/x", "||proxy|3128", nullptr},
        {"port above 65535 keeps 16 bits", "http://h:70000", "||h|4464", nullptr},
        {"port not a number", "http://h:abc", "||h|0", nullptr},
    };
    for (const auto &r : rows)
        QTest::newRow(r.row) << r.url << r.proxy << (r.masked ? r.masked : r.url);
}

void TestDownload::proxyUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, proxy);
    QFETCH(QString, masked);
    const QNetworkProxy parsed = Utils::networkProxyFromURL(url);
    QCOMPARE(QStringList({parsed.user(), parsed.password(), parsed.hostName(),
                             QString::number(parsed.port())})
                 .join(u'|'),
        proxy);
    QCOMPARE(parsed.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(ProxyUrl::masked(url), masked);
}

void TestDownload::brokenBodyIsNeverACatalogue_data()
{
    // Qt may report a connection that ends early as a complete reply. A body
    // that is a whole catalogue but lacks announced bytes is as wrong as one
    // cut inside the JSON.
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<int>("runs"); // a race is run many times
    QTest::addColumn<QString>("title"); // of the error; empty: any
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray shortBody = ok + "Content-Length: 10000\r\n\r\n{\"Product\":[]}";
    QTest::newRow("Content-Length, short body, reset") << shortBody << true << 50 << "";
    QTest::newRow("Content-Length, short body, closed") << shortBody << false << 50 << "";
    QTest::newRow("chunked, cut inside a chunk")
        << chunked + "20\r\n{\"Product\":[" << false << 50 << "";
    QTest::newRow("chunked, no final chunk, reset") << chunked + "c\r\n{\"Product\":[\r\n"
                                                    << true << 50 << "";
    QTest::newRow("chunked, bad chunk size") << chunked + "zz\r\n{\"Product\":[]}\r\n0\r\n\r\n"
                                             << false << 50 << "";
    const std::pair<const char *, QByteArray> empty[]
        = {{"empty", ""}, {"only a byte-order mark", "\xEF\xBB\xBF"}, {"NUL first", "\0{}"}};
    for (const auto &[row, body] : empty)
        QTest::addRow("%s body", row)
            << ok + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body
            << false << 1 << "Catalogue Error";
}

void TestDownload::brokenBodyIsNeverACatalogue()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, reset);
    QFETCH(int, runs);
    QFETCH(QString, title);
    m_response = response;
    m_reset = reset;
    DownloadSettings cut;
    cut.url = QStringLiteral("http://127.0.0.1:%1/c").arg(m_canned.serverPort());
    cut.timeoutMs = 5000;
    for (int run = 0; run < runs; ++run) {
        const CheckError error = BrivexUpdate(cut).error();
        QVERIFY2(error.failed(), qPrintable(QString::number(run)));
        QVERIFY(title.isEmpty() || error.title == title);
    }
}

void TestDownload::endsWithoutWaitingForHostLookup()
{
    // The update server's name cannot be looked up: /etc/hosts is a FIFO that
    // nobody writes to, in a mount namespace of the child's own. After its
    // time-out the child must end at once, not wait for the lookup thread.
    if (QProcess::execute(QStringLiteral("unshare"), {"-rm", "true"}) != 0)
        QSKIP("unshare -rm is missing or not permitted here");
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("hosts"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess child;
    child.start(QStringLiteral("unshare"),
        {"-rm", "sh", "-c", "mount --bind \"$0\" /etc/hosts && exec \"$1\" --hanging-lookup", fifo,
            QCoreApplication::applicationFilePath()});
    const bool ended = child.waitForFinished(5000);
    child.kill();
    child.waitForFinished();
    QVERIFY(ended);
    QCOMPARE(child.readAllStandardOutput(), QByteArray("Network Timeout\n"));
}

// The child of endsWithoutWaitingForHostLookup: one download with a 300 ms
// time-out, ended the way the program ends.
int hangingLookup(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    DownloadSettings settings;
    settings.url = QStringLiteral("http://update.invalid/korvane/patches.json");
    settings.timeoutMs = 300;
    const UpdateRequest request(settings);
    std::printf("%s\n", qPrintable(request.error().title));
    endProcess(0);
}

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--hanging-lookup") == 0)
        return hangingLookup(argc, argv);
    QCoreApplication app(argc, argv);
    TestDownload test;
    return QTest::qExec(&test, testArguments(app));
}
#include "tst_download.moc"
