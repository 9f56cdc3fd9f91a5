// Every answer of the web port, on each family's entry paths and the other
// ways in, carries the headers that keep other sites from framing the pages
// (and leading a logged-on user's clicks), browsers from reading an answer
// as another type than it names, and other sites from learning the pages'
// addresses as referrers.
#include "page_fixture.h"

#include <QTcpSocket>

namespace vandrel::pages::test {
namespace {

class AnswerHeaders : public PageTest {
protected:
    AnswerHeaders() { started = listeners.start(loopbackListeners()); }
    ~AnswerHeaders() override { listeners.stop(); }

    // The head of the answer to one request on a connection of its own.
    QByteArray answerHead(const QByteArray& request)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(listeners.httpPort()));
        if (!socket.waitForConnected(10000))
            return {};
        socket.write(request);
        QByteArray answer;
        while (!answer.contains("\r\n\r\n") && socket.waitForReadyRead(10000))
            answer += socket.readAll();
        return answer.left(answer.indexOf("\r\n\r\n") + 2);
    }

    wf::Listeners listeners{app};
    bool started = false;
};

TEST_F(AnswerHeaders, NoAnswerMayBeFramedSniffedOrLeaveItsAddress)
{
    ASSERT_TRUE(started) << listeners.error().toStdString();
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(listeners.httpPort()) + "\r\n";
    QList<QByteArray> requests;
    for (const QString& path : core::EntryPaths())
        requests << "GET " + path.toUtf8() + " HTTP/1.1\r\n" + host + "\r\n";
    requests << "GET / HTTP/1.1\r\n" + host + "\r\n"                        // to the browser's family
             << "GET /$/wf/webforms.js HTTP/1.1\r\n" + host + "\r\n"         // the page script
             << "GET /Nowhere/ HTTP/1.1\r\n" + host + "\r\n"                 // unhandled
             << "POST /iPhone/ HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n";  // no session
    for (const QByteArray& request : requests) {
        const QByteArray head = answerHead(request);
        const QByteArray what = request.left(request.indexOf("\r\n"));
        ASSERT_TRUE(head.startsWith("HTTP/1.1 ")) << what.toStdString() << ": " << head.toStdString();
        for (const char* field : {"X-Frame-Options: DENY", "Content-Security-Policy: frame-ancestors 'none'",
                                  "X-Content-Type-Options: nosniff", "Referrer-Policy: same-origin"})
            EXPECT_TRUE(head.contains("\r\n" + QByteArray(field) + "\r\n")) << what.toStdString() << " lacks " << field
                                                                              << "\n" << head.toStdString();
    }
}

}  // namespace
}  // namespace vandrel::pages::test
