#pragma once

#include <QString>

#include <optional>

namespace vandrel {

// Values that belong to one installation rather than to the code: every
// program of an installation is given the same file ("vandrel.conf").
struct InstallConfig {
    QString settingsFilePassword;
    QString certificatePassword;
    QString protocolKey;

    static constexpr const char* kFileName = "vandrel.conf";

    // Reads appFolder/vandrel.conf, else the one beside the running program.
    // Empty with error set when neither exists or a value is missing.
    static std::optional<InstallConfig> load(const QString& appFolder, QString* error = nullptr);
    static std::optional<InstallConfig> loadFile(const QString& path, QString* error = nullptr);
};

}  // namespace vandrel
