#pragma once

#include <QImage>

#include <vector>

namespace artwork {

// The offline state's loop: a node whose signal rings fade out, over a transparent ground.
std::vector<QImage> offlineFrames(int width, int height);
// The proxy-off loop: traffic leaves the bridge route, the bridge goes dark, and the traffic
// takes the plain path under it.
std::vector<QImage> proxyOffFrames(int width, int height);

} // namespace artwork
