#pragma once

// The body of the settings file's fuzz target: a settings file that any
// program or hand may have written is read by the data module without a
// crash, and the SMS it queues come back whole after a restart.

#include <cstddef>
#include <cstdint>

namespace vandrel::core {

// The input is a list of records, one a line:
//   P<key>=<value>   a setting, the value in every column of its row
//   T<id>=<text>     an interface text
//   Q<text>          a line kept in the SMS queue, as stored
//   S<number>\t<user>\t<password>\t<message>   an SMS a page queues
void fuzzSettingsFile(const std::uint8_t* data, std::size_t size);

}  // namespace vandrel::core
