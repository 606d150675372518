#include "GifWriter.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace artwork {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t key15(QRgb pixel)
{
    return std::uint16_t(((qRed(pixel) >> 3) << 10) | ((qGreen(pixel) >> 3) << 5) | (qBlue(pixel) >> 3));
}

// Variable-width codes, least significant bit first, as the format packs them.
class BitWriter {
public:
    void write(unsigned code, int bits)
    {
        buffer |= std::uint32_t(code) << filled;
        filled += bits;
        while (filled >= 8) {
            out.push_back(std::uint8_t(buffer & 0xFF));
            buffer >>= 8;
            filled -= 8;
        }
    }
    Bytes finish()
    {
        if (filled > 0)
            out.push_back(std::uint8_t(buffer & 0xFF));
        return out;
    }

private:
    Bytes out;
    std::uint32_t buffer = 0;
    int filled = 0;
};

Bytes compress(const Bytes& indexes)
{
    constexpr int minimumSize = 8;
    constexpr unsigned clearCode = 1u << minimumSize;
    constexpr unsigned endCode = clearCode + 1;
    BitWriter bits;
    std::unordered_map<std::uint32_t, unsigned> table;
    int size = minimumSize + 1;
    unsigned last = endCode; // the last code given out
    bits.write(clearCode, size);
    unsigned current = indexes.front();
    for (std::size_t i = 1; i < indexes.size(); ++i) {
        const std::uint32_t key = (current << 8) | indexes[i];
        const auto found = table.find(key);
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        bits.write(current, size);
        table.emplace(key, ++last);
        if (last >= (1u << size) && size < 12)
            ++size;
        if (last == 4095) {
            bits.write(clearCode, size);
            table.clear();
            size = minimumSize + 1;
            last = endCode;
        }
        current = indexes[i];
    }
    bits.write(current, size);
    // The reader adds an entry for that last code before it reads the end code.
    if (last + 1 >= (1u << size) && size < 12)
        ++size;
    bits.write(endCode, size);
    return bits.finish();
}

void put16(Bytes& out, int value)
{
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t((value >> 8) & 0xFF));
}

} // namespace

void GifWriter::addFrame(const QImage& frame, int delayMs)
{
    frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    delays.push_back(delayMs);
}

bool GifWriter::save(const QString& path, QString* error) const
{
    if (frames.empty()) {
        *error = QStringLiteral("no frames");
        return false;
    }
    const int width = frames.front().width();
    const int height = frames.front().height();
    std::unordered_map<std::uint16_t, std::size_t> counts;
    for (const QImage& frame : frames) {
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(line[x]) >= 128)
                    ++counts[key15(line[x])];
            }
        }
    }
    std::vector<std::pair<std::size_t, std::uint16_t>> popular;
    for (const auto& [key, count] : counts)
        popular.emplace_back(count, key);
    std::sort(popular.begin(), popular.end(), std::greater<>());
    popular.resize(std::min<std::size_t>(popular.size(), 255));
    std::array<QRgb, 256> palette {};
    for (std::size_t i = 0; i < popular.size(); ++i) {
        const std::uint16_t k = popular[i].second;
        palette[i + 1] = qRgb(((k >> 10) & 31) * 255 / 31, ((k >> 5) & 31) * 255 / 31, (k & 31) * 255 / 31);
    }
    std::unordered_map<std::uint16_t, std::uint8_t> nearest;
    const auto indexOf = [&](QRgb pixel) -> std::uint8_t {
        if (qAlpha(pixel) < 128)
            return 0;
        const std::uint16_t k = key15(pixel);
        const auto found = nearest.find(k);
        if (found != nearest.end())
            return found->second;
        std::uint8_t best = 1;
        int bestDistance = 1 << 30;
        for (std::size_t i = 1; i <= popular.size(); ++i) {
            const int dr = qRed(palette[i]) - qRed(pixel);
            const int dg = qGreen(palette[i]) - qGreen(pixel);
            const int db = qBlue(palette[i]) - qBlue(pixel);
            const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = std::uint8_t(i);
            }
        }
        nearest.emplace(k, best);
        return best;
    };

    Bytes out { 'G', 'I', 'F', '8', '9', 'a' };
    put16(out, width);
    put16(out, height);
    out.push_back(0xF7); // a global palette of 256 colours
    out.push_back(0);
    out.push_back(0);
    for (const QRgb colour : palette) {
        out.push_back(std::uint8_t(qRed(colour)));
        out.push_back(std::uint8_t(qGreen(colour)));
        out.push_back(std::uint8_t(qBlue(colour)));
    }
    const std::uint8_t loop[]
        = { 0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0 };
    out.insert(out.end(), std::begin(loop), std::end(loop));
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // Graphic control: restore to the background after the frame, index 0 transparent.
        out.insert(out.end(), { 0x21, 0xF9, 4, 0x09 });
        put16(out, std::max(2, delays[f] / 10));
        out.insert(out.end(), { 0, 0 });
        out.push_back(0x2C);
        put16(out, 0);
        put16(out, 0);
        put16(out, width);
        put16(out, height);
        out.push_back(0);
        Bytes indexes;
        indexes.reserve(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frames[f].constScanLine(y));
            for (int x = 0; x < width; ++x)
                indexes.push_back(indexOf(line[x]));
        }
        out.push_back(8);
        const Bytes data = compress(indexes);
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            out.push_back(std::uint8_t(n));
            out.insert(out.end(), data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + n));
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(out.data()), qint64(out.size())) != qint64(out.size())) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace artwork
