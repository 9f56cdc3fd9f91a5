#pragma once

#include "webforms/request.h"

#include <string>
#include <string_view>

namespace vandrel::webforms {

// Answers smaller than this leave as they are: below it the gzip frame and
// the work outweigh the bytes saved.
inline constexpr std::size_t kCompressFrom = 1024;

// Gets an answer the layer built ready for the wire: no answer may be framed
// by another page, read as another type than it names or leave its address
// as a referrer to another site; pages, change sets and
// the other answers built for a request (they hold a session's data) are
// never stored by a cache unless they say otherwise, and a
// text answer of kCompressFrom bytes or more is gzip-compressed once when
// the request accepts gzip. Files sent from disk and answers that already
// carry an encoding are left alone.
void prepareForWire(const HttpRequest& request, HttpResponse& answer);

// Whether an Accept-Encoding value takes gzip (a q of 0 refuses it).
bool acceptsGzip(std::string_view acceptEncoding);

// gzip at the layer's level; empty when zlib fails.
std::string gzipCompress(std::string_view data);
// The inverse, for tests and tools; empty when the data is not gzip.
std::string gzipDecompress(std::string_view data);

}  // namespace vandrel::webforms
