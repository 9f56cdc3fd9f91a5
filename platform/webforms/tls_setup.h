#pragma once

#include <QString>

struct ssl_ctx_st;

namespace vandrel::webforms {

struct ListenerConfig;

// Readies a server TLS context: TLS 1.2 or newer, the certificate, its key
// (read with the configured password through the password callback) and the
// root chain sent after it. False with *error on failure; the error never
// shows the password.
bool setUpServerTls(ssl_ctx_st* ctx, const ListenerConfig& config, QString* error);

}  // namespace vandrel::webforms
