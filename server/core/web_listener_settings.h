#pragma once

#include <QString>

namespace vandrel::core {

// The web server's listeners as the data module decides them from the
// settings and the certificate files; the program start applies them to the
// page layer's HTTP server.
struct WebListenerSettings {
    int httpPort = 8080;
    int httpsPort = 0;             // 0: no HTTPS listener
    bool blockPlainHttp = false;   // plain HTTP refused while HTTPS is on
    QString certificatePassword;   // of the key in keyFile
    QString certFile;              // AppFolder + "Cert.pem"
    QString keyFile;               // AppFolder + "Key.pem"
    QString rootFile;              // AppFolder + "Root.pem"

    bool httpsEnabled() const { return httpsPort > 0; }
};

}  // namespace vandrel::core
