#pragma once

// The body of the desktop-client logon protocol's fuzz target: what either
// side reads off the logon port, read without a crash.

#include <cstddef>
#include <cstdint>

namespace vandrel::client {

// The input as the bytes the server's logon port or the client receives.
void fuzzClientLogonProtocol(const std::uint8_t* data, std::size_t size);

}  // namespace vandrel::client
