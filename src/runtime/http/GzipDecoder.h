#pragma once

#include <QByteArray>

#include <optional>

// Inflates a whole gzip or zlib-wrapped body (the header is detected), producing output in
// steps of stepSize bytes. Returns nothing when the data is corrupt, cut short, or would decode
// to more than maxSize bytes; the reason is logged with the "[HttpRequest]" prefix.
namespace GzipDecoder {

inline constexpr int stepSize = 32768;

std::optional<QByteArray> decode(const QByteArray& compressed, qint64 maxSize);

} // namespace GzipDecoder
