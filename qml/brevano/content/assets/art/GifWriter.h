#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace artwork {

// An animated GIF that loops for ever: one palette shared by every frame (the 255 colours the
// frames use most, index 0 transparent), each frame replacing the one before.
class GifWriter {
public:
    // Every frame is of one size; a pixel below half opacity is transparent.
    void addFrame(const QImage& frame, int delayMs);
    bool save(const QString& path, QString* error) const;

private:
    std::vector<QImage> frames;
    std::vector<int> delays;
};

} // namespace artwork
