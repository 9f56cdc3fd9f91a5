#include "client_logon_fuzz.h"

#include "bracket_record.h"
#include "client_logon.h"
#include "common_fuzz.h"
#include "ucodare.h"

#include <QStringList>

namespace vandrel::client {

using vandrel::fuzz::check;

void fuzzClientLogonProtocol(const std::uint8_t* data, std::size_t size)
{
    static const QString key = QStringLiteral("Q7wE3rT9yU1iO5pA");
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    // The server: every message up to "#", decoded, its fields taken.
    const QStringList frames = text.split(QLatin1Char('#'));
    for (qsizetype i = 0; i + 1 < frames.size(); ++i) {
        const QString request = net::DecodeMessage(frames[i], key);
        for (int field = 1; field <= 4; ++field)
            substr(field, request);
    }

    // The client: the replies its buffer gives, parsed, and the database
    // connection an acceptance names, as typed and through an address
    // translation.
    ReplyBuffer buffer;
    QStringList messages;
    buffer.append(text, messages);
    for (const QString& message : messages) {
        const LogonReply reply = LogonReply::parse(net::DecodeMessage(message, key));
        ClientRights::fromString(reply.drepturi);
        if (reply.kind == LogonReply::Accepted) {
            databaseFromReply(reply, QStringLiteral("127.0.0.1"), false);
            databaseFromReply(reply, QStringLiteral("192.0.2.7"), true);
        }
    }

    // Whatever a side sends reads back the same at the other end (a short
    // text: the noise drawn for each symbol makes encoding a long one slow).
    const QString sent = text.left(512);
    check(net::DecodeMessage(net::EncodeMessage(sent, key), key) == sent);
}

}  // namespace vandrel::client
