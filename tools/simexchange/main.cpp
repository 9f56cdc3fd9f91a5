// simexchange [--host ADDRESS] --port PORT COMMAND [ARGUMENTS...]
//
// Sends one command to a simulated exchange's control channel and prints the
// reply. Exit status: 0 done, 1 refused by the exchange, 2 channel not
// reached, 64 wrong usage.

#include "control_client.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void usage()
{
    // Goes to stderr for --help too, so stdout carries nothing but replies of the exchange.
    std::fputs(
        "usage: simexchange [--host ADDRESS] --port PORT COMMAND [ARGUMENTS...]\n"
        "commands:\n"
        "  lines                               list the lines\n"
        "  calls                               list the calls\n"
        "  incoming EXTENSION NUMBER [NAME]    an outside caller rings the extension\n"
        "  dial EXTENSION NUMBER               the extension's telephone dials\n"
        "  answer CALL                         pick up an offered call (or the far end picks up)\n"
        "  hangup CALL                         the call's own telephone hangs up\n"
        "  disconnect CALL                     the far end hangs up\n"
        "  hold CALL | retrieve CALL\n"
        "  ready DEVICE on|off                 mark a line ready or not\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    // Options are read only in front of the command. The first word without "--" ends the loop,
    // and whatever follows belongs to the command, even if it begins with "--".
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help")) {
            usage();
            return 0;
        }
        // Every option but --help takes a value, so one at the very end is wrong usage whether its
        // name is known or not.
        if (args.isEmpty()) {
            usage();
            return 64;
        }
        const QString value = args.takeFirst();
        if (option == QLatin1String("--host")) {
            host = value;
        } else if (option == QLatin1String("--port")) {
            bool ok = false;
            port = value.toInt(&ok);
            // The upper bound keeps the later quint16 cast from changing the number: 65536 would
            // turn into 0.
            if (!ok || port <= 0 || port > 65535) {
                std::fputs("simexchange: --port needs a port number\n", stderr);
                return 64;
            }
        } else {
            usage();
            return 64;
        }
    }
    // Zero can only mean that --port was not given, since the loop refuses an explicit 0.
    if (port == 0 || args.isEmpty()) {
        usage();
        return 64;
    }

    // The words are joined by single spaces and shell quoting is gone: incoming 201 0722 "Ana Pop"
    // is sent as incoming 201 0722 Ana Pop.
    const auto reply = vandrel::telephony::sendControlCommand(host, quint16(port), args.join(QLatin1Char(' ')));
    if (!reply.reached) {
        std::fprintf(stderr, "simexchange: %s:%d: %s\n", qPrintable(host), port, qPrintable(reply.error));
        return 2;
    }
    for (const QString& line : reply.lines)
        std::printf("%s\n", qPrintable(line));
    // The status line is printed for a refusal as well; the exit status tells the two apart.
    std::printf("%s\n", qPrintable(reply.status));
    return reply.ok ? 0 : 1;
}
