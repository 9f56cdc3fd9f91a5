#pragma once

// The body of the pages' fuzz target: whatever a browser posts to a page -
// its fields and the event it names - is taken by the page without a crash.

#include <cstddef>
#include <cstdint>

namespace vandrel::pages {

// The first byte picks the device family; the user "ion", with every right
// and an administrator, logs on there. Each further line is one post to
// the page the session shows, its fields URL-encoded as a form sends them
// ("__ev=control:kind:argument" names the event); the session's own
// "__track", "__fid", "__seq" and "__form" are added unless the line gives
// them.
void fuzzPostedPages(const std::uint8_t* data, std::size_t size);

}  // namespace vandrel::pages
