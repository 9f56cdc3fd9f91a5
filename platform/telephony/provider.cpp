/*
 * Builds a telephony provider from its options: a simulated exchange and, when a control port is
 * set, a channel that drives it. Provider owns both; its simulated pointer refers to the same
 * exchange as control_ and is valid just as long.
 */
#include "provider.h"

namespace vandrel::telephony {

QList<SimulatedExchange::LineConfig> defaultSimulatedLines()
{
    QList<SimulatedExchange::LineConfig> lines;
    // Gives extensions 201 to 204.
    for (int i = 1; i <= 4; ++i)
        lines.append({QStringLiteral("Simulated line %1").arg(i), QString::number(200 + i), true});
    return lines;
}

std::optional<QList<SimulatedExchange::LineConfig>> parseSimulatedLines(const QString& text)
{
    // Entries read "name=extension", parted by semicolons. Blank text gives an empty list and not
    // a failure, and createProvider replaces an empty list with the default lines.
    QList<SimulatedExchange::LineConfig> lines;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (entry.trimmed().isEmpty())
            continue;
        // The last "=" divides the entry, so "A=B=201" is line "A=B" with extension 201.
        const qsizetype eq = entry.lastIndexOf(QLatin1Char('='));
        if (eq < 0)
            return std::nullopt;
        const QString extension = entry.mid(eq + 1).trimmed();
        if (extension.isEmpty())
            return std::nullopt;
        lines.append({entry.left(eq), extension, true});
    }
    return lines;
}

Provider::Provider(std::unique_ptr<Control> control, SimulatedExchange* simulated,
                   std::unique_ptr<ControlChannel> channel)
    : control_(std::move(control)), simulated_(simulated), channel_(std::move(channel))
{
}

Provider::~Provider()
{
    // The channel drives the exchange, so it goes first.
    channel_.reset();
    control_.reset();
}

std::unique_ptr<Provider> createProvider(const ProviderOptions& options, QString* error)
{
    if (options.provider.compare(QLatin1String(kSimulatedProvider), Qt::CaseInsensitive) != 0) {
        if (error)
            *error = QStringLiteral("unknown telephony provider \"%1\"").arg(options.provider);
        return nullptr;
    }
    auto exchange = std::make_unique<SimulatedExchange>(
        options.simulatedLines.isEmpty() ? defaultSimulatedLines() : options.simulatedLines);
    // Taken before the move below, which empties exchange but leaves the object where it is.
    SimulatedExchange* simulated = exchange.get();
    std::unique_ptr<ControlChannel> channel;
    // Port 0 still opens a channel, on a free port; only an unset option means none.
    if (options.controlPort) {
        channel = std::make_unique<ControlChannel>(*simulated);
        if (channel->listen(*options.controlPort, error) == 0)
            return nullptr;
    }
    return std::make_unique<Provider>(std::move(exchange), simulated, std::move(channel));
}

}  // namespace vandrel::telephony
