#pragma once

// The one place where the server (and the administration program) chooses
// its telephony control. Today there is the simulated exchange; an adapter
// for a real exchange becomes another provider name here, and nothing that
// uses the control changes.

#include "control_channel.h"
#include "simulated_exchange.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vandrel::telephony {

inline constexpr const char* kSimulatedProvider = "simulated";

struct ProviderOptions {
    QString provider = QLatin1String(kSimulatedProvider);
    // The simulated exchange's lines; empty takes the default lines.
    QList<SimulatedExchange::LineConfig> simulatedLines;
    // Opens the simulated exchange's control channel on this port of
    // 127.0.0.1 (0 takes a free one); none when unset.
    std::optional<quint16> controlPort;
};

// Four lines "Simulated line 1".."Simulated line 4", extensions 201..204.
QList<SimulatedExchange::LineConfig> defaultSimulatedLines();

// Lines written as "name=extension;name=extension" (a name keeps its blanks);
// nullopt when an entry has no "=" or no extension.
std::optional<QList<SimulatedExchange::LineConfig>> parseSimulatedLines(const QString& text);

class Provider {
public:
    Provider(std::unique_ptr<Control> control, SimulatedExchange* simulated, std::unique_ptr<ControlChannel> channel);
    ~Provider();

    Control& control() const { return *control_; }
    // The simulated exchange, when that is the provider.
    SimulatedExchange* simulatedExchange() const { return simulated_; }
    // The control channel's bound port; 0 when there is none.
    quint16 controlPort() const { return channel_ ? channel_->port() : 0; }

private:
    std::unique_ptr<Control> control_;
    SimulatedExchange* simulated_;
    std::unique_ptr<ControlChannel> channel_;
};

// Null (with the reason in error) for an unknown provider or a control
// channel that cannot listen. Call on the main thread.
std::unique_ptr<Provider> createProvider(const ProviderOptions& options, QString* error = nullptr);

}  // namespace vandrel::telephony
