/*
 * Hands zlib the whole input at once and lets it fill one fixed stack buffer again and again,
 * appending each filling to the result until the stream reports its end.
 */
#include "runtime/http/GzipDecoder.h"

#include "app/log/Log.h"

#include <zlib.h>

namespace GzipDecoder {

std::optional<QByteArray> decode(const QByteArray& compressed, qint64 maxSize)
{
    // Zeroed because inflateInit2 reads the allocator and input fields before they are set below.
    z_stream stream {};
    // 15 window bits plus 32: zlib or gzip header, detected automatically.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        LOG(info, "[HttpRequest] Gzip decoder init failed");
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());

    QByteArray result;
    char step[stepSize];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(step);
        stream.avail_out = stepSize;
        const int code = inflate(&stream, Z_NO_FLUSH);
        if (code != Z_OK && code != Z_STREAM_END) {
            // Z_BUF_ERROR included: the input ended before the stream did.
            LOG(info, makeFormat("[HttpRequest] Gzip decoding error: %1%") % code);
            inflateEnd(&stream);
            return std::nullopt;
        }
        result.append(step, stepSize - qsizetype(stream.avail_out));
        // Checked after each step, so the result passes the limit by at most one step: with
        // maxSize 40000, the second full step gives 65536 bytes and decoding stops there.
        if (result.size() > maxSize) {
            LOG(warning, "[HttpRequest] Decompressed response exceeds max size");
            inflateEnd(&stream);
            return std::nullopt;
        }
        if (code == Z_STREAM_END)
            break;
    }
    inflateEnd(&stream);
    return result;
}

} // namespace GzipDecoder
